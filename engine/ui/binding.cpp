#include "engine/ui/binding.h"

#include "engine/core/game_object.h"

namespace engine {

namespace {
bool kindNamed(const Component& c, const std::string& name) {
  for (const ComponentKind* k = &c.kind(); k; k = k->base())
    if (k->name() == name) return true;
  return false;
}
}  // namespace

bool Binding::invoke(const std::string* text) const {
  GameObject* o = target.get();
  if (!o || operation.empty()) return false;
  Arg a;
  if (text)
    a = *text;
  else if (arg == ArgKind::Int)
    a = intArg;
  else if (arg == ArgKind::Text)
    a = textArg;
  // Collect first: the call may add components or remove the object at the end of the frame.
  std::vector<Component*> targets;
  for (const auto& c : o->components())
    if ((component.empty() || kindNamed(*c, component)) && c->kind().findOperation(operation))
      targets.push_back(c.get());
  if (!component.empty() && targets.size() > 1) targets.resize(1);
  ObjectRef keep = target;
  bool any = false;
  for (Component* c : targets) {
    if (!keep) break;
    const Operation* op = c->kind().findOperation(operation);
    if (op->argType == Operation::ArgType::Int && !std::any_cast<int32_t>(&a)) continue;
    if (op->argType == Operation::ArgType::Text && !std::any_cast<std::string>(&a)) continue;
    op->call(*c, a);
    any = true;
  }
  return any;
}

bool invokeAll(const std::vector<Binding>& bindings, const std::string* text) {
  bool any = false;
  std::vector<Binding> copy = bindings;  // a call may change the list
  for (const Binding& b : copy) any |= b.invoke(text);
  return any;
}

}  // namespace engine
