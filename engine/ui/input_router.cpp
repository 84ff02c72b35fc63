/*
 * Turns the frame's queued input events into stick grabs, button clicks, typing and pause
 * messages. Events are handled in queue order against three records: the button a pointer went
 * down on, the stick it holds and the field being typed into. Sticks are sampled after the last
 * event, so a grab or release of this frame already shows in their axes. The records are Refs,
 * tested before use because a widget may be gone by then.
 */
#include "engine/ui/input_router.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/utf8.h"
#include "engine/core/world_internals.h"
#include "engine/core/world_systems.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/virtual_stick.h"
#include "engine/ui/widget.h"

namespace engine {

ENGINE_WORLD_SYSTEM(InputRouter)

namespace {

// The nearest button on the widget's object or above it.
Button* buttonOf(Widget& w) {
  for (GameObject* o = &w.gameObject(); o; o = o->parentObject())
    if (auto* b = o->getComponent<Button>()) return b;
  return nullptr;
}

// The topmost widget that takes presses at the point, sticks left out when asked.
Widget* topWidgetAt(World& world, Vec2 point, bool sticks) {
  std::vector<Widget*> drawn = widgetsInDrawOrder(world);
  // Walks the draw order backwards, so the widget drawn last, on top, is met first.
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
    Widget* w = *it;
    if (&w->kind() == &Widget::staticKind() || isWorldAttached(*w)) continue;
    if (!w->screenRect().contains(point)) continue;
    if (dynamic_cast<Text*>(w) && !buttonOf(*w)) continue;
    if (auto* image = dynamic_cast<Image*>(w); image && !image->takesPresses) continue;
    if (!sticks && dynamic_cast<VirtualStick*>(w)) continue;
    return w;
  }
  return nullptr;
}

}  // namespace

Widget* widgetAt(World& world, Vec2 point) { return topWidgetAt(world, point, true); }

Widget* controlAt(World& world, Vec2 point) {
  Widget* w = topWidgetAt(world, point, false);
  // A panel on top that belongs to no button gives null here: it hides the controls beneath it
  // from the mouse instead of letting the press through.
  return w && (buttonOf(*w) || dynamic_cast<InputField*>(w)) ? w : nullptr;
}

InputField* fieldTypedInto(World& world) {
  const InputRouter* router = WorldInternals::findSystem<InputRouter>(world);
  return router ? router->typingInto() : nullptr;
}

void InputRouter::add(VirtualStick* stick) {
  // A stick is listed once, however often it is added, so that route() samples it once.
  if (std::find(sticks_.begin(), sticks_.end(), Ref<VirtualStick>(stick)) == sticks_.end())
    sticks_.emplace_back(stick);
}

void InputRouter::remove(VirtualStick* stick) {
  // Entries whose stick is gone are swept out too. A pointer that held this stick is forgotten
  // with it, so its later release finds no stick to let go.
  std::erase_if(sticks_, [&](const Ref<VirtualStick>& s) { return !s || s.get() == stick; });
  std::erase_if(grabbed_, [&](const auto& g) { return !g.second || g.second.get() == stick; });
}

void InputRouter::route() {
  // Copied: a click may load a scene or add widgets; events stay valid until the next frame.
  const std::vector<InputEvent> events = world_.input().events();
  for (const InputEvent& e : events) {
    switch (e.type) {
      case InputEvent::Type::PointerDown:
        press(e);
        break;
      case InputEvent::Type::PointerUp:
        release(e);
        break;
      case InputEvent::Type::KeyDown:
        // While a field is typed into, keys are typing, not shortcuts.
        if (typing_ && typing_->isActiveAndEnabled()) {
          // text() takes any key event other than Backspace as the end of the edit, so only these
          // two keys may reach it.
          if (e.text == "Backspace" || e.text == "Return") text(e);
          break;
        }
        shortcut(e.text);
        break;
      case InputEvent::Type::Text:
        text(e);
        break;
      case InputEvent::Type::Focus:
        focus(e.focused);
        break;
      default:
        break;
    }
  }
  // Sticks may be removed by a click above; a removed one has already dropped out.
  std::erase_if(sticks_, [](const Ref<VirtualStick>& s) { return !s; });
  std::vector<Ref<VirtualStick>> sticks = sticks_;
  for (const Ref<VirtualStick>& s : sticks)
    if (s && s->isActiveAndEnabled()) s->sample(world_.input());
}

void InputRouter::press(const InputEvent& e) {
  release(e);  // a pointer that goes down twice lets go of what it held
  const bool mouse = e.device == InputEvent::Device::Mouse;
  Widget* w = mouse ? controlAt(world_, e.position) : widgetAt(world_, e.position);
  if (auto* stick = dynamic_cast<VirtualStick*>(w)) {
    if (stick->held()) return;  // one pointer per stick
    stick->grab(e.pointer, false);
    grabbed_[e.pointer] = stick;
    return;
  }
  if (auto* field = dynamic_cast<InputField*>(w)) {
    // Pressing the field already being typed into keeps its edit open; pressing another one ends
    // the first edit before the typing moves over.
    if (typing_ && typing_.get() != field) typing_->endEdit();
    typing_ = field;
    return;
  }
  if (typing_) {
    typing_->endEdit();
    typing_.reset();
  }
  // For the mouse, controlAt gave null on a panel or a stick, so such a press goes on to the
  // aiming grab below. A finger on a panel stops here.
  if (w) {
    if (Button* b = buttonOf(*w)) pressed_[e.pointer] = b;
    return;
  }
  if (!mouse) return;
  for (const Ref<VirtualStick>& s : sticks_)
    if (s && s->isActiveAndEnabled() && !s->aimFromTag.empty() && !s->held()) {
      s->grab(e.pointer, true);
      grabbed_[e.pointer] = s;
      return;
    }
}

void InputRouter::release(const InputEvent& e) {
  if (auto it = grabbed_.find(e.pointer); it != grabbed_.end()) {
    // The stick keeps its own pointer id, and only a match lets it go, so an outdated entry cannot
    // free a stick that another pointer holds.
    if (it->second && it->second->pointer() == e.pointer) it->second->letGo();
    grabbed_.erase(it);
  }
  if (auto it = pressed_.find(e.pointer); it != pressed_.end()) {
    // The entry is erased before click() runs, since the click's bindings may cause further
    // changes; this copy of the Ref outlives it.
    Ref<Button> b = it->second;
    pressed_.erase(it);
    // press() also calls this with its PointerDown event: the earlier press is then forgotten
    // without a click.
    if (e.type != InputEvent::Type::PointerUp || !b) return;
    Widget* over = e.device == InputEvent::Device::Mouse ? controlAt(world_, e.position)
                                                         : widgetAt(world_, e.position);
    // Letting go over a label or image inside the same button still clicks it, as buttonOf climbs
    // the parents.
    if (over && buttonOf(*over) == b.get()) b->click();
  }
}

void InputRouter::shortcut(const std::string& key) {
  if (key.empty()) return;
  std::vector<Ref<Button>> hits;
  for (Button* b : world_.findObjectsOfType<Button>())
    if (b->key == key && b->clickable()) hits.emplace_back(b);
  // click() checks clickable() again, so a button that an earlier hit has disabled stays silent.
  for (const Ref<Button>& b : hits)
    if (b) b->click();
}

void InputRouter::text(const InputEvent& e) {
  InputField* f = typing_.get();
  // A field disabled or removed during typing is dropped without running onEndEdit.
  if (!f || !f->isActiveAndEnabled()) {
    typing_.reset();
    return;
  }
  if (e.type == InputEvent::Type::Text) {
    f->setText(f->text + e.text);
  } else if (e.text == "Backspace") {
    // A backspace takes the last character as a reader sees it: a letter with its accents, a
    // whole emoji sequence.
    f->setText(withoutLastCluster(f->text));
  } else {
    // Cleared before endEdit(), so a binding that asks fieldTypedInto already gets null.
    typing_.reset();
    f->endEdit();
  }
}

void InputRouter::focus(bool focused) {
  // Forgetting the pressed buttons means that a pointer let go after the loss clicks nothing. The
  // field being typed into is kept.
  if (!focused) {
    for (auto& [pointer, stick] : grabbed_)
      if (stick) stick->letGo();
    grabbed_.clear();
    pressed_.clear();
  }
  const int32_t paused = focused ? 0 : 1;
  for (const ObjectRef& root : world_.roots())
    if (GameObject* r = root.get()) r->broadcastMessage("OnApplicationPause", Arg{paused});
}

}  // namespace engine
