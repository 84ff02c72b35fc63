// Keyboard and mouse into the engine's virtual input:
//   "Horizontal", "Vertical"    A/D and W/S, or the arrow keys
//   "Horizontal1", "Vertical1"  I/J/K/L, or the mouse's direction from the screen centre while
//                               the left button is held (full length at a quarter of the
//                               screen's smaller side)
//   key-down                    the key's name as SDL gives it ("U", "Escape", "Space")
// A left click on a button clicks it (and does not aim); a window resize gives the screen its
// new size in renderer pixels. Escape and closing the window ask to quit.
#pragma once

#include <SDL.h>

#include "engine/math/vec.h"

namespace engine {
class World;
}

namespace platform {

class SdlInput {
 public:
  SdlInput(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}
  // Applies one event.
  void handle(const SDL_Event& e, engine::World& world);
  // Writes the axes from what is held now; once per frame, before the world steps.
  void sample(engine::World& world);
  // Sets the screen size from the renderer's output.
  void syncScreen(engine::World& world);
  bool quitRequested() const { return quit_; }

  // A window point in renderer pixels, y up.
  engine::Vec2 toScreen(int x, int y) const;

 private:
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  bool quit_ = false;
  bool aiming_ = false;  // the left button went down off every button
};

}  // namespace platform
