/*
 * Translates SDL events into calls on the engine's input, keeping just the state that single
 * events lack: which finger has which pointer id, the open controllers, and the last position of
 * both sticks. handle is the entry point and sends positions through toScreen or touchToScreen, so
 * the engine gets renderer pixels with y up. Quitting and losing the window are also kept as flags
 * for the loop to read.
 */
#include "platform/sdl/sdl_input.h"

#include <algorithm>
#include <string>

#include "engine/core/input.h"

namespace platform {

namespace {

using Device = engine::InputEvent::Device;

// The lowest Sint16, -32768, divides to just under -1, hence the clamp.
float axisValue(Sint16 v) { return std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

SdlInput::~SdlInput() {
  for (auto& [id, c] : controllers_) SDL_GameControllerClose(c);
}

engine::Vec2 SdlInput::toScreen(int x, int y) const {
  int ww = 1, wh = 1, ow = 1, oh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  // Window units and renderer pixels differ on high-density displays. In an 800x600 window with a
  // 1600x1200 output, the point (100, 50) becomes (200, 1100). If the output size is unknown, the
  // window's own size makes the scale 1.
  if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0) ow = ww, oh = wh;
  float sx = static_cast<float>(ow) / static_cast<float>(std::max(1, ww));
  float sy = static_cast<float>(oh) / static_cast<float>(std::max(1, wh));
  return {static_cast<float>(x) * sx, static_cast<float>(oh) - static_cast<float>(y) * sy};
}

engine::Vec2 SdlInput::touchToScreen(float x, float y) const {
  int ow = 1, oh = 1;
  if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0) SDL_GetWindowSize(window_, &ow, &oh);
  return {std::clamp(x, 0.0f, 1.0f) * static_cast<float>(ow),
          (1 - std::clamp(y, 0.0f, 1.0f)) * static_cast<float>(oh)};
}

void SdlInput::syncScreen(engine::Input& input) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) input.screenResized(w, h);
}

int SdlInput::fingerPointer(SDL_FingerID finger, bool create) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  // Finger ids start at 1, so 0 can mean a finger that is not being tracked.
  if (!create) return 0;
  // The lowest id from 1 not in use: ids stay small and are reused.
  int id = 1;
  // Tries ids upwards until no finger holds one: with 1 and 3 in use, the new finger gets 2.
  for (bool taken = true; taken; ++id) {
    taken = false;
    for (const auto& [f, p] : fingers_) taken = taken || p == id;
    if (!taken) break;
  }
  fingers_[finger] = id;
  return id;
}

void SdlInput::controllerAxis(const SDL_ControllerAxisEvent& e, engine::Input& input) {
  float v = axisValue(e.value);
  int stick = 0;
  switch (e.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      sticks_[0].x = v;
      break;
    case SDL_CONTROLLER_AXIS_LEFTY:
      // SDL's stick y grows downwards; the engine's grows upwards.
      sticks_[0].y = -v;
      break;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      sticks_[1].x = v;
      stick = 1;
      break;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      sticks_[1].y = -v;
      stick = 1;
      break;
    default:
      return;
  }
  // An event carries one axis, so the other half of the stick comes from the stored position.
  input.controllerStickMoved(stick, sticks_[stick]);
}

void SdlInput::handle(const SDL_Event& e, engine::Input& in) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) syncScreen(in);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        in.focus(false);
        // Relies on the order of the Away values: a later focus loss cannot lower a pending
        // Background.
        away_ = std::max(away_, Away::FocusLost);
      }
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) in.focus(true);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      in.focus(false);
      away_ = Away::Background;
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      in.focus(true);
      break;
    case SDL_KEYDOWN: {
      // Holding a key makes the system repeat the press; only the first one counts.
      if (e.key.repeat) break;
      std::string name = SDL_GetKeyName(e.key.keysym.sym);
      if (!name.empty()) in.keyPressed(name);
      break;
    }
    case SDL_KEYUP: {
      std::string name = SDL_GetKeyName(e.key.keysym.sym);
      if (!name.empty()) in.keyReleased(name);
      break;
    }
    case SDL_TEXTINPUT:
      in.typeText(e.text.text);
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.y != 0) in.wheel(static_cast<float>(e.wheel.y));
      break;
    // Touch also arrives as mouse events marked with SDL_TOUCH_MOUSEID: the fingers come on
    // their own below, so those are left out.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        in.pointerDown(engine::Input::kMousePointer, toScreen(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
        in.pointerMove(engine::Input::kMousePointer, toScreen(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        in.pointerUp(engine::Input::kMousePointer, toScreen(e.button.x, e.button.y));
      break;
    case SDL_FINGERDOWN:
      in.pointerDown(fingerPointer(e.tfinger.fingerId, true),
                     touchToScreen(e.tfinger.x, e.tfinger.y), Device::Touch);
      break;
    case SDL_FINGERMOTION:
      // A motion without a recorded finger down is dropped rather than given a new pointer.
      if (int id = fingerPointer(e.tfinger.fingerId, false))
        in.pointerMove(id, touchToScreen(e.tfinger.x, e.tfinger.y), Device::Touch);
      break;
    case SDL_FINGERUP:
      if (int id = fingerPointer(e.tfinger.fingerId, false)) {
        in.pointerUp(id, touchToScreen(e.tfinger.x, e.tfinger.y), Device::Touch);
        // Erased only after the release is queued, since this frees the id for the next finger.
        fingers_.erase(e.tfinger.fingerId);
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // For this event "which" is a device index, while the removal event carries the instance id.
      // The map is therefore keyed by the id read from the opened controller.
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        // Opening a controller that is already open adds a reference to it, and this close gives
        // the extra one back.
        if (controllers_.count(id))
          SDL_GameControllerClose(c);
        else
          controllers_[id] = c;
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
        // No axis event will follow from a controller that is gone, so a stick held at that moment
        // would stay pushed. All controllers share these two sticks, so removing one centres them
        // for the others too, until their next axis event.
        sticks_[0] = sticks_[1] = {};
        in.controllerStickMoved(0, {});
        in.controllerStickMoved(1, {});
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      controllerAxis(e.caxis, in);
      break;
    default:
      break;
  }
}

}  // namespace platform
