// On the game-over screen (the match's results panel): each time the screen opens it asks the
// publisher bridge for an interstitial (a native advertisement on the OPPO build).
#pragma once

#include "engine/api/world.h"

class GameOver : public engine::Component {
  ENGINE_KIND(GameOver)
 public:
  template <class A>
  void fields(A&) {}
  void onEnable() override;
};
