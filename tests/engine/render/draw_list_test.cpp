#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/world_renderers.h"
#include "engine/ui/health_bar.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/virtual_stick.h"
#include "engine/ui/widget_drawing.h"
#include "support/test_world.h"

using namespace engine;

namespace {

// A 200 x 100 screen under a camera at (10, 5) on the floor that sees 10 units up from the
// centre: 5 pixels per unit, world (10, 5) at pixel (100, 50).
struct DrawListTest : ::testing::Test {
  TestWorld t;
  World& w = t.world;
  SpriteCatalogue catalogue = SpriteCatalogue::parse(R"({
      "standIns": {"Player": "body", "drops": "block"},
      "sprites": {
      "box": {"size": [2, 1]},
      "gun": {"size": [4, 1], "pivot": [0, 0.5]},
      "floor": {"tile": 4}}})");

  DrawListTest() {
    w.screen().setSize(200, 100);
    ObjectRef cam = w.create("Main Camera");
    cam->setTag("MainCamera");
    cam->setPosition({10, 50, 5});
    cam->setEulerAngles({90, 0, 0});
    cam->addComponent<Camera>()->orthographicSize = 10;
  }

  SpriteRenderer* sprite(const std::string& name, const std::string& image, Vec3 at,
                         ObjectRef parent = {}) {
    ObjectRef o = w.create(name, parent);
    o->setPosition(at);
    auto* sr = o->addComponent<SpriteRenderer>();
    sr->sprite.name = image;
    return sr;
  }

  std::vector<DrawCommand> of(const std::string& name) {
    std::vector<DrawCommand> out;
    for (DrawCommand& c : buildDrawList(w, catalogue).commands)
      if (c.source && c.source->name() == name) out.push_back(c);
    return out;
  }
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
  expectNear(face.size, {20, 10});
  EXPECT_NEAR(face.angle, -90, 1e-3f);
}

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
  EXPECT_EQ(names, (std::vector<std::string>{"fon", "first", "second", "top"}));

  DrawCommand floor = one("fon");
  expectNear(floor.centre, {100, 50});
  expectNear(floor.size, {200, 100});  // x and z scale: a unit plane on the floor
  EXPECT_FLOAT_EQ(floor.tile, 20);     // every 4 units
  EXPECT_EQ(floor.image, "floor");
}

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
  EXPECT_FLOAT_EQ(body[0].radius, 10);
  EXPECT_EQ(body[0].color, standInColor("bot"));
  EXPECT_EQ(body[1].kind, DrawCommand::Kind::Line);  // facing +x
  expectNear(body[1].from, {110, 50});
  EXPECT_GT(body[1].to.x, body[1].from.x + 10);
  EXPECT_NEAR(body[1].to.y, 50, 1e-3f);

  DrawCommand d = one("drop");
  EXPECT_EQ(d.kind, DrawCommand::Kind::Quad);
  expectNear(d.centre, {100, 60});
  EXPECT_EQ(one("bullet").kind, DrawCommand::Kind::Circle);
  EXPECT_TRUE(of("dressed").empty());
  EXPECT_NE(standInColor("bot"), standInColor("bot (1)"));
}

TEST_F(DrawListTest, LabelsAndBarsOverTheWorldSitAtTheirObjectsProjectedPosition) {
  ObjectRef bot = w.create("bot");
  bot->setTag("Player");
  bot->setPosition({14, 3, 5});
  bot->addComponent<SphereCollider>();  // a body in the world: what hangs under it follows it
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
  EXPECT_EQ(text.outline, textOutline(kMinLabelPixels));
  EXPECT_NEAR(text.box.x + text.box.width / 2, 120, 1e-3f);
  // Raised by a pixel, the label grows away from its combatant: half a pixel up.
  EXPECT_NEAR(text.box.y + text.box.height / 2, 75.5f, 1e-3f);

  auto bars = of("Health");
  ASSERT_EQ(bars.size(), 2u);  // the background, then the fill
  for (const DrawCommand& b : bars) {
    EXPECT_EQ(b.layer, DrawLayer::Labels);
    expectNear(b.centre, {120, 65});
    expectNear(b.size, {40, 6});
  }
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
  empty->addComponent<Image>()->setFillAmount(0);
  sprite("world", "box", {10, 0, 5});

  auto commands = buildDrawList(w, catalogue).commands;
  std::vector<std::string> names;
  for (const DrawCommand& c : commands) names.push_back(c.source->name());
  EXPECT_EQ(names, (std::vector<std::string>{"world", "Panel", "Board"}));
  const DrawCommand& board_ = commands[2];
  EXPECT_EQ(board_.layer, DrawLayer::Screen);
  EXPECT_EQ(board_.text, "1. Вася 3\n2. 小明 1");
  EXPECT_EQ(board_.fontSize, 18);
  EXPECT_EQ(board_.align, TextAlign::Right);
  EXPECT_EQ(board_.box, (Rect{110, 50, 80, 40}));
  EXPECT_EQ(board_.outline, textOutline(18));  // every HUD text has the dark edge
  EXPECT_FALSE(isWorldAttached(*text));
  EXPECT_FLOAT_EQ(commands[1].fill, 0.5f);
  EXPECT_EQ(commands[1].image, "box");
}

TEST_F(DrawListTest, ABlastShowsItsReachAndASticksKnobFollowsItsValue) {
  ObjectRef blast = w.create("blast");
  blast->setPosition({12, 0, 5});
  blast->setLocalScale({2, 2, 2});
  blast->addComponent<SphereCollider>()->radius = 3;  // 6 world units: 30 pixels
  blast->addComponent<RangeRing>()->rim = 1;
  w.create("no collider")->addComponent<RangeRing>();
  DrawCommand ring = one("blast");
  EXPECT_EQ(ring.kind, DrawCommand::Kind::Circle);
  expectNear(ring.centre, {110, 50});
  EXPECT_FLOAT_EQ(ring.radius, 30);
  EXPECT_FLOAT_EQ(ring.rim, 5);
  EXPECT_TRUE(of("no collider").empty());

  auto* stick = w.create("stick")->addComponent<VirtualStick>();
  stick->anchorMin = stick->anchorMax = {0, 0};
  stick->position = {50, 50};
  stick->radius = 20;
  stick->size = {40, 40};
  w.input().pointerDown(1, {50, 65}, InputEvent::Device::Touch);
  w.input().pointerMove(1, {50, 90}, InputEvent::Device::Touch);  // dragged past the top
  t.frames(1);
  auto parts = of("stick");
  ASSERT_EQ(parts.size(), 3u);  // base, rim, knob
  EXPECT_EQ(parts[0].layer, DrawLayer::Screen);
  expectNear(parts[0].centre, {50, 50});
  EXPECT_FLOAT_EQ(parts[0].radius, 20);
  EXPECT_GT(parts[1].rim, 0);
  expectNear(parts[2].centre, {50, 70});
  EXPECT_LT(parts[2].color.a, 1.0f);  // see-through
}

TEST_F(DrawListTest, EveryScreenWidgetDrawsOverEveryWorldCommandAndLabel) {
  // World drawings of the highest orders (a blast's flare and ring over a pickup), a label and a
  // bar over a combatant, and screen widgets of every order, the lowest first in the tree.
  sprite("flare", "box", {10, 0, 5})->order = 1000;
  ObjectRef blast = w.create("blast");
  blast->setPosition({10, 0, 5});
  blast->addComponent<SphereCollider>()->radius = 3;
  blast->addComponent<RangeRing>()->order = 999;
  ObjectRef bot = w.create("bot");
  bot->setTag("Player");
  bot->setPosition({10, 3, 5});
  bot->addComponent<SphereCollider>();
  w.create("Nik", bot)->addComponent<TextMesh>()->text = "Вася";
  w.create("Bar", bot)->addComponent<HealthBar>()->size = {40, 6};
  ObjectRef canvas = w.create("Canvas");
  for (int order : {-5, 0, 3}) {
    auto* board = w.create("Hud", canvas)->addComponent<Text>();
    board->text = "1. Вася 3";
    board->order = order;
  }
  auto* marker = w.create("Marker", canvas)->addComponent<Image>();
  marker->order = -100;

  const auto commands = buildDrawList(w, catalogue).commands;
  ASSERT_FALSE(commands.empty());
  size_t lastUnderHud = 0, firstHud = commands.size();
  for (size_t i = 0; i < commands.size(); ++i) {
    if (commands[i].layer == DrawLayer::Screen)
      firstHud = std::min(firstHud, i);
    else
      lastUnderHud = i;
  }
  EXPECT_EQ(firstHud, commands.size() - 4) << "three texts and the marker, the marker first";
  EXPECT_LT(lastUnderHud, firstHud);
  EXPECT_EQ(commands[firstHud].source->name(), "Marker");
}

TEST_F(DrawListTest, AnEndlessFloorCoversTheViewWhereverTheCameraIsAndKeepsItsTiles) {
  // The floor is 40 x 20 units around (10, 5), a tile every 4 units (20 pixels).
  ObjectRef fon = w.create("fon");
  fon->setPosition({10, 0, 5});
  fon->setLocalScale({40, 1, 20});
  auto* mr = fon->addComponent<MeshRenderer>();
  mr->material.mainTexture.name = "floor";
  mr->endless = true;
  Camera* cam = w.findByPath("Main Camera")->getComponent<Camera>();
  struct Case {
    const char* where;
    Vec3 camera;
  };
  const Case cases[] = {{"over the floor", {10, 50, 5}},
                        {"on its edge", {30, 50, 5}},
                        {"far beyond it", {600, 50, -300}},
                        {"beyond a corner", {-41, 50, 17}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    cam->gameObject().setPosition(c.camera);
    DrawCommand floor = one("fon");
    EXPECT_FLOAT_EQ(floor.tile, 20);
    EXPECT_LE(floor.centre.x - floor.size.x / 2, 0);
    EXPECT_LE(floor.centre.y - floor.size.y / 2, 0);
    EXPECT_GE(floor.centre.x + floor.size.x / 2, 200);
    EXPECT_GE(floor.centre.y + floor.size.y / 2, 100);
    // The tiles count from the floor's own bottom-left corner, world (-10, -5).
    ASSERT_TRUE(floor.tileOrigin.has_value());
    const Vec2 corner = View::of(w).worldToScreen({-10, 0, -5});
    expectNear(*floor.tileOrigin, corner);
  }
  // The texture beyond is the one the material has now.
  mr->material.mainTexture.name = "box";
  EXPECT_EQ(one("fon").image, "box");
  // Not endless, the floor is its quad, and none of it when the view is beyond it.
  mr->material.mainTexture.name = "floor";
  mr->endless = false;
  cam->gameObject().setPosition({600, 50, -300});
  EXPECT_TRUE(of("fon").empty());
  cam->gameObject().setPosition({10, 50, 5});
  DrawCommand quad = one("fon");
  expectNear(quad.size, {200, 100});
  EXPECT_FALSE(quad.tileOrigin.has_value());
}

TEST_F(DrawListTest, TheArenaBorderFollowsTheOutlineOverTheFloorCutToTheScreen) {
  SceneSettings s;
  s.arena.outline = {{0, 0}, {20, 0}, {20, 10}, {0, 10}};
  t.scene().settings(s);
  ObjectRef fon = w.create("fon");
  fon->addComponent<MeshRenderer>()->material.mainTexture.name = "floor";
  auto* border = fon->addComponent<ArenaBorder>();
  border->width = 1;       // 5 pixels
  border->underWidth = 2;  // 10 pixels
  sprite("pickup", "box", {10, 0, 5});

  // The camera at (10, 5) sees (-10..30, -5..15): the whole outline, (0, 0) at pixel (50, 25).
  auto commands = buildDrawList(w, catalogue).commands;
  std::vector<DrawCommand> edges;
  for (const DrawCommand& c : commands)
    if (c.source->name() == "fon" && c.image.empty()) edges.push_back(c);
  ASSERT_EQ(edges.size(), 8u) << "a band under each edge, then a line over each";
  EXPECT_EQ(commands.front().image, "floor");
  EXPECT_EQ(commands.back().source->name(), "pickup");
  for (size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const DrawCommand& e = edges[i];
    const float width = i < 4 ? 10 : 5;
    EXPECT_EQ(e.color, i < 4 ? border->underColor : border->color);
    EXPECT_FLOAT_EQ(e.angle, 0) << "edges along x and y are unturned rectangles";
    // Each edge reaches half its width past both corners.
    const bool alongX = i % 2 == 0;
    expectNear(e.size, alongX ? Vec2{100 + width, width} : Vec2{width, 50 + width});
  }
  expectNear(edges[0].centre, {100, 25});  // (0, 0) to (20, 0)
  expectNear(edges[1].centre, {150, 50});  // (20, 0) to (20, 10)

  // Near one corner only the edges on the screen are drawn, cut to it.
  w.findByPath("Main Camera")->setPosition({-18, 50, -9});  // sees (-38..2, -19..1)
  edges.clear();
  for (const DrawCommand& c : buildDrawList(w, catalogue).commands)
    if (c.source->name() == "fon" && c.image.empty()) edges.push_back(c);
  ASSERT_EQ(edges.size(), 4u);  // the two edges through (0, 0), band and line
  for (const DrawCommand& e : edges) EXPECT_LE(std::max(e.size.x, e.size.y), 200 + 2 * 10.0f);

  // A slanted edge is a turned rectangle; without an outline there is no border.
  s.arena.outline = {{0, 0}, {20, 10}, {0, 10}};
  t.scene().settings(s);
  w.findByPath("Main Camera")->setPosition({10, 50, 5});
  bool turned = false;
  for (const DrawCommand& c : buildDrawList(w, catalogue).commands)
    turned = turned || (c.source->name() == "fon" && std::fabs(c.angle - 26.565f) < 0.01f);
  EXPECT_TRUE(turned);
  t.scene().settings(SceneSettings{});
  for (const DrawCommand& c : buildDrawList(w, catalogue).commands)
    EXPECT_FALSE(c.image.empty() && c.source->name() == "fon");
}

TEST(DrawListSizes, LabelsAndThingsKeepTheirLeastSizeInDpOnEveryScreen) {
  // A camera seeing 60 units up from the centre, as the match does: 720 pixels of screen
  // height give 6 pixels a unit. A combatant's body of 5 units asks for at least 20 dp, its
  // face (scaled 0.7) follows it; its name, 1 unit high, asks nothing; a pickup of 1 unit
  // asks 18 dp.
  const SpriteCatalogue catalogue = SpriteCatalogue::parse(R"({
      "standIns": {"Player": "body", "drops": "block"},
      "sprites": {"body": {"size": [5, 5], "minDp": 20}, "face": {"size": [4, 4]},
                  "crate": {"size": [1, 1], "minDp": 18}}})");
  struct Case {
    int width, height;
    float density;  // 0: the screen's shorter side over 360
    int labelPixels;
  };
  const Case cases[] = {{854, 480, 0, 16},   {1280, 720, 0, 24},  {1920, 1080, 0, 36},
                        {2400, 1080, 0, 36}, {2048, 1536, 0, 51}, {1280, 720, 1, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    TestWorld t;
    World& w = t.world;
    w.screen().setSize(c.width, c.height);
    w.screen().setDensity(c.density);
    const float density = w.screen().density();
    EXPECT_EQ(minLabelPixels(density), c.labelPixels);
    ObjectRef cam = w.create("Main Camera");
    cam->setTag("MainCamera");
    cam->setEulerAngles({90, 0, 0});
    cam->addComponent<Camera>()->orthographicSize = 60;
    const float ppu = static_cast<float>(c.height) / 120;

    ObjectRef bot = w.create("bot");
    bot->setTag("Player");
    bot->setPosition({10, 3, 0});
    ObjectRef body = w.create("body", bot);
    body->addComponent<SpriteRenderer>()->sprite.name = "body";
    ObjectRef face = w.create("face", body);
    face->setLocalPosition({1, 0, 0});
    face->setLocalScale({0.7f, 0.7f, 0.7f});
    face->addComponent<SpriteRenderer>()->sprite.name = "face";
    ObjectRef nik = w.create("nik", bot);
    nik->setLocalPosition({0, 0, 5});
    auto* name = nik->addComponent<TextMesh>();
    name->text = "Вася";
    name->characterSize = 0.5f;
    ObjectRef drop = w.create("drop");
    drop->setTag("drops");
    drop->setPosition({-10, 4, 0});
    drop->setEulerAngles({90, 0, 0});
    drop->addComponent<SpriteRenderer>()->sprite.name = "crate";

    DrawList list = buildDrawList(w, catalogue);
    auto find = [&](const char* n) {
      for (const DrawCommand& d : list.commands)
        if (d.source->name() == n) return d;
      ADD_FAILURE() << n;
      return DrawCommand{};
    };
    const float k = std::max(1.0f, 20 * density / (5 * ppu));
    const Vec2 at = list.view.worldToScreen({10, 3, 0});
    DrawCommand b = find("body"), f = find("face"), l = find("nik");
    EXPECT_NEAR(b.size.x, 5 * ppu * k, 1e-3f);
    EXPECT_GE(b.size.x, 20 * density - 1e-3f);
    // The thing grows as a whole about its place: the face keeps its share and its offset.
    EXPECT_NEAR(f.size.x, 2.8f * ppu * k, 1e-3f);
    expectNear(f.centre, at + Vec2{ppu * k, 0});
    // The name is raised to its least size and moves away to keep its near edge.
    EXPECT_EQ(l.fontSize, std::max(c.labelPixels, static_cast<int>(std::lround(ppu))));
    EXPECT_NEAR(l.centre.y - at.y, 5 * ppu * k + (l.fontSize - ppu) / 2, 1e-3f);
    EXPECT_EQ(l.outline, textOutline(l.fontSize));
    DrawCommand crate = find("drop");
    EXPECT_NEAR(crate.size.x, std::max(ppu, 18 * density), 1e-3f);
  }
}

TEST_F(DrawListTest, AScreenImageTurnsWithItsObject) {
  ObjectRef canvas = w.create("Canvas");
  ObjectRef arrow = w.create("Arrow", canvas);
  auto* image = arrow->addComponent<Image>();
  image->sprite.name = "box";
  arrow->setLocalRotation(Quat::euler(0, 0, 135));
  EXPECT_NEAR(one("Arrow").angle, 135, 1e-3f);
  arrow->setLocalRotation(Quat::identity());
  EXPECT_NEAR(one("Arrow").angle, 0, 1e-3f);
}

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
  t.scene().settings(s);
  View v = View::of(t.world);
  // 40 units wide on a screen twice as wide as high: 10 units up from the centre, and a margin.
  EXPECT_NEAR(v.orthographicSize, 10.5f, 1e-4f);
  expectNear(v.worldToScreen({10, 0, 10}), {200, 100});
  t.scene().settings(SceneSettings{});
  EXPECT_FLOAT_EQ(View::of(t.world).orthographicSize, 30);
}

TEST(SpriteCatalogueData, BadEntriesKeepDefaultsAndAreReported) {
  Log log;
  SpriteCatalogue c = SpriteCatalogue::parse(R"({"sprites": {
      "a": {"size": [2, -1], "shape": "disc", "color": [1, 0, 0]},
      "b": "nonsense",
      "c": {"pivot": [0, 1], "tile": -3, "color": [0, 0, 1, 0.5]}}})",
                                             &log);
  EXPECT_EQ(c.look("a").size, (Vec2{1, 1}));
  EXPECT_EQ(c.look("a").shape, "disc");
  EXPECT_EQ(c.look("a").color, (Color{1, 0, 0, 1}));
  EXPECT_TRUE(c.contains("b"));
  EXPECT_EQ(c.look("b").shape, "rect");
  EXPECT_EQ(c.look("c").pivot, (Vec2{0, 1}));
  EXPECT_FLOAT_EQ(c.look("c").tile, 0);
  EXPECT_EQ(c.look("c").color, (Color{0, 0, 1, 0.5f}));
  EXPECT_EQ(c.look("missing").size, (Vec2{1, 1}));
  EXPECT_EQ(log.lines().size(), 3u);
  for (const char* text : {"", "[1, 2]", "{\"sprites\": 3}", "{\"sprites\": {\"x\": null}}"})
    EXPECT_NO_THROW(SpriteCatalogue::parse(text, &log)) << text;
  EXPECT_TRUE(SpriteCatalogue::load("/nonexistent/sprites.json").looks().empty());
}

}  // namespace
