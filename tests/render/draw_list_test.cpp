#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include "engine/core/world_internals.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/services/input.h"
#include "engine/services/log.h"
#include "engine/ui/camera.h"
#include "engine/ui/health_bar.h"
#include "engine/ui/image.h"
#include "engine/ui/world_renderers.h"
#include "support/test_world.h"

using namespace engine;

namespace {

// A 200 x 100 screen under a camera at (10, 5) on the floor that sees 10 units up from the
// centre: 5 pixels per unit, world (10, 5) at pixel (100, 50).
struct DrawListTest : ::testing::Test {
  TestWorld t;
  World& w = t.world;
  // At 5 pixels per unit a box is 10 x 5 pixels and a gun 20 x 5, held at its left edge; the floor
  // image repeats every 4 units, or 20 pixels.
  SpriteCatalogue catalogue = SpriteCatalogue::parse(R"({"sprites": {
      "box": {"size": [2, 1]},
      "gun": {"size": [4, 1], "pivot": [0, 0.5]},
      "floor": {"tile": 4}}})");

  // The camera is pitched by 90 to look straight down, so its height of 50 does not enter the
  // sums. Half the screen's height shows 10 units: 50 / 10 = 5 pixels per unit, on which the
  // expected numbers below rest.
  DrawListTest() {
    w.screen().setSize(200, 100);
    ObjectRef cam = w.create("Main Camera");
    cam->setTag("MainCamera");
    cam->setPosition({10, 50, 5});
    cam->setEulerAngles({90, 0, 0});
    cam->addComponent<Camera>()->orthographicSize = 10;
  }

  // Adds an object with one sprite. The component returned belongs to the object, so the pointer
  // must not be used once that object is destroyed.
  SpriteRenderer* sprite(const std::string& name, const std::string& image, Vec3 at,
                         ObjectRef parent = {}) {
    ObjectRef o = w.create(name, parent);
    o->setPosition(at);
    auto* sr = o->addComponent<SpriteRenderer>();
    sr->sprite.name = image;
    return sr;
  }

  // Builds a new list at each call, so it shows the world as it is now. Commands keep their
  // drawing order and are copied out, because the list is gone when the loop ends. Names are
  // compared, so objects sharing a name would be mixed together.
  std::vector<DrawCommand> of(const std::string& name) {
    std::vector<DrawCommand> out;
    for (DrawCommand& c : buildDrawList(w, catalogue).commands)
      if (c.source && c.source->name() == name) out.push_back(c);
    return out;
  }
  // For an object expected to give a single command. With none, the failure is recorded and a
  // default command returned, so the caller's checks go on without reading an empty list.
  DrawCommand one(const std::string& name) {
    auto list = of(name);
    EXPECT_EQ(list.size(), 1u) << name;
    return list.empty() ? DrawCommand{} : list.front();
  }
};

void expectNear(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST_F(DrawListTest, SpritesLandWhereTheCameraSeesThemTurnedAndSizedByTheirObject) {
  struct Case {
    const char* name;
    const char* image;
    Vec3 position, euler, scale;
    Vec2 centre, size;
    float angle;
    bool mirrored;
  };
  // World x -> screen x, world z -> screen up; the catalogue size times the x and y scale.
  const Case cases[] = {
      {"plain", "box", {12, 3, 9}, {0, 0, 0}, {1, 1, 1}, {110, 70}, {10, 5}, 0, false},
      {"unknown image", "nothing", {10, 0, 5}, {0, 0, 0}, {1, 1, 1}, {100, 50}, {5, 5}, 0, false},
      {"scaled", "box", {0, 0, 0}, {0, 0, 0}, {3, 2, 7}, {50, 25}, {30, 10}, 0, false},
      // A yaw of 90 turns the image's x axis from +x to -z: screen down.
      {"yaw", "box", {10, 0, 5}, {0, 90, 0}, {1, 1, 1}, {100, 50}, {10, 5}, -90, false},
      // Flat on the floor by a pitch of 90, as pickups lie: the same as upright.
      {"flat", "box", {10, 0, 5}, {90, 0, 0}, {1, 1, 1}, {100, 50}, {10, 5}, 0, false},
      // Rolled over by 180 about x the image shows mirrored top to bottom.
      {"rolled", "box", {10, 0, 5}, {180, 0, 0}, {1, 1, 1}, {100, 50}, {10, 5}, 0, true},
      // Pivot at the left edge: the image reaches forward from its object.
      {"pivot", "gun", {10, 0, 5}, {0, 0, 0}, {1, 1, 1}, {110, 50}, {20, 5}, 0, false},
      {"pivot turned", "gun", {10, 0, 5}, {0, -90, 0}, {1, 1, 1}, {100, 60}, {20, 5}, 90, false},
  };
  // Worked through for "plain": x is 100 + (12 - 10) * 5 = 110, y is 50 + (9 - 5) * 5 = 70, and
  // the height of 3 plays no part. "scaled" measures 2 * 3 * 5 = 30 by 1 * 2 * 5 = 10, its z scale
  // of 7 unused. "pivot" has its centre half a length, 10 pixels, to the right of its object;
  // turned by -90 the same 10 pixels point up.
  for (const Case& c : cases) {
    SpriteRenderer* sr = sprite(c.name, c.image, c.position);
    sr->gameObject().setEulerAngles(c.euler);
    sr->gameObject().setLocalScale(c.scale);
    sr->color = {0.5f, 1, 0.25f, 1};
    DrawCommand d = one(c.name);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(d.kind, DrawCommand::Kind::Quad);
    EXPECT_EQ(d.layer, DrawLayer::World);
    EXPECT_EQ(d.image, c.image);
    EXPECT_EQ(d.color, sr->color);
    expectNear(d.centre, c.centre);
    expectNear(d.size, c.size);
    EXPECT_NEAR(d.angle, c.angle, 1e-3f);
    EXPECT_EQ(d.mirrored, c.mirrored);
    // Clears the case's sprite away before the next one is added; `sr` must not be used after
    // this.
    w.destroy(sr->object());
    t.frames(1);
  }
}

TEST_F(DrawListTest, ChildSpritesFollowTheirParentsPlacementAndScale) {
  SpriteRenderer* body = sprite("body", "box", {10, 0, 5});
  body->gameObject().setLocalScale({2, 2, 2});
  body->gameObject().setEulerAngles({0, 90, 0});
  sprite("face", "box", {0, 0, 0}, body->object())->gameObject().setLocalPosition({1, 0, 0});
  DrawCommand face = one("face");
  // Local x of a parent turned by 90 is world -z, twice as long: 2 units below the parent.
  expectNear(face.centre, {100, 40});
  // The parent's scale doubles the size as well as the distance: 2 * 2 * 5 = 20 by 1 * 2 * 5 = 10.
  expectNear(face.size, {20, 10});
  EXPECT_NEAR(face.angle, -90, 1e-3f);
}

// "top" is created first but has the highest order, so it is drawn last; "first" and "second"
// share an order and keep the order of their creation. "far" would be at pixel 100 + 490 * 5 =
// 2550 on a screen 200 wide. An inactive object, a disabled renderer and an empty image name leave
// no command either.
TEST_F(DrawListTest, WorldDrawsByRendererOrderThenTreeOrderAndLeavesOutWhatIsOffScreen) {
  sprite("top", "box", {10, 0, 5})->order = 5;
  sprite("first", "box", {10, 0, 5});
  sprite("second", "box", {10, 0, 5});
  sprite("far", "box", {500, 0, 5});
  sprite("hidden", "box", {10, 0, 5})->gameObject().setActive(false);
  sprite("off", "box", {10, 0, 5})->setEnabled(false);
  sprite("no image", "", {10, 0, 5});
  ObjectRef fon = w.create("fon");
  fon->setPosition({10, 0, 5});
  fon->setLocalScale({40, 1, 20});
  auto* mr = fon->addComponent<MeshRenderer>();
  mr->material.mainTexture.name = "floor";

  std::vector<std::string> names;
  for (const DrawCommand& c : buildDrawList(w, catalogue).commands)
    names.push_back(c.source->name());
  // The floor comes first although it was created last, so it lies under the sprites.
  EXPECT_EQ(names, (std::vector<std::string>{"fon", "first", "second", "top"}));

  DrawCommand floor = one("fon");
  expectNear(floor.centre, {100, 50});
  expectNear(floor.size, {200, 100});  // x and z scale: a unit plane on the floor
  EXPECT_FLOAT_EQ(floor.tile, 20);     // every 4 units
  EXPECT_EQ(floor.image, "floor");
}

// What is drawn for objects that have no sprite: a circle with a facing line for a player, a quad
// for a drop, and a circle for a body such as a bullet.
TEST_F(DrawListTest, ObjectsWithoutArtGetStandIns) {
  ObjectRef bot = w.create("bot");
  bot->setTag("Player");
  bot->setPosition({12, 3, 5});
  bot->setEulerAngles({0, 90, 0});
  bot->addComponent<SphereCollider>()->radius = 2;
  ObjectRef drop = w.create("drop");
  drop->setTag("drops");
  drop->setPosition({10, 4, 7});
  ObjectRef bullet = w.create("bullet");
  bullet->setPosition({8, 0, 5});
  bullet->addComponent<Rigidbody>();
  ObjectRef dressed = w.create("dressed");
  dressed->setTag("Player");
  sprite("skin", "box", {0, 0, 0}, dressed);

  auto body = of("bot");
  ASSERT_EQ(body.size(), 2u);
  EXPECT_EQ(body[0].kind, DrawCommand::Kind::Circle);
  expectNear(body[0].centre, {110, 50});
  // The collider's radius of 2 units at 5 pixels each.
  EXPECT_FLOAT_EQ(body[0].radius, 10);
  EXPECT_EQ(body[0].color, standInColor("bot"));
  EXPECT_EQ(body[1].kind, DrawCommand::Kind::Line);  // facing +x
  expectNear(body[1].from, {110, 50});
  // The line must reach beyond the circle's radius of 10 pixels, or the facing could not be seen.
  EXPECT_GT(body[1].to.x, body[1].from.x + 10);
  EXPECT_NEAR(body[1].to.y, 50, 1e-3f);

  DrawCommand d = one("drop");
  EXPECT_EQ(d.kind, DrawCommand::Kind::Quad);
  expectNear(d.centre, {100, 60});
  EXPECT_EQ(one("bullet").kind, DrawCommand::Kind::Circle);
  EXPECT_TRUE(of("dressed").empty());
  // The colour comes from the name, so bots that differ only in their number can still be told
  // apart.
  EXPECT_NE(standInColor("bot"), standInColor("bot (1)"));
}

TEST_F(DrawListTest, LabelsAndBarsOverTheWorldSitAtTheirObjectsProjectedPosition) {
  ObjectRef bot = w.create("bot");
  bot->setTag("Player");
  bot->setPosition({14, 3, 5});
  ObjectRef hud = w.create("Hud", bot);
  ObjectRef nik = w.create("Nik", hud);
  nik->setLocalPosition({0, 0, 5});
  auto* label = nik->addComponent<TextMesh>();
  label->text = "Вася 小明";
  label->characterSize = 1;
  ObjectRef health = w.create("Health", hud);
  health->setLocalPosition({0, 0, 3});
  auto* bar = health->addComponent<HealthBar>();
  bar->size = {40, 6};
  bar->setMaxValue(200);
  bar->setValue(50);

  DrawCommand text = one("Nik");
  EXPECT_EQ(text.kind, DrawCommand::Kind::Text);
  EXPECT_EQ(text.layer, DrawLayer::Labels);
  EXPECT_EQ(text.text, "Вася 小明");
  EXPECT_EQ(text.align, TextAlign::Center);
  EXPECT_EQ(text.fontSize, kMinLabelPixels);  // 2 units are 10 pixels here: raised to the floor
  // The bot's x of 14 gives 100 + 4 * 5 = 120. The label is 5 units further up in z than the bot,
  // at 10, which gives 50 + 5 * 5 = 75; the bar, 3 units up, is at 65.
  EXPECT_NEAR(text.box.x + text.box.width / 2, 120, 1e-3f);
  EXPECT_NEAR(text.box.y + text.box.height / 2, 75, 1e-3f);

  auto bars = of("Health");
  ASSERT_EQ(bars.size(), 2u);  // the background, then the fill
  for (const DrawCommand& b : bars) {
    EXPECT_EQ(b.layer, DrawLayer::Labels);
    expectNear(b.centre, {120, 65});
    // The bar's size is in pixels already and is not multiplied by the 5 pixels per unit; only its
    // position follows the world.
    expectNear(b.size, {40, 6});
  }
  // A value of 50 out of 200. The fill command keeps the bar's full size and carries the share
  // separately.
  EXPECT_FLOAT_EQ(bars[1].fill, 0.25f);
  EXPECT_EQ(bars[1].color, bar->fillColor);
  EXPECT_TRUE(isWorldAttached(*bar));
}

TEST_F(DrawListTest, ScreenWidgetsComeLastInDrawingOrderWithTheirText) {
  ObjectRef canvas = w.create("Canvas");
  ObjectRef board = w.create("Board", canvas);
  auto* text = board->addComponent<Text>();
  text->text = "1. Вася 3\n2. 小明 1";
  text->fontSize = 18;
  text->align = TextAlign::Right;
  text->anchorMin = text->anchorMax = text->pivot = {1, 1};
  text->position = {-10, -10};
  text->size = {80, 40};
  text->order = 2;
  ObjectRef panel = w.create("Panel", canvas);
  auto* image = panel->addComponent<Image>();
  image->sprite.name = "box";
  image->setFillAmount(0.5f);
  ObjectRef empty = w.create("Empty", canvas);
  // An image filled to 0 has nothing to show and must give no command at all, which the list of
  // names below confirms.
  empty->addComponent<Image>()->setFillAmount(0);
  sprite("world", "box", {10, 0, 5});

  auto commands = buildDrawList(w, catalogue).commands;
  std::vector<std::string> names;
  for (const DrawCommand& c : commands) names.push_back(c.source->name());
  // The world sprite is created last and still comes first, as the screen is drawn over the world.
  // Board is created before Panel but has order 2, so it goes on top.
  EXPECT_EQ(names, (std::vector<std::string>{"world", "Panel", "Board"}));
  const DrawCommand& board_ = commands[2];
  EXPECT_EQ(board_.layer, DrawLayer::Screen);
  EXPECT_EQ(board_.text, "1. Вася 3\n2. 小明 1");
  EXPECT_EQ(board_.fontSize, 18);
  EXPECT_EQ(board_.align, TextAlign::Right);
  // Anchor and pivot are the top right corner: (200, 100) moved by (-10, -10) is (190, 90), and
  // taking off the size of 80 x 40 gives the lower left corner (110, 50).
  EXPECT_EQ(board_.box, (Rect{110, 50, 80, 40}));
  EXPECT_FALSE(isWorldAttached(*text));
  EXPECT_FLOAT_EQ(commands[1].fill, 0.5f);
  EXPECT_EQ(commands[1].image, "box");
}

// Drawing must not affect the simulation: building a list may neither add objects nor move a
// widget while laying it out.
TEST_F(DrawListTest, ReadingTheSceneChangesNothing) {
  ObjectRef canvas = w.create("Canvas");
  auto* text = w.create("t", canvas)->addComponent<Text>();
  text->text = "x";
  Vec2 before = text->position;
  sprite("s", "box", {10, 0, 5});
  size_t count = w.objectCount();
  buildDrawList(w, catalogue);
  EXPECT_EQ(w.objectCount(), count);
  EXPECT_EQ(text->position, before);
}

TEST(DrawListView, WithoutACameraTheArenaOutlineFillsTheScreen) {
  TestWorld t;
  t.world.screen().setSize(400, 200);
  SceneSettings s;
  s.arena.outline = {{-10, 0}, {30, 0}, {30, 20}, {-10, 20}};
  WorldInternals::applySceneSettings(t.world, s);
  View v = View::of(t.world);
  // 40 units wide on a screen twice as wide as high: 10 units up from the centre, and a margin.
  EXPECT_NEAR(v.orthographicSize, 10.5f, 1e-4f);
  // The middle of the outline, x from -10 to 30 and z from 0 to 20, falls on the middle of the
  // screen.
  expectNear(v.worldToScreen({10, 0, 10}), {200, 100});
  // With neither a camera nor an outline the view falls back to a fixed size of 30.
  WorldInternals::applySceneSettings(t.world, SceneSettings{});
  EXPECT_FLOAT_EQ(View::of(t.world).orthographicSize, 30);
}

TEST(SpriteCatalogueData, BadEntriesKeepDefaultsAndAreReported) {
  Log log;
  SpriteCatalogue c = SpriteCatalogue::parse(R"({"sprites": {
      "a": {"size": [2, -1], "shape": "disc", "color": [1, 0, 0]},
      "b": "nonsense",
      "c": {"pivot": [0, 1], "tile": -3, "color": [0, 0, 1, 0.5]}}})",
                                             &log);
  // One bad number rejects the whole pair: the valid 2 is dropped too, and the size stays at its
  // default of 1 x 1. The entry's other fields are still read.
  EXPECT_EQ(c.look("a").size, (Vec2{1, 1}));
  EXPECT_EQ(c.look("a").shape, "disc");
  // A colour of three numbers is opaque; a fourth one, as in "c", sets the alpha.
  EXPECT_EQ(c.look("a").color, (Color{1, 0, 0, 1}));
  // An entry that is not an object is still known by name, with the default look.
  EXPECT_TRUE(c.contains("b"));
  EXPECT_EQ(c.look("b").shape, "rect");
  EXPECT_EQ(c.look("c").pivot, (Vec2{0, 1}));
  EXPECT_FLOAT_EQ(c.look("c").tile, 0);
  EXPECT_EQ(c.look("c").color, (Color{0, 0, 1, 0.5f}));
  EXPECT_EQ(c.look("missing").size, (Vec2{1, 1}));
  // One line each for the size of "a", the whole of "b" and the tile of "c". Asking for the
  // missing look adds none. The count is checked before the loop below, which writes to the same
  // log.
  EXPECT_EQ(log.lines().size(), 3u);
  // Empty text, a wrong root, a wrong "sprites" and a null entry: content files are edited by
  // hand, so none of these may throw.
  for (const char* text : {"", "[1, 2]", "{\"sprites\": 3}", "{\"sprites\": {\"x\": null}}"})
    EXPECT_NO_THROW(SpriteCatalogue::parse(text, &log)) << text;
  EXPECT_TRUE(SpriteCatalogue::load("/nonexistent/sprites.json").looks().empty());
}

}  // namespace
