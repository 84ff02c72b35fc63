// A button: a click runs its bindings in order, then the listeners added in code, only while the
// button is enabled, interactable and active in the hierarchy. A press on it clicks it when
// the pointer is let go over it; its shortcut `key` (a key name such as "Space", "Q"; empty:
// none) clicks it when the key goes down.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "../core/assets.h"
#include "binding.h"
#include "widget.h"

namespace engine {

class Button : public Widget {
  ENGINE_KIND(Button)
 public:
  std::vector<Binding> onClick;
  bool interactable = true;
  Sprite sprite;
  Color color = Color::white();
  std::string key;
  template <class A>
  void fields(A& a) {
    Widget::fields(a);
    a("onClick", onClick);
    a("interactable", interactable);
    a("sprite", sprite);
    a("color", color);
    a("key", key);
  }
  bool clickable() const { return interactable && isActiveAndEnabled(); }
  // False when the button is not clickable.
  bool click();

  // A listener added in code runs on every click for as long as `owner` exists; it is not
  // scene data, so copies of the button do not carry it.
  void addListener(ObjectRef owner, std::function<void()> call);
  void removeListeners(ObjectRef owner);
  size_t listenerCount() const { return listeners_.size(); }

 private:
  struct Listener {
    ObjectRef owner;
    std::function<void()> call;
  };
  std::vector<Listener> listeners_;
};

}  // namespace engine
