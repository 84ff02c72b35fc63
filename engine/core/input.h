// Virtual input: named axes in -1..1 (exactly 0 when released; an unknown axis reads 0, a NaN
// written counts as 0), keys, pointers and window focus.
//
// The platform only queues what happened (pointer down / move / up with a pointer id and a
// screen position in pixels, y up; keys going down and up by name; typed text; wheel steps;
// game-controller sticks; focus lost or gained; the screen's new size and safe area). The world
// takes the queue at the start of its next frame (beginFrame), before any behaviour of the frame
// runs, and applies it in order: the sticks, the screen size and the safe area change only
// between frames, so a screen turned and turned back within one frame is seen unturned. The
// engine's interface layer then routes the frame's events to widgets (presses on buttons and
// sticks, shortcut keys, the pause message on focus changes).
//
// An axis has one value set directly (setAxis: the driver, tests; it stays until set again) and
// any number of fed values, one per source (an on-screen stick); it reads the fed or direct
// value of largest magnitude. A source that stops feeding (feedAxis with 0) drops out.
//
// Keys: a key that went down between two frames (or during one) reads as down for the whole
// of the next frame only; held() is true from its down to its up.
#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../math/vec.h"

namespace engine {

class Screen;

// The screen's safe area: insets in pixels from each edge (see Screen below).
struct SafeArea {
  int left = 0, top = 0, right = 0, bottom = 0;
  constexpr bool operator==(const SafeArea&) const = default;
};

struct InputEvent {
  enum class Type {
    PointerDown,
    PointerMove,
    PointerUp,
    KeyDown,
    KeyUp,
    Text,
    Wheel,
    Focus,
    // Changes of state rather than happenings of the frame: a controller stick's value, the
    // screen's size, its safe area.
    ControllerStick,
    ScreenSize,
    SafeArea
  };
  enum class Device { Mouse, Touch };
  Type type = Type::PointerDown;
  Device device = Device::Mouse;
  int pointer = 0;   // pointer id: 0 for the mouse, a finger's own id for touch; the stick
  Vec2 position{};   // screen pixels, y up; the stick's value
  std::string text;  // key name or typed text
  float amount = 0;  // wheel steps (positive away from the user)
  bool focused = false;
  int width = 0, height = 0;  // the screen's size
  engine::SafeArea insets{};  // the safe area
};

class Input {
 public:
  // The mouse's pointer id; touch fingers use theirs from 1 up.
  static constexpr int kMousePointer = 0;

  float axis(const std::string& name) const {
    float best = direct(name);
    for (const auto& [key, v] : fed_)
      if (key.second == name && std::fabs(v) > std::fabs(best)) best = v;
    return best;
  }
  void setAxis(const std::string& name, float value) { axes_[name] = clean(value); }
  // A source's value for an axis (a source is any text naming who feeds it); 0 drops it.
  void feedAxis(const std::string& source, const std::string& name, float value) {
    value = clean(value);
    if (value == 0)
      fed_.erase({source, name});
    else
      fed_[{source, name}] = value;
  }

  // The queue the platform fills.
  void pointerDown(int pointer, Vec2 at, InputEvent::Device d = InputEvent::Device::Mouse) {
    push({InputEvent::Type::PointerDown, d, pointer, at, {}, 0, false});
  }
  void pointerMove(int pointer, Vec2 at, InputEvent::Device d = InputEvent::Device::Mouse) {
    push({InputEvent::Type::PointerMove, d, pointer, at, {}, 0, false});
  }
  void pointerUp(int pointer, Vec2 at, InputEvent::Device d = InputEvent::Device::Mouse) {
    push({InputEvent::Type::PointerUp, d, pointer, at, {}, 0, false});
  }
  void keyPressed(const std::string& key) { push({InputEvent::Type::KeyDown, {}, 0, {}, key, 0}); }
  void keyReleased(const std::string& key) { push({InputEvent::Type::KeyUp, {}, 0, {}, key, 0}); }
  // The key goes down in the next frame and is up again after it (keys are names: "U",
  // "Escape", ...).
  void pressKey(const std::string& key) {
    keyPressed(key);
    keyReleased(key);
  }
  void typeText(const std::string& text) { push({InputEvent::Type::Text, {}, 0, {}, text, 0}); }
  void wheel(float steps) { push({InputEvent::Type::Wheel, {}, 0, {}, {}, steps}); }
  void focus(bool focused) { push({InputEvent::Type::Focus, {}, 0, {}, {}, 0, focused}); }
  // Any event, as another queue held it (a replay puts back what was recorded).
  void queue(InputEvent e) { push(std::move(e)); }
  // What the platform queued since the last frame (a replay records it before the frame).
  const std::vector<InputEvent>& queued() const { return queued_; }
  // A game controller's stick (0 left, 1 right) as the controller reports it, each part in
  // -1..1, x right and y up, from the next frame on; dead zones are the reader's business.
  void controllerStickMoved(int stick, Vec2 value) {
    if (stick >= 0 && stick < 2)
      push({InputEvent::Type::ControllerStick, {}, stick, cleanStick(value), {}, 0, false});
  }
  // The screen's size in pixels, and its safe area, from the next frame on.
  void screenResized(int width, int height) {
    InputEvent e;
    e.type = InputEvent::Type::ScreenSize;
    e.width = width;
    e.height = height;
    push(std::move(e));
  }
  void safeAreaChanged(SafeArea insets) {
    InputEvent e;
    e.type = InputEvent::Type::SafeArea;
    e.insets = insets;
    push(std::move(e));
  }
  // A stick's value at once, between frames (tests; the platform queues it).
  void setControllerStick(int stick, Vec2 value) {
    if (stick >= 0 && stick < 2) sticks_[stick] = cleanStick(value);
  }
  Vec2 controllerStick(int stick) const {
    return stick >= 0 && stick < 2 ? sticks_[stick] : Vec2{};
  }

  // Called by the world at the start of each frame: the changes of state in the queue are
  // applied to the sticks and to `screen`, in order, and the rest are this frame's events.
  void beginFrame(Screen& screen);
  // Whether an event is a change of state (a stick, the screen's size or safe area).
  static bool changesState(const InputEvent& e) {
    return e.type == InputEvent::Type::ControllerStick || e.type == InputEvent::Type::ScreenSize ||
           e.type == InputEvent::Type::SafeArea;
  }
  // A change of state applied to `sticks` and `screen` (anything else changes nothing), as
  // beginFrame applies it: for whoever must know beforehand what the next frame will see.
  static void applyState(const InputEvent& e, Vec2 (&sticks)[2], Screen& screen);
  const std::vector<InputEvent>& events() const { return events_; }
  bool keyDown(const std::string& key) const { return down_.count(key) > 0; }
  bool held(const std::string& key) const { return held_.count(key) > 0; }
  // Where a pointer that is down is now; false when it is up.
  bool pointerAt(int pointer, Vec2* at) const {
    auto it = pointers_.find(pointer);
    if (it == pointers_.end()) return false;
    if (at) *at = it->second;
    return true;
  }
  const std::map<std::string, float>& axes() const { return axes_; }

 private:
  static float clean(float v) { return !std::isnan(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; }
  static Vec2 cleanStick(Vec2 v) { return {clean(v.x), clean(v.y)}; }
  float direct(const std::string& name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
  }
  void push(InputEvent e) { queued_.push_back(std::move(e)); }

  std::map<std::string, float> axes_;
  std::map<std::pair<std::string, std::string>, float> fed_;
  std::vector<InputEvent> queued_, events_;
  std::set<std::string> down_, held_;
  std::map<int, Vec2> pointers_;
  Vec2 sticks_[2]{};
};

// Screen size in pixels and orientation, as the platform reports them, with the safe area
// and the display's density.
//
// The safe area is what a phone's notch, rounded corners or system bars leave free: insets in
// pixels from each edge (on a phone the display cutout; on the desktop a simulated one).
// Controls are laid out inside it; the world is still drawn over the whole screen. Insets are
// never negative, and each pair leaves at least one pixel between them.
//
// The density is pixels per density-independent unit (a dp: 1/160 inch), the platform's figure
// when it gives one; otherwise the screen is taken as a phone whose shorter side is 360 dp.
// It sizes what must read at arm's length (labels over the world); layout does not use it.
class Screen {
 public:
  enum class Orientation { Landscape, Portrait };
  // A phone's shorter side, in dp, when the platform gives no density.
  static constexpr float kAssumedShortSideDp = 360;

  int width() const { return width_; }
  int height() const { return height_; }
  Orientation orientation() const {
    return width_ >= height_ ? Orientation::Landscape : Orientation::Portrait;
  }
  void setSize(int w, int h) {
    width_ = std::max(1, w);
    height_ = std::max(1, h);
    safe_ = held(requested_);
  }

  const SafeArea& safeArea() const { return safe_; }
  void setSafeArea(SafeArea insets) {
    requested_ = insets;
    safe_ = held(insets);
  }

  float density() const {
    if (density_ > 0) return density_;
    return static_cast<float>(std::min(width_, height_)) / kAssumedShortSideDp;
  }
  // 0 (or anything not a positive finite number) goes back to the assumed density.
  void setDensity(float pixelsPerDp) {
    density_ = std::isfinite(pixelsPerDp) && pixelsPerDp > 0 ? pixelsPerDp : 0;
  }

 private:
  // The insets held within the screen: none negative, and at least a pixel left between
  // opposite ones (the later edge gives way).
  SafeArea held(SafeArea a) const {
    auto cut = [](int& first, int& second, int span) {
      first = std::clamp(first, 0, span - 1);
      second = std::clamp(second, 0, span - 1 - first);
    };
    cut(a.left, a.right, width_);
    cut(a.bottom, a.top, height_);
    return a;
  }

  int width_ = 1280, height_ = 720;
  SafeArea requested_{}, safe_{};
  float density_ = 0;
};

inline void Input::applyState(const InputEvent& e, Vec2 (&sticks)[2], Screen& screen) {
  if (e.type == InputEvent::Type::ControllerStick && e.pointer >= 0 && e.pointer < 2)
    sticks[e.pointer] = cleanStick(e.position);
  else if (e.type == InputEvent::Type::ScreenSize)
    screen.setSize(e.width, e.height);
  else if (e.type == InputEvent::Type::SafeArea)
    screen.setSafeArea(e.insets);
}

inline void Input::beginFrame(Screen& screen) {
  events_.clear();
  down_.clear();
  for (InputEvent& e : queued_) {
    if (changesState(e)) {
      applyState(e, sticks_, screen);
      continue;
    }
    if (e.type == InputEvent::Type::KeyDown) {
      down_.insert(e.text);
      held_.insert(e.text);
    } else if (e.type == InputEvent::Type::KeyUp) {
      held_.erase(e.text);
    } else if (e.type == InputEvent::Type::PointerDown) {
      pointers_[e.pointer] = e.position;
    } else if (e.type == InputEvent::Type::PointerMove) {
      // A pointer that is not down (a mouse moving with no button held) is not followed.
      if (auto it = pointers_.find(e.pointer); it != pointers_.end()) it->second = e.position;
    } else if (e.type == InputEvent::Type::PointerUp) {
      pointers_.erase(e.pointer);
    } else if (e.type == InputEvent::Type::Focus && !e.focused) {
      // Keys and pointers let go while the window is away do not reach it.
      held_.clear();
      pointers_.clear();
    }
    events_.push_back(std::move(e));
  }
  queued_.clear();
}

}  // namespace engine
