// A behaviour that records what the engine does to it: the engine's sample scene and the
// driver's tests read the record to check the loop's rules.
//
// `events` collects handler calls and notes, separated by spaces; each is also written to the
// log as "PATH: event", which keeps the order across objects. fixedUpdate and update are
// recorded only `recordLimit` times each (the counters go on); an update of an object whose
// removal is pending is always recorded, as "update(removing)".
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/component.h"

// The argument of Spy.Poke: a struct with a reference, as a damage record has.
struct SpyPoke {
  std::string from;
  int32_t amount = 0;
  engine::ObjectRef who;
  template <class A>
  void fields(A& a) {
    a("from", from);
    a("amount", amount);
    a("who", who);
  }
};

class Spy : public engine::Component {
  ENGINE_KIND(Spy)
 public:
  std::string events;
  int32_t recordLimit = 2;
  int32_t updates = 0;
  int32_t fixedUpdates = 0;
  int32_t total = 0;         // sum of Add arguments
  float waitSeconds = 0.5f;  // both waits of StartWaits
  bool removePart = false;   // the next update removes `part`
  engine::ObjectRef part;    // a child: a copy must point at its own
  engine::ObjectRef other;   // outside the tree: a copy keeps it
  engine::TemplateRef tree;  // what Spawn copies
  engine::AudioClip beepClip;
  template <class A>
  void fields(A& a) {
    a("events", events);
    a("recordLimit", recordLimit);
    a("updates", updates);
    a("fixedUpdates", fixedUpdates);
    a("total", total);
    a("waitSeconds", waitSeconds);
    a("removePart", removePart);
    a("part", part);
    a("other", other);
    a("tree", tree);
    a("beepClip", beepClip);
  }
  static void describe(engine::KindBuilder<Spy>& k);

  void awake() override { record("awake"); }
  void onEnable() override { record("onEnable"); }
  void start() override { record("start"); }
  void fixedUpdate() override;
  void update() override;
  void onDisable() override { record("onDisable"); }
  void onDestroy() override { record("onDestroy"); }

  // Operations by name.
  void note(std::string text) { record(text); }
  void add(int32_t n) { total += n; }
  void poke(SpyPoke p);
  void startWaits();
  void spawn();
  void cloneSelf();
  void beep();

 private:
  void record(const std::string& event);
  void removePartNow();
  engine::Routine gameWait();
  engine::Routine realWait();
  engine::Routine watchPart();
};
