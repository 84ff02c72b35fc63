#include "platform/sdl/sdl_input.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "engine/services/input.h"
#include "engine/ui/button.h"
#include "engine/ui/widget.h"

namespace platform {

namespace {
float held(const Uint8* keys, SDL_Scancode a, SDL_Scancode b) {
  return keys[a] || keys[b] ? 1.0f : 0.0f;
}
}  // namespace

engine::Vec2 SdlInput::toScreen(int x, int y) const {
  int ww = 1, wh = 1, ow = 1, oh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0) ow = ww, oh = wh;
  float sx = static_cast<float>(ow) / static_cast<float>(std::max(1, ww));
  float sy = static_cast<float>(oh) / static_cast<float>(std::max(1, wh));
  return {static_cast<float>(x) * sx, static_cast<float>(oh) - static_cast<float>(y) * sy};
}

void SdlInput::syncScreen(engine::World& world) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) world.screen().setSize(w, h);
}

void SdlInput::handle(const SDL_Event& e, engine::World& world) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) syncScreen(world);
      break;
    case SDL_KEYDOWN: {
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_ESCAPE) quit_ = true;
      std::string name = SDL_GetKeyName(e.key.keysym.sym);
      if (!name.empty()) world.input().pressKey(name);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button != SDL_BUTTON_LEFT) break;
      if (engine::Button* b = engine::buttonAt(world, toScreen(e.button.x, e.button.y))) {
        b->click();
        aiming_ = false;
      } else {
        aiming_ = true;
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) aiming_ = false;
      break;
    default:
      break;
  }
}

void SdlInput::sample(engine::World& world) {
  const Uint8* k = SDL_GetKeyboardState(nullptr);
  engine::Input& in = world.input();
  in.setAxis("Horizontal", held(k, SDL_SCANCODE_D, SDL_SCANCODE_RIGHT) -
                               held(k, SDL_SCANCODE_A, SDL_SCANCODE_LEFT));
  in.setAxis("Vertical",
             held(k, SDL_SCANCODE_W, SDL_SCANCODE_UP) - held(k, SDL_SCANCODE_S, SDL_SCANCODE_DOWN));
  float ax = static_cast<float>(k[SDL_SCANCODE_L]) - static_cast<float>(k[SDL_SCANCODE_J]);
  float ay = static_cast<float>(k[SDL_SCANCODE_I]) - static_cast<float>(k[SDL_SCANCODE_K]);
  int mx = 0, my = 0;
  Uint32 buttons = SDL_GetMouseState(&mx, &my);
  if (aiming_ && (buttons & SDL_BUTTON_LMASK)) {
    engine::Vec2 p = toScreen(mx, my);
    const engine::Screen& s = world.screen();
    float dx = p.x - static_cast<float>(s.width()) / 2;
    float dy = p.y - static_cast<float>(s.height()) / 2;
    float full = static_cast<float>(std::min(s.width(), s.height())) / 4;
    float l = std::sqrt(dx * dx + dy * dy);
    float k2 = l > full ? 1 / l : 1 / full;
    ax = dx * k2;
    ay = dy * k2;
  }
  in.setAxis("Horizontal1", ax);
  in.setAxis("Vertical1", ay);
}

}  // namespace platform
