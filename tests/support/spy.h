// A behaviour that records every handler call into a shared journal, for the loop's rules.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

struct Journal {
  static std::vector<std::string>& lines() {
    static std::vector<std::string> l;
    return l;
  }
  static std::string joined() {
    std::string s;
    for (auto& l : lines()) s += (s.empty() ? "" : " ") + l;
    return s;
  }
};

class TestSpy : public engine::Component {
  ENGINE_KIND(TestSpy)
 public:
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
  void note(const std::string& what) { Journal::lines().push_back(label + "." + what); }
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
};
