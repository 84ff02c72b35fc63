// One roster entry. The entry outlives its combatants: a dead combatant's slot keeps its name
// and score and is refilled.
#pragma once

#include <cstdint>
#include <string>

#include "engine/api/world.h"

class BasePlayer;

struct Bots {
  engine::Ref<BasePlayer> bot;
  int32_t scores = 0;
  std::string name;
  bool isPlayer = false;
  template <class A>
  void fields(A& a) {
    a("bot", bot);
    a("scores", scores);
    a("name", name);
    a("isPlayer", isPlayer);
  }
};
