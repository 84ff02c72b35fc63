/*
 * Writes what a spy hears into the journal of its own world, and builds at run time the kind under
 * which a spy can pose as another component.
 */
#include "support/spy.h"

#include <any>

#include "engine/core/world_internals.h"

ENGINE_REGISTER(TestSpy, engine::Component)

void TestSpy::note(const std::string& what) { journal().push_back(label + "." + what); }

std::vector<std::string>& TestSpy::journal() {
  return engine::WorldInternals::system<SpyJournal>(world()).lines();
}

void TestSpy::standIn(const std::string& kindName, const OperationList& operations) {
  using engine::Operation;
  // From here kind() answers with the new kind. Its factory makes plain spies, which have not been
  // through standIn().
  standIn_ = std::make_unique<engine::ComponentKind>(
      kindName, &staticKind(), [] { return std::unique_ptr<engine::Component>(new TestSpy()); });
  label = kindName;
  for (const auto& [name, type] : operations) {
    Operation op;
    op.name = name;
    op.argType = type;
    // The name is copied into the closure, which outlives this loop and the caller's list.
    op.call = [name = name](engine::Component& c, const engine::Arg& arg) {
      std::string heard = name;
      // The pointer form of any_cast gives null on another type, so "Fire" called with 3 is heard
      // as "Fire:3" and without an argument as "Fire".
      if (const auto* i = std::any_cast<int32_t>(&arg)) heard += ":" + std::to_string(*i);
      if (const auto* s = std::any_cast<std::string>(&arg)) heard += ":" + *s;
      static_cast<TestSpy&>(c).note(heard);
    };
    op.readArg = [type = type](engine::Archive& a) -> engine::Arg {
      if (type == Operation::ArgType::Int) {
        int32_t v = 0;
        engine::serialize(a, v);
        return v;
      }
      if (type == Operation::ArgType::Text) {
        std::string v;
        engine::serialize(a, v);
        return v;
      }
      return {};
    };
    standIn_->addOperation(std::move(op));
  }
}

TestSpy& addStandIn(engine::World& world, const std::string& kindName,
                    const TestSpy::OperationList& operations) {
  // Anything noted while the component is being added still carries the default label "spy".
  auto* spy = world.create(kindName)->addComponent<TestSpy>();
  spy->standIn(kindName, operations);
  return *spy;
}
