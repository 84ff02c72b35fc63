#include "engine/core/copy_tape.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"

namespace engine {

void CopyRecorder::componentRef(ObjectRef& object, Component*& component,
                                bool (*)(const Component*)) {
  CopiedComponentRef r;
  if (object.id().index && component) {
    r.object = object.id();
    if (GameObject* o = object.get())
      for (size_t i = 0; i < o->components().size(); ++i)
        if (o->components()[i].get() == component) r.index = i;
  }
  tape_.emplace_back(r);
}

ObjectRef CopyPlayer::remapped(ObjectId id) const {
  if (!id.index) return {};
  auto it = remap_.find(id);
  return it != remap_.end() ? it->second : ObjectRef(id);
}

void CopyPlayer::componentRef(ObjectRef& object, Component*& component,
                              bool (*)(const Component*)) {
  const CopiedComponentRef& r = next<CopiedComponentRef>();
  object = remapped(r.object);
  component = nullptr;
  if (!r.object.index) return;
  GameObject* o = object.get();
  if (o && r.index < o->components().size()) component = o->components()[r.index].get();
}

void CopyPlayer::value(TemplateRef& v) {
  const std::string& name = next<std::string>();
  v = name.empty() ? TemplateRef{} : world_.resources().loadTemplate(name);
}

}  // namespace engine
