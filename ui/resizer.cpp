/*
 * Moves the listed objects sideways by the ratio of two aspects. awake fills the record that
 * ResizeGUI places from, so it has to come first; update only repeats the placement on a key
 * press.
 */
#include "ui/resizer.h"

#include <cmath>

#include "engine/api/services.h"
#include "engine/api/widgets.h"

ENGINE_REGISTER(Resizer, engine::Component)

namespace {
engine::Vec3 placeOf(engine::GameObject& o) {
  if (auto* widget = o.getComponent<engine::Widget>()) {
    engine::Vec2 p = widget->screenPosition();
    return {p.x, p.y, o.position().z};
  }
  return o.position();
}

void place(engine::GameObject& o, engine::Vec3 p) {
  if (auto* widget = o.getComponent<engine::Widget>())
    widget->setScreenPosition({p.x, p.y});
  else
    o.setPosition(p);
}
}  // namespace

void Resizer::awake() {
  // One entry for each button, even where the object is gone, keeps both lists matched by index.
  vbtn.assign(btn.size(), engine::Vec3{});
  for (size_t i = 0; i < btn.size(); ++i)
    if (engine::GameObject* o = btn[i].get()) vbtn[i] = placeOf(*o);
  ResizeGUI();
}

void Resizer::update() {
  if (world().input().keyDown("U")) ResizeGUI();
}

void Resizer::ResizeGUI() {
  k = w / h;
  cw = static_cast<float>(world().screen().width());
  ch = static_cast<float>(world().screen().height());
  ck = cw / ch;
  // A design ratio of 0 or no ratio at all would throw the widgets off the screen.
  if (!(k > 0) || !std::isfinite(k)) return;
  // With w 4 and h 3, k is 1.333; on a 1920 by 1080 screen ck is 1.778, so a recorded x of 300
  // becomes 400.
  for (size_t i = 0; i < btn.size() && i < vbtn.size(); ++i)
    if (engine::GameObject* o = btn[i].get()) place(*o, {vbtn[i].x * ck / k, vbtn[i].y, vbtn[i].z});
}
