// The screen's safe area, and the layout dump: where every drawn widget is, in pixels.
#include <cmath>

#include "app/driver/driver.h"
#include "app/driver/scenario_error.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/render/draw_list.h"
#include "engine/render/view.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"

namespace driver {

namespace {

// Hundredths of a pixel are plenty, and keep the dump readable.
double pixels(float v) { return std::isfinite(v) ? std::round(v * 100.0) / 100.0 : 0.0; }

void safeArea(Driver& d, const Json& v) {
  if (!v.is_array() || v.size() != 4)
    throw ScenarioError("safe_area: expected [left, top, right, bottom] in pixels");
  auto inset = [&](size_t i, const char* what) {
    return static_cast<int>(integerArg(v[i], std::string("safe_area ") + what, 0, 100000));
  };
  d.world().screen().setSafeArea(
      {inset(0, "left"), inset(1, "top"), inset(2, "right"), inset(3, "bottom")});
}

// The highest widget of the unbroken run of widgets at and above `w`: a widget that hangs
// under a world object is drawn where that one's object is.
const engine::Widget& topWidget(const engine::Widget& w) {
  const engine::Widget* top = &w;
  for (engine::GameObject* p = w.gameObject().parentObject(); p; p = p->parentObject()) {
    auto* above = p->getComponent<engine::Widget>();
    if (!above) break;
    top = above;
  }
  return *top;
}

Json entry(engine::Widget& w, engine::Rect r, bool overWorld) {
  Json e = {{"path", w.gameObject().path()},
            {"kind", w.kind().name()},
            {"rect", {pixels(r.x), pixels(r.y), pixels(r.width), pixels(r.height)}}};
  if (auto* t = dynamic_cast<engine::Text*>(&w)) {
    e["text"] = engine::drawnText(t->text);
    e["font"] = engine::drawnFontSize(t->screenFontSize());
    e["alpha"] = t->color.a;
  } else if (auto* f = dynamic_cast<engine::InputField*>(&w)) {
    e["text"] = engine::drawnText(f->text);
  } else if (auto* i = dynamic_cast<engine::Image*>(&w)) {
    e["fill"] = i->fillAmount();
    e["alpha"] = i->color.a;
  } else if (auto* b = dynamic_cast<engine::Button*>(&w)) {
    e["alpha"] = b->color.a;
  }
  if (w.fullScreen) e["fullScreen"] = true;
  if (w.overlap == engine::Overlap::Over) e["overlap"] = "over";
  if (w.overlap == engine::Overlap::Under) e["overlap"] = "under";
  if (overWorld) e["world"] = true;
  return e;
}

// In drawing order: the widgets over the world first, then the screen's.
Json layout(Driver& d) {
  engine::World& world = d.world();
  const std::vector<engine::Widget*> widgets = engine::widgetsInDrawOrder(world);
  const engine::View view = engine::View::of(world);
  Json list = Json::array();
  for (engine::Widget* w : widgets) {
    if (!engine::isWorldAttached(*w)) continue;
    const engine::Widget& top = topWidget(*w);
    const engine::Vec2 offset =
        view.worldToScreen(top.gameObject().position()) - top.screenPosition();
    engine::Rect r = w->screenRect();
    r.x += offset.x;
    r.y += offset.y;
    list.push_back(entry(*w, r, true));
  }
  for (engine::Widget* w : widgets)
    if (!engine::isWorldAttached(*w)) list.push_back(entry(*w, w->screenRect(), false));
  return list;
}

}  // namespace

void addScreenCommands(Driver& d) {
  d.addCommand("safe_area", [](Driver& d, const Json& v, const Json&) { safeArea(d, v); });
  d.addDump("layout", layout);
}

}  // namespace driver
