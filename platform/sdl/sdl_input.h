// SDL events into the engine's input queue, and nothing more: what they mean (buttons, sticks,
// shortcut keys, pausing) is decided inside the engine's frame.
//   mouse           pointer 0 (left button), positions in renderer pixels with y up; the wheel
//   touch fingers   pointers 1, 2, ... while they are down (several at once)
//   keys            down and up by SDL's key name ("W", "Left", "Space", "Escape", and the
//                   phone's back button "AC Back"); typed text
//   game controller the two sticks as the engine's controller sticks 0 and 1 (y up)
//   window          focus lost or the app sent to the background: focus(false); back: true;
//                   a resize: the screen's new size (the renderer's output)
// The world applies all of it at the start of its next frame. Closing the window asks to quit;
// Escape and the back button are keys like the others, which the game turns into its pause and
// its question before quitting. Focus lost and the app going to the background are also reported to
// the loop (takeAway), which runs the frame at once and makes the store durable.
#pragma once

#include <SDL.h>

#include <map>
#include <utility>

#include "engine/math/vec.h"

namespace engine {
class Input;
}

namespace platform {

class SdlInput {
 public:
  SdlInput(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Queues one event.
  void handle(const SDL_Event& e, engine::Input& input);
  // Queues the screen size of the renderer's output.
  void syncScreen(engine::Input& input);
  bool quitRequested() const { return quit_; }
  // What took the window away since the last call: the most serious of focus lost and going
  // to the background (then the loop must stop drawing: a phone's surface is going away).
  enum class Away { None, FocusLost, Background };
  Away takeAway() { return std::exchange(away_, Away::None); }

  // A window point in renderer pixels, y up.
  engine::Vec2 toScreen(int x, int y) const;
  // A touch point (0..1 of the window, y down) in renderer pixels, y up.
  engine::Vec2 touchToScreen(float x, float y) const;

 private:
  int fingerPointer(SDL_FingerID finger, bool create);
  void controllerAxis(const SDL_ControllerAxisEvent& e, engine::Input& input);

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  bool quit_ = false;
  Away away_ = Away::None;
  std::map<SDL_FingerID, int> fingers_;
  std::map<SDL_JoystickID, SDL_GameController*> controllers_;
  engine::Vec2 sticks_[2]{};
};

}  // namespace platform
