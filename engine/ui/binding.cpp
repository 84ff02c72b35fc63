#include "engine/ui/binding.h"

#include "engine/core/game_object.h"

namespace engine {

namespace {
// The argument the operation takes, from the binding (or the caller's text); false when the
// binding has nothing of that type to give.
bool argumentFor(const Binding& b, const Operation& op, const std::string* text, Arg& out) {
  switch (op.argType) {
    case Operation::ArgType::None:
      out = Arg{};
      return true;
    case Operation::ArgType::Int:
      if (b.arg != Binding::ArgKind::Int) return false;
      out = b.intArg;
      return true;
    case Operation::ArgType::Text:
      if (text)
        out = *text;
      else if (b.arg == Binding::ArgKind::Text)
        out = b.textArg;
      else
        return false;
      return true;
    case Operation::ArgType::Struct:
      return false;  // a binding cannot carry a record
  }
  return false;
}
}  // namespace

bool Binding::invoke(const std::string* text) const {
  GameObject* o = target.get();
  if (!o || operation.empty()) return false;
  const ComponentKind* kind = nullptr;
  if (!component.empty()) {
    kind = Registry::instance().find(component);
    if (!kind) return false;
  }
  // Collect first: a call may add components to the object.
  std::vector<Component*> targets;
  for (const auto& c : o->components()) {
    if (kind && !c->kind().isA(*kind)) continue;
    if (!c->kind().findOperation(operation)) continue;
    targets.push_back(c.get());
    if (kind) break;  // the first component of that kind only
  }
  ObjectRef keep = target;
  bool any = false;
  for (Component* c : targets) {
    if (!keep) break;  // removed at once by an earlier call (a scene loaded on the spot)
    const Operation* op = c->kind().findOperation(operation);
    Arg a;
    if (!argumentFor(*this, *op, text, a)) continue;
    op->call(*c, a);
    any = true;
  }
  return any;
}

bool invokeAll(const std::vector<Binding>& bindings, const std::string* text) {
  bool any = false;
  std::vector<Binding> copy = bindings;  // a call may change the list or remove its owner
  for (const Binding& b : copy) any |= b.invoke(text);
  return any;
}

}  // namespace engine
