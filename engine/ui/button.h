// A button: a click runs its bindings in order, only while the button is enabled, interactable
// and active in the hierarchy.
#pragma once

#include <vector>

#include "engine/core/assets.h"
#include "engine/ui/binding.h"
#include "engine/ui/widget.h"

namespace engine {

class Button : public Widget {
  ENGINE_KIND(Button)
 public:
  std::vector<Binding> onClick;
  bool interactable = true;
  Sprite sprite;
  Color color = Color::white();
  template <class A>
  void fields(A& a) {
    Widget::fields(a);
    a("onClick", onClick);
    a("interactable", interactable);
    a("sprite", sprite);
    a("color", color);
  }
  bool clickable() const { return interactable && isActiveAndEnabled(); }
  // False when the button is not clickable.
  bool click();
};

}  // namespace engine
