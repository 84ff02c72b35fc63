// Routes the frame's queued input to widgets, inside the world's frame (every world has one: it
// runs as the systems' frame start, after the input takes its queue and before the starts and
// fixed steps, so that this frame's controls see it):
// - a finger going down goes to the topmost drawn widget under it that takes presses (see
//   widgetAt): a stick is grabbed, a button is pressed (it clicks when the same pointer is let
//   go over it), an input field takes the typing;
// - the mouse going down presses a button or an input field the same way, and nothing else:
//   anywhere off them (on a stick or a panel too) it grabs the first stick that aims from an
//   object, so the held left button aims and fires from the player and never moves it;
// - a key going down clicks every button whose shortcut it is and that could be clicked when
//   the key went down (a click that shows another button with the same key does not chain);
//   while an input field is typed into, typed text, Backspace and Return go to it and keys
//   click nothing;
// - focus lost lets every pointer go and sends "OnApplicationPause" with 1 to every root object
//   (and everything below it); focus regained sends it with 0;
// - then every enabled stick samples its value and feeds its axes.
#pragma once

#include <map>
#include <vector>

#include "../core/component.h"
#include "../core/world.h"
#include "../math/vec.h"

namespace engine {

class Button;
class InputField;
class VirtualStick;
class Widget;
struct InputEvent;

class InputRouter : public System {
 public:
  explicit InputRouter(World& world) : world_(world) {}
  void beginFrame() override { route(); }
  void route();

  // Sticks take part while enabled on an active object.
  void add(VirtualStick* stick);
  void remove(VirtualStick* stick);
  InputField* typingInto() const { return typing_.get(); }

 private:
  void press(const InputEvent& e);
  void release(const InputEvent& e);
  void shortcut(const std::string& key);
  void text(const InputEvent& e);
  void focus(bool focused);

  World& world_;
  std::map<int, Ref<Button>> pressed_;  // pointer -> the button it went down on
  std::map<int, Ref<VirtualStick>> grabbed_;
  std::vector<Ref<VirtualStick>> sticks_;
  Ref<InputField> typing_;
};

// The widget a press at `point` (pixels, y up) lands on: the topmost drawn screen widget under
// the point, skipping plain layout widgets (kind Widget itself), text labels outside a button,
// images that take no presses and widgets that hang under world objects (drawn at their
// object, not at their rectangle). Null when none.
Widget* widgetAt(World& world, Vec2 point);

// The control the mouse presses at `point`: the topmost widget there other than a stick, when
// it is a button (or inside one) or an input field; null otherwise.
Widget* controlAt(World& world, Vec2 point);

// The input field being typed into (the one a press took last, until Return or a press
// elsewhere); null when none.
InputField* fieldTypedInto(World& world);

}  // namespace engine
