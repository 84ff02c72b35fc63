// The application around the world. The game may ask it to end (the menu's quit question); the
// platform's loop reads the request after the frame and ends as when its window is closed (on a
// phone SDL_main returns and the activity finishes). Headless, the request is only recorded.
#pragma once

#include "../core/world.h"

namespace engine {

class Application : public Service {
 public:
  explicit Application(World&) {}
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  bool quitRequested_ = false;
};

}  // namespace engine
