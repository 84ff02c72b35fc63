// A short text that rises from beside an object and fades out, then removes its own object:
// what a pickup gave the player ("+25 uzi"). It follows `follow` while that lives, from `offset`
// above it (up the screen: +z), rising `rise` units a second; it stays as it is for the first
// `hold` of its `seconds` and then fades to nothing. Game time, like the kill messages: while
// the game is paused it stands still.
#pragma once

#include "engine/api/math.h"
#include "engine/api/render.h"
#include "engine/api/widgets.h"
#include "engine/api/world.h"

class FloatingText : public engine::Component {
  ENGINE_KIND(FloatingText)
 public:
  engine::ObjectRef follow;
  engine::Vec3 offset{0, 0, 9};
  float rise = 5;
  float seconds = 1.2f;
  float hold = 0.5f;

  template <class A>
  void fields(A& a) {
    a("follow", follow);
    a("offset", offset);
    a("rise", rise);
    a("seconds", seconds);
    a("hold", hold);
  }

  void start() override;
  void update() override;
  float age() const { return age_; }

 private:
  void place();

  float age_ = 0;
  float alpha_ = 1;
  engine::Vec3 anchor_{};
};
