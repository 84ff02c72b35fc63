// An on-screen stick: a widget whose value (x right, y up, length at most 1) feeds two named
// axes of the virtual input. Laid out like any widget; its base is a disc of `radius` (units of
// its canvas, like its size) at the rectangle's centre and the knob follows the value.
// Its layout (anchors, position, size, radius) may change at any time: presses and the value
// follow the layout of the moment, and a pointer that holds the stick keeps it. `opacity`
// (0..1; outside it the nearer end, NaN counts as 0) multiplies the alpha of every part drawn
// and changes nothing else.
//
// What moves it, in this order:
// - a finger that goes down inside its rectangle owns it until that finger is let go (one
//   pointer per stick; other pointers go on to other widgets at the same time): the value is
//   the finger's offset from the centre over `radius`, cut to length 1. The mouse never takes
//   a stick this way;
// - the mouse pressed anywhere but on a button or an input field (on a stick too), when
//   `aimFromTag` is set: the value is the unit direction from the aimed-from object's place on
//   the screen to the mouse (the first active object with that tag that carries a component of
//   kind `aimFromKind`, any when empty); with no such object the value is 0;
// - otherwise the larger of the held keys (`keysLeft`, `keysRight`, `keysDown`, `keysUp`: key
//   names) and the game controller's stick `controllerStick` (0 left, 1 right, -1 none) past
//   its dead zone `deadZone` (the rest of the travel is stretched to 0..1).
// Released (and while disabled or inactive) the value is exactly 0 and the stick feeds nothing.
#pragma once

#include <string>
#include <vector>

#include "widget.h"

namespace engine {

class Input;

class VirtualStick : public Widget {
  ENGINE_KIND(VirtualStick)
 public:
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  float radius = 80;
  std::vector<std::string> keysLeft, keysRight, keysDown, keysUp;
  int controllerStick = -1;
  float deadZone = 0.2f;
  std::string aimFromTag;
  std::string aimFromKind;
  Color color{1, 1, 1, 0.35f};
  float opacity = 1;

  template <class A>
  void fields(A& a) {
    Widget::fields(a);
    a("horizontalAxis", horizontalAxis);
    a("verticalAxis", verticalAxis);
    a("radius", radius);
    a("keysLeft", keysLeft);
    a("keysRight", keysRight);
    a("keysDown", keysDown);
    a("keysUp", keysUp);
    a("controllerStick", controllerStick);
    a("deadZone", deadZone);
    a("aimFromTag", aimFromTag);
    a("aimFromKind", aimFromKind);
    a("color", color);
    a("opacity", opacity);
  }

  Vec2 value() const { return value_; }
  bool held() const { return pointer_ != kNoPointer; }
  int pointer() const { return pointer_; }
  // The base's centre on the screen, and the knob's.
  Vec2 centre() const;
  Vec2 knob() const { return centre() + value_ * screenRadius(); }
  // The base's radius in pixels on the world's current screen.
  float screenRadius() const { return radius * canvasScale(); }
  // `opacity` held within 0..1.
  float drawnOpacity() const;

  // Called by the input router.
  void grab(int pointer, bool aimFromObject);
  void letGo();
  // Recomputes the value from what holds it and feeds the axes.
  void sample(const Input& input);

  void onEnable() override;
  void onDisable() override;

 private:
  static constexpr int kNoPointer = -1000000;
  Vec2 fromPointer(Vec2 at) const;
  Vec2 fromAimedObject(Vec2 at);
  Vec2 fromKeysAndController(const Input& input) const;
  void feed(Vec2 v);
  std::string source() const;

  Vec2 value_{};
  int pointer_ = kNoPointer;
  bool aimFromObject_ = false;
  Vec2 lastAim_{0, 1};
  std::string fedHorizontal_, fedVertical_;  // what is fed now, to drop it on a rename
};

}  // namespace engine
