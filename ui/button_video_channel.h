// Opens the game's channel page (a deployment setting) in the system browser. Only http and
// https addresses open; anything else changes nothing.
#pragma once

#include "engine/api/world.h"

class ButtonVideoChannel : public engine::Component {
  ENGINE_KIND(ButtonVideoChannel)
 public:
  static constexpr const char* kUrlSetting = "videoChannel.url";
  template <class A>
  void fields(A&) {}
  static void describe(engine::KindBuilder<ButtonVideoChannel>& k);
  void OpenUrlVideoChannel();
};
