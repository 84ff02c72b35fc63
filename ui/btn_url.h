// A button behaviour whose operation does nothing.
#pragma once

#include "engine/api/world.h"

class BtnUrl : public engine::Component {
  ENGINE_KIND(BtnUrl)
 public:
  bool isMoreGames = false;  // not read
  template <class A>
  void fields(A& a) {
    a("isMoreGames", isMoreGames);
  }
  static void describe(engine::KindBuilder<BtnUrl>& k) {
    k.op("OpenGameURL", &BtnUrl::OpenGameURL);
  }
  void OpenGameURL() {}
};
