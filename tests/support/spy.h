// A behaviour that records every handler call into its world's journal ("label.handler"), for
// the loop's rules. It can also stand in for a kind the test does not link against: it is then
// found and called by that kind's name, and every listed operation is recorded.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/api/world.h"
#include "support/journal.h"

class TestSpy : public engine::Component {
 public:
  static const engine::ComponentKind& staticKind();
  const engine::ComponentKind& kind() const override { return standIn_ ? *standIn_ : staticKind(); }
  void visitFields(engine::Archive& a) override { fields(a); }

  std::string label = "spy";
  bool recordUpdates = false;
  engine::ObjectRef target;
  engine::Ref<TestSpy> peer;
  int32_t hits = 0;
  template <class A>
  void fields(A& a) {
    a("label", label);
    a("recordUpdates", recordUpdates);
    a("target", target);
    a("peer", peer);
    a("hits", hits);
  }
  static void describe(engine::KindBuilder<TestSpy>& k) {
    k.op("Hit", &TestSpy::Hit);
    k.op("HitBy", &TestSpy::HitBy);
    k.op("Say", &TestSpy::Say);
  }
  void Hit() { ++hits; }
  void HitBy(int32_t n) { hits += n; }
  void Say(std::string s) { note("say:" + s); }

  using OperationList = std::vector<std::pair<std::string, engine::Operation::ArgType>>;
  // From now on this spy is of kind `kindName` (derived from TestSpy, so its own operations
  // stay): each listed operation (no argument, an int or a text) records "label.Op" or
  // "label.Op:arg". The label becomes the kind's name. (A kind derived from TestSpy declares its
  // own kind and cannot stand in.)
  void standIn(const std::string& kindName, const OperationList& operations);

  void note(const std::string& what);
  std::vector<std::string>& journal();

  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void update() override {
    if (recordUpdates) note("update");
  }
  void fixedUpdate() override {
    if (recordUpdates) note("fixed");
  }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }

 private:
  std::unique_ptr<engine::ComponentKind> standIn_;
};

// A spy standing in for `kindName` on a new root object of that name.
TestSpy& addStandIn(engine::World& world, const std::string& kindName,
                    const TestSpy::OperationList& operations);
