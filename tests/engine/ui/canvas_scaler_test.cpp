// The reference canvas: widgets below a CanvasScaler are laid out in units of a 1280 x 720
// canvas scaled by the screen's shorter side, inside the safe area; their rectangles, presses
// and drawing stay in screen pixels.
#include "engine/ui/canvas_scaler.h"

#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/render/sprite_catalogue.h"
#include "engine/ui/text.h"
#include "engine/ui/virtual_stick.h"
#include "engine/ui/widget_drawing.h"
#include "support/test_world.h"

using namespace engine;

namespace {

struct CanvasTest : ::testing::Test {
  TestWorld t;
  World& w = t.world;
  ObjectRef canvas = w.create("Canvas");
  CanvasTest() { canvas->addComponent<CanvasScaler>(); }

  template <class W = Widget>
  W* widget(ObjectRef parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position,
            Vec2 size) {
    auto* widget = w.create("w", parent)->addComponent<W>();
    widget->anchorMin = anchorMin;
    widget->anchorMax = anchorMax;
    widget->pivot = pivot;
    widget->position = position;
    widget->size = size;
    return widget;
  }
  Widget* stretched(ObjectRef parent) {
    return widget(parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  }
  std::vector<DrawCommand> drawn(const Widget* of) {
    std::vector<DrawCommand> out;
    for (DrawCommand& c : buildDrawList(w, SpriteCatalogue::parse(R"({"sprites": {}})")).commands)
      if (c.source == of->object()) out.push_back(c);
    return out;
  }
};

void expectRect(const Rect& r, const Rect& e) {
  EXPECT_NEAR(r.x, e.x, 1e-3f);
  EXPECT_NEAR(r.y, e.y, 1e-3f);
  EXPECT_NEAR(r.width, e.width, 1e-3f);
  EXPECT_NEAR(r.height, e.height, 1e-3f);
}

TEST_F(CanvasTest, AUnitIsTheShorterSideOverTheReferencesAndTheCanvasFollowsTheShape) {
  struct Case {
    int width, height;
    float scale, canvasWidth, canvasHeight;
  } cases[] = {
      {1280, 720, 1, 1280, 720},
      {854, 480, 2.0f / 3, 1281, 720},
      {2400, 1080, 1.5f, 1600, 720},
      {2048, 1536, 1536.0f / 720, 960, 720},
      {1280, 800, 800.0f / 720, 1152, 720},
      {720, 1280, 1, 720, 1280},  // portrait
  };
  Widget* whole = stretched(canvas);
  // The leaderboard's corner: 10 units in from the top right, 260 x 240 units.
  Widget* corner = widget(canvas, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {260, 240});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    w.screen().setSize(c.width, c.height);
    const float s = c.scale;
    EXPECT_NEAR(whole->canvasScale(), s, 1e-5f);
    const Rect r = whole->screenRect();
    EXPECT_NEAR(r.width / s, c.canvasWidth, 0.01f);
    EXPECT_NEAR(r.height / s, c.canvasHeight, 0.01f);
    expectRect(corner->screenRect(), {c.width - 270 * s, c.height - 250 * s, 260 * s, 240 * s});
  }
}

TEST_F(CanvasTest, At1280x720ACanvasLaysOutExactlyAsPixelsDid) {
  w.screen().setSize(1280, 720);
  ObjectRef plain = w.create("NoCanvas");
  const Vec2 a{0.25f, 1}, b{0.75f, 1}, p{0.5f, 1}, at{12, -30}, size{-40, 90};
  Widget* scaled = widget(widget(canvas, a, b, p, at, size)->object(), {0, 0}, {1, 0}, {0, 0},
                          {5, 5}, {-10, 20});
  Widget* pixels =
      widget(widget(plain, a, b, p, at, size)->object(), {0, 0}, {1, 0}, {0, 0}, {5, 5}, {-10, 20});
  EXPECT_EQ(scaled->screenRect(), pixels->screenRect());
  // Under no canvas nothing scales at another size either.
  w.screen().setSize(2048, 1536);
  EXPECT_FLOAT_EQ(pixels->canvasScale(), 1);
  expectRect(widget(plain, {0, 0}, {0, 0}, {0, 0}, {10, 10}, {100, 50})->screenRect(),
             {10, 10, 100, 50});
}

TEST_F(CanvasTest, RootWidgetsStayInsideTheSafeAreaWhileABackdropCoversTheScreen) {
  w.screen().setSize(2400, 1080);  // 1.5 pixels a unit
  w.screen().setSafeArea({120, 0, 40, 30});
  const Rect safe{120, 30, 2240, 1050};
  Widget* topLeft = widget(canvas, {0, 1}, {0, 1}, {0, 1}, {10, -10}, {80, 80});
  Widget* bottomRight = widget(canvas, {1, 0}, {1, 0}, {1, 0}, {}, {100, 100});
  expectRect(topLeft->screenRect(), {135, 945, 120, 120});
  expectRect(bottomRight->screenRect(), {2210, 30, 150, 150});
  expectRect(stretched(canvas)->screenRect(), safe);

  // A dimming backdrop over the whole screen; its controls lay out in the safe part of it.
  Widget* backdrop = stretched(canvas);
  backdrop->fullScreen = true;
  expectRect(backdrop->screenRect(), {0, 0, 2400, 1080});
  expectRect(stretched(backdrop->object())->screenRect(), safe);
  Widget* button = widget(backdrop->object(), {0, 0}, {0, 0}, {0, 0}, {}, {100, 40});
  expectRect(button->screenRect(), {120, 30, 150, 60});
  // Below a widget, the flag means nothing: the parent's rectangle holds it.
  Widget* inner = stretched(topLeft->object());
  inner->fullScreen = true;
  expectRect(inner->screenRect(), topLeft->screenRect());
  // Insets mean nothing to widgets under no canvas.
  expectRect(stretched(w.create("NoCanvas"))->screenRect(), {0, 0, 2400, 1080});
}

TEST_F(CanvasTest, ScreenPositionsStayInPixels) {
  w.screen().setSize(854, 480);  // 2/3 of a pixel a unit
  Widget* centred = widget(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {90, 30});
  EXPECT_EQ(centred->screenPosition(), (Vec2{427, 240}));
  centred->setScreenPosition({527, 200});
  EXPECT_NEAR(centred->screenPosition().x, 527, 1e-3f);
  EXPECT_NEAR(centred->screenPosition().y, 200, 1e-3f);
  EXPECT_NEAR(centred->position.x, 150, 1e-3f);  // 100 pixels are 150 units
  EXPECT_NEAR(centred->position.y, -60, 1e-3f);
  EXPECT_EQ(centred->size, (Vec2{90, 30}));
}

TEST_F(CanvasTest, FontsAndSticksAreDrawnAndPressedAtTheCanvasScale) {
  w.screen().setSize(2048, 1536);  // 2.1333 pixels a unit
  const float s = 1536.0f / 720;
  auto* caption = widget<Text>(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {160, 50});
  caption->text = "是";
  caption->fontSize = 22;
  caption->valign = VerticalAlign::Middle;
  std::vector<DrawCommand> text = drawn(caption);
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0].fontSize, 47);  // 22 units are 46.9 pixels
  EXPECT_EQ(text[0].valign, VerticalAlign::Middle);
  expectRect(text[0].box, {1024 - 80 * s, 768 - 25 * s, 160 * s, 50 * s});

  auto* stick = widget<VirtualStick>(canvas, {0, 0}, {0, 0}, {0.5f, 0.5f}, {190, 180}, {280, 280});
  stick->radius = 100;
  const Vec2 centre{190 * s, 180 * s};
  std::vector<DrawCommand> parts = drawn(stick);
  ASSERT_EQ(parts.size(), 3u);  // base, rim, knob
  EXPECT_NEAR(parts[0].radius, 100 * s, 1e-3f);
  // Half the drawn radius to the right is half the travel.
  w.input().pointerDown(1, centre + Vec2{50 * s, 0}, InputEvent::Device::Touch);
  t.frames(1);
  EXPECT_NEAR(stick->value().x, 0.5f, 1e-4f);
  EXPECT_NEAR(stick->knob().x, centre.x + 50 * s, 1e-3f);
}

}  // namespace
