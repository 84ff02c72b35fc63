// The system's text input for the engine's input fields: SDL's text input (and, on a phone, the
// on-screen keyboard) is on exactly while a field takes the typing, the input method's
// candidate window sits under that field, and the text being composed (pinyin before it
// becomes 汉字, a dead key before its letter) is shown under the field until it is committed.
// Committed text reaches the field through the engine's input queue (SdlInput).
#pragma once

#include <SDL.h>

#include <string>

#include "engine/core/handle.h"
#include "engine/render/draw_list.h"

namespace engine {
class World;
class InputField;
}  // namespace engine

namespace platform {

class TextEntry {
 public:
  explicit TextEntry(SDL_Window* window, SDL_Renderer* renderer);
  // Takes SDL_TEXTEDITING (the composition); other events are left alone.
  void handle(const SDL_Event& e);
  // After each frame: opens or closes text input as a field starts or stops taking typing.
  void sync(engine::World& world);
  // Adds the composition under way, under its field, to a frame's draw list.
  void decorate(engine::DrawList& list) const;
  const std::string& composition() const { return composition_; }
  bool active() const { return static_cast<bool>(field_); }

 private:
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  engine::Ref<engine::InputField> field_;
  engine::Rect fieldRect_{};
  std::string composition_;
};

}  // namespace platform
