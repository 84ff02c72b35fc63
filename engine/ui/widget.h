// Screen-space widgets. A widget's rectangle is placed inside its parent widget's rectangle (or,
// for a widget with no widget above it, its canvas's safe area or the screen): the anchors are
// fractions of the parent rectangle (0,0 bottom-left, 1,1 top-right), `position` offsets the
// pivot from the anchor point, `size` is added to the anchors' span. The anchor point is the
// point of the anchors' span at the pivot's fraction, so a widget with both anchors together
// sits with its pivot `position` away from them. `position` and `size` are units of the
// widget's canvas (canvas_scaler.h), or pixels for a widget under no canvas.
//
// `fullScreen`: a widget at the top of a canvas that is drawn over the whole screen rather than
// the safe area (a backdrop); what lies below it still lays out inside the safe area.
// `overlap` declares what a widget may overlap on purpose, for the layout check of the screens
// (the engine itself does nothing with it; by default, nothing):
//   "over"  it and what lies below it are drawn over the screen by design (a panel, a dialog, a
//           marker, a lock over a card): they may cover any widget drawn before them outside it;
//   "under" a plate that its later siblings are laid on (a dialog's box under its title and
//           rows): they and what lies below them may cover it.
//
// Drawing order: widgets of a lower `order` draw first; within the same `order` they draw in
// tree order (roots in creation order, parents before children, earlier siblings first). Only
// widgets that are enabled and active in the hierarchy draw.
#pragma once

#include <vector>

#include "../core/component.h"
#include "../math/rect.h"
#include "../math/vec.h"

namespace engine {

class Button;

enum class Overlap { None, Over, Under };
template <>
struct EnumNames<Overlap> {
  static constexpr const char* names_[] = {"none", "over", "under"};
  static constexpr const char* const* names = names_;
  static constexpr int count = 3;
};

class Widget : public Component {
  ENGINE_KIND(Widget)
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position{};
  Vec2 size{100, 30};
  int order = 0;
  bool fullScreen = false;
  Overlap overlap = Overlap::None;

  template <class A>
  void fields(A& a) {
    a("anchorMin", anchorMin);
    a("anchorMax", anchorMax);
    a("pivot", pivot);
    a("position", position);
    a("size", size);
    a("order", order);
    a("fullScreen", fullScreen);
    a("overlap", overlap);
  }
  // The rectangle in pixels on a screen of the given size (with the world's safe area insets).
  Rect screenRect(float screenWidth, float screenHeight) const;
  // The rectangle in pixels on the world's current screen.
  Rect screenRect() const;
  // The pivot's point on the world's current screen, in pixels; setting it moves `position`
  // so that the pivot lands there (anchors and size stay).
  Vec2 screenPosition() const;
  void setScreenPosition(Vec2 point);
  // Pixels per unit of `position` and `size` on the world's current screen: the canvas's
  // scale, 1 under no canvas.
  float canvasScale() const;
};

// Every drawn widget in drawing order (see above).
std::vector<Widget*> widgetsInDrawOrder(World& world);

// The button that a press at `point` (pixels, y up) reaches: the press lands on the widget that
// widgetAt (input_router.h) gives, and goes to the nearest button on that widget's object or
// above it. Null when it lands on nothing, on a widget outside any button, or on a button that
// is not clickable.
Button* buttonAt(World& world, Vec2 point);

// Whether a widget hangs under a world object (a combatant's health bar) rather than under the
// screen: some object at or above it carries a collider, a body or a world renderer. Such a
// widget is drawn at its object's place and takes no presses.
bool isWorldAttached(const Widget& widget);

}  // namespace engine
