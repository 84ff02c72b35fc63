// The desktop host's stand-in advertisement screen: a full-screen panel with a title, a
// countdown and its buttons, counted in real time (the game is usually paused meanwhile).
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"

namespace standin {

class AdScreen : public engine::Component {
  ENGINE_KIND(AdScreen)
 public:
  template <class A>
  void fields(A& a) {
    a("title", title);
    a("secondsLeft", secondsLeft);
    a("rewarded", rewarded);
  }
  std::string title;
  float secondsLeft = 0;
  bool rewarded = false;
  // Called once when the screen goes: true when dismissed after the whole video.
  std::function<void(bool watched)> onClose;

  // Builds the screen as a persistent root object.
  static AdScreen* open(engine::World& world, const std::string& title, float seconds,
                        bool rewarded);
  void update() override;
  void close(bool watched);

 private:
  void refresh();
  bool closed_ = false;
};

}  // namespace standin
