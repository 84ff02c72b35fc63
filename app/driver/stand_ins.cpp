// Recording stand-ins for behaviours of kinds that are not built (or not to be reached) in a
// run: {"stand_in": "KivAdsShow.ShowNow"} puts a behaviour of kind name KivAdsShow with an
// operation ShowNow (no argument) on a new object, first among the scene's roots so that a
// lookup by kind name finds it before any real one. Each call is recorded with the game time
// and the scene; {"dump": "stand_in_calls"} prints the record. The stand-in goes with its
// scene like any object; the record stays for the whole run.
#include <memory>
#include <string>
#include <vector>

#include "app/driver/driver.h"
#include "app/driver/scenario_error.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world_internals.h"

namespace driver {

namespace {

using Record = std::vector<Json>;

// One stand-in kind; it lives while a stand-in of the kind (or the driver) holds it.
struct StandInKind : std::enable_shared_from_this<StandInKind> {
  std::unique_ptr<engine::ComponentKind> kind;
  std::shared_ptr<Record> record;
};

class StandIn : public engine::Component {
 public:
  explicit StandIn(std::shared_ptr<StandInKind> k) : kind_(std::move(k)) {}
  const engine::ComponentKind& kind() const override { return *kind_->kind; }
  void called(const std::string& operation) {
    kind_->record->push_back({{"call", kind_->kind->name() + "." + operation},
                              {"time", world().time().time},
                              {"scene", world().sceneName()}});
  }

 private:
  std::shared_ptr<StandInKind> kind_;
};

std::shared_ptr<StandInKind> makeKind(const std::string& name, const std::string& operation,
                                      std::shared_ptr<Record> record) {
  auto k = std::make_shared<StandInKind>();
  k->record = std::move(record);
  StandInKind* raw = k.get();
  k->kind = std::make_unique<engine::ComponentKind>(name, &engine::Component::staticKind(), [raw] {
    return std::unique_ptr<engine::Component>(new StandIn(raw->shared_from_this()));
  });
  k->kind->addOperation({operation, engine::Operation::ArgType::None,
                         [operation](engine::Component& c, const engine::Arg&) {
                           static_cast<StandIn&>(c).called(operation);
                         },
                         [](engine::Archive&) { return engine::Arg{}; }});
  return k;
}

}  // namespace

void addStandInCommands(Driver& d) {
  auto record = std::make_shared<Record>();
  // Kinds made by this run, so that a second stand-in of the same name shares its kind.
  auto kinds = std::make_shared<std::vector<std::shared_ptr<StandInKind>>>();
  d.addCommand("stand_in", [record, kinds](Driver& drv, const Json& v, const Json&) {
    std::string spec = textArg(v, "stand_in");
    size_t dot = spec.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == spec.size())
      throw ScenarioError("stand_in: expected Kind.Operation, got " + spec);
    std::string name = spec.substr(0, dot), operation = spec.substr(dot + 1);
    std::shared_ptr<StandInKind> kind;
    for (const auto& k : *kinds)
      if (k->kind->name() == name && k->kind->findOperation(operation)) kind = k;
    if (!kind) kinds->push_back(kind = makeKind(name, operation, record));
    engine::World& w = drv.world();
    engine::ObjectRef o = w.create("StandIn " + name);
    o.get()->addComponent(*kind->kind);
    auto& roots = engine::WorldInternals::rootList(w);
    std::erase(roots, o);
    roots.insert(roots.begin(), o);
  });
  d.addDump("stand_in_calls", [record](Driver&) { return Json(*record); });
}

}  // namespace driver
