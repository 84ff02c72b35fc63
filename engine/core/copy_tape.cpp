/*
 * Carries references and template names from a source component to its copy. A component pointer
 * is taped as its object's id plus its index among that object's components, and playback takes
 * the component at that index on the remapped object.
 */
#include "engine/core/copy_tape.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"

namespace engine {

void CopyRecorder::componentRef(ObjectRef& object, Component*& component,
                                bool (*)(const Component*)) {
  CopiedComponentRef r;
  if (object.id().index && component) {
    r.object.id = object.id();
    if (GameObject* o = object.get())
      for (size_t i = 0; i < o->components().size(); ++i)
        if (o->components()[i].get() == component) r.index = i;
  }
  tape_.emplace_back(r);
}

// A node past the end of `copies_` has no copy yet, so it gives an empty reference, not the
// source's object.
ObjectRef CopyPlayer::remapped(const CopiedObject& o) const {
  if (!o.id.index) return {};
  if (o.node == CopiedObject::kOutside) return ObjectRef(o.id);
  return o.node < copies_.size() ? ObjectRef(copies_[o.node]) : ObjectRef();
}

void CopyPlayer::componentRef(ObjectRef& object, Component*& component,
                              bool (*)(const Component*)) {
  const CopiedComponentRef& r = next<CopiedComponentRef>();
  object = remapped(r.object);
  component = nullptr;
  if (!r.object.id.index) return;
  GameObject* o = object.get();
  // With too few components on the object, the pointer stays null while `object` remains set.
  if (o && r.index < o->components().size()) component = o->components()[r.index].get();
}

void CopyPlayer::value(TemplateRef& v) {
  const std::string& name = next<CopiedTemplate>().name;
  v = name.empty() ? TemplateRef{} : world_.resources().loadTemplate(name);
}

}  // namespace engine
