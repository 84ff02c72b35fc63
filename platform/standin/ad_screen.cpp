/*
 * Puts a panel with a title, a countdown and buttons above the scene, and takes it down once.
 * `open` builds the objects, `update` runs `secondsLeft` down and has `refresh` show it, and the
 * buttons and the timeout all end in `close`, which reports through `onClose` and destroys the
 * root. `refresh` finds its widgets by name, so the names given in `open` must match.
 */
#include "platform/standin/ad_screen.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace standin {

ENGINE_REGISTER(AdScreen, engine::Component)

namespace {
constexpr int kOrder = 1000;  // above every scene widget

// The text is left for the caller to set: "Title" gets it at once, "Countdown" from `refresh`.
engine::Text* label(engine::World& w, engine::ObjectRef parent, const char* name, engine::Vec2 pos,
                    engine::Vec2 size, int fontSize) {
  engine::ObjectRef o = w.create(name, parent);
  auto* t = o->addComponent<engine::Text>();
  t->position = pos;
  t->size = size;
  t->fontSize = fontSize;
  t->align = engine::TextAlign::Center;
  t->order = kOrder + 2;
  return t;
}

engine::Button* button(engine::World& w, engine::ObjectRef parent, const char* name,
                       const char* caption, engine::Vec2 pos, engine::Color color) {
  engine::ObjectRef o = w.create(name, parent);
  auto* b = o->addComponent<engine::Button>();
  b->position = pos;
  b->size = {200, 56};
  b->color = color;
  b->order = kOrder + 1;
  engine::Text* text = label(w, o, "Caption", {0, 0}, {200, 56}, 24);
  text->text = caption;
  text->valign = engine::VerticalAlign::Middle;
  return b;
}
}  // namespace

AdScreen* AdScreen::open(engine::World& w, const std::string& title, float seconds, bool rewarded) {
  engine::ObjectRef root = w.create("HostAdScreen");
  // A scene change must not take the screen away before `onClose` has answered.
  w.dontDestroyOnLoad(root);
  // Laid out on the game's reference canvas, over the whole screen, its controls in the safe
  // area.
  root->addComponent<engine::CanvasScaler>();
  auto* panel = root->addComponent<engine::Image>();
  panel->anchorMin = {0, 0};
  panel->anchorMax = {1, 1};
  panel->size = {0, 0};
  panel->fullScreen = true;
  panel->overlap = engine::Overlap::Over;
  panel->color = {0.08f, 0.1f, 0.16f, 0.96f};
  panel->order = kOrder;
  auto* screen = root->addComponent<AdScreen>();
  screen->title = title;
  screen->secondsLeft = seconds;
  screen->rewarded = rewarded;
  label(w, root, "Title", {0, 80}, {900, 60}, 40)->text = title;
  label(w, root, "Countdown", {0, 0}, {900, 40}, 26);
  // The listeners keep this reference and look the component up at each press, so a press that
  // finds none does nothing.
  engine::ObjectRef self = root;
  if (rewarded) {
    button(w, root, "Skip", "Skip", {-130, -100}, {0.55f, 0.25f, 0.2f, 1})
        ->addListener(root, [self] {
          if (auto* s = self->getComponent<AdScreen>()) s->close(false);
        });
  }
  // Beside "Skip" the two sit at -130 and 130, 60 apart at 200 wide; alone, "Close" is centred.
  engine::Button* close =
      button(w, root, "Close", "Close", {rewarded ? 130.0f : 0.0f, -100}, {0.2f, 0.55f, 0.3f, 1});
  close->interactable = !rewarded;
  close->addListener(root, [self] {
    if (auto* s = self->getComponent<AdScreen>()) s->close(s->secondsLeft <= 0);
  });
  // Needs "Countdown" and "Close" to exist already; it sets the first countdown text before any
  // `update`.
  screen->refresh();
  return screen;
}

void AdScreen::refresh() {
  engine::ObjectRef countdown = gameObject().find("Countdown");
  if (auto* t = countdown ? countdown->getComponent<engine::Text>() : nullptr) {
    // Rounded up, so 2.1 s left shows 3 and 0 appears only when time has run out; a last step to
    // -0.01 is held at 0.
    int left = static_cast<int>(std::ceil(std::max(0.0f, secondsLeft)));
    t->text = rewarded ? (left > 0 ? "video ends in " + std::to_string(left) + " s"
                                   : "video watched: Close for the reward")
                       : "closes in " + std::to_string(left) + " s";
  }
  engine::ObjectRef close = gameObject().find("Close");
  if (auto* b = close ? close->getComponent<engine::Button>() : nullptr)
    b->interactable = !rewarded || secondsLeft <= 0;
}

void AdScreen::update() {
  secondsLeft -= world().time().unscaledDeltaTime;
  refresh();
  // A rewarded screen stays at zero until a button is pressed.
  if (!rewarded && secondsLeft <= 0) close(false);
}

void AdScreen::close(bool watched) {
  // Set before the callback, so a second press, a later `update` or a call from within `onClose`
  // cannot report twice.
  if (closed_) return;
  closed_ = true;
  if (onClose) onClose(watched);
  world().destroy(object());
}

}  // namespace standin
