#include "combat/bot_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "combat/combat_world.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "weapons/drop_controller.h"

using engine::ObjectRef;
using engine::Vec3;

namespace {
struct BotWorld : CombatWorld {
  BotWorld() { buildArena(); }
  // A bot that carries only its first weapon (a pistol) and stands still.
  BotController* still(Vec3 at, const std::string& name = "bot") {
    BotController* b = bot(at, -1, name);
    b->weapons.resize(1);
    b->gameObject().getComponent<engine::NavMeshAgent>()->speed = 0;
    return b;
  }
};

BasePlayer* standIn(CombatWorld& w, const std::string& name, Vec3 at, float hp = 100000) {
  BasePlayer* t = combatant(w, name, hp, hp);
  t->gameObject().setLayer(w.world.sceneSettings().layerIndex("Body"));
  t->gameObject().addComponent<engine::BoxCollider>()->size = {4, 6, 4};
  t->gameObject().setPosition(at);
  return t;
}

// A point whose squared ground distance from `from`, as the match manager computes it, is
// exactly `value`: along +x, with a small z to land on the value.
Vec3 atSquaredDistance(Vec3 from, float value) {
  // Walk x down from the root one float at a time; for each, try the few z that fill the rest.
  float x = std::sqrt(value);
  for (int i = 0; i < 64; ++i, x = std::nextafter(x, 0.0f)) {
    const Vec3 px{from.x + x, from.y, from.z};
    const float rest = value - GM::sqrDist(px, from);
    if (rest < 0) continue;
    float z = std::sqrt(rest);
    for (int k = 0; k < 64; ++k, z = std::nextafter(z, 1e9f)) {
      const Vec3 p{from.x + x, from.y, from.z + z};
      if (GM::sqrDist(p, from) == value) return p;
    }
  }
  ADD_FAILURE() << "no point at squared distance " << value;
  return from;
}
}  // namespace

TEST(Bot, StartsWithOneActiveWeaponAndWanders) {
  BotWorld w;
  w.gm->faces = {{"face_a"}, {"face_b"}};
  BotController* b = w.bot({0, 3, 0});
  w.frames(1);
  ASSERT_TRUE(b->weapon());
  int active = 0;
  for (ObjectRef weapon : b->weapons) active += weapon->activeSelf();
  EXPECT_EQ(active, 1);
  EXPECT_TRUE(b->weapon()->gameObject().activeSelf());
  EXPECT_EQ(b->pivot(), b->gameObject().child(1));
  EXPECT_FALSE(b->face->sprite.empty());
  // Each projectile's fourth ancestor is the bot itself.
  EXPECT_EQ(b->weapon()->bulletsPull[0]->_bulletInfo.owner, b->object());
  const Vec3 start = b->gameObject().position();
  w.seconds(1.9);
  EXPECT_EQ(b->gameObject().position(), start);  // the first destination comes after 2 s
  w.seconds(3);
  EXPECT_GT(engine::distance(b->gameObject().position(), start), 5);
  EXPECT_FALSE(b->target());
}

TEST(Bot, TwoBotsInRangeTargetEachOther) {
  BotWorld w;
  BotController* a = w.bot({0, 3, 0});
  BotController* b = w.bot({30, 3, 0});
  w.frames(2);
  EXPECT_EQ(a->target(), b->object());
  EXPECT_EQ(b->target(), a->object());
  EXPECT_FALSE(a->detection()->sphere()->enabled());
  EXPECT_TRUE(a->isRoutineRunning("Rotator"));
  EXPECT_FALSE(a->gameObject().getComponent<engine::NavMeshAgent>()->updateRotation);
}

TEST(Bot, TargetsTheHumanPlayerToo) {
  BotWorld w;
  BotController* a = w.bot({0, 3, 0});
  BasePlayer* p = standIn(w, "player", {0, 3, 25});
  p->isPlayer = true;
  w.frames(2);
  EXPECT_EQ(a->target(), p->object());
}

TEST(Bot, FarCombatantIsNotDetected) {
  BotWorld w;
  BotController* a = w.still({0, 3, 0});
  standIn(w, "far", {0, 3, 80});
  w.frames(5);
  EXPECT_FALSE(a->target());
}

TEST(Bot, HuntEndsWhenTheTargetDies) {
  BotWorld w;
  BotController* a = w.still({0, 3, 0});
  BasePlayer* t = standIn(w, "prey", {0, 3, 25});
  w.frames(2);
  ASSERT_EQ(a->target(), t->object());
  w.world.destroy(t->object());
  w.frames(3);
  EXPECT_FALSE(a->target());
  EXPECT_FALSE(a->isRoutineRunning("Rotator"));
  EXPECT_TRUE(a->detection()->sphere()->enabled());
  // Back to wandering: the next combatant in range is taken up again.
  BasePlayer* next = standIn(w, "next", {20, 3, 0});
  w.frames(2);
  EXPECT_EQ(a->target(), next->object());
}

TEST(Bot, FiresOnlyBelowSquaredDistance3000) {
  for (auto [sqr, fires] : {std::pair{2999.0f, true}, std::pair{3000.0f, false}}) {
    BotWorld w;
    BotController* a = w.still({0, 3, 0});
    w.frames(1);
    const Vec3 self = a->gameObject().position();
    BasePlayer* t = standIn(w, "target", atSquaredDistance(self, sqr));
    ASSERT_EQ(GM::sqrDist(t->gameObject().position(), a->gameObject().position()), sqr);
    // Out of detection range: hand the contact over as the sphere would.
    a->onTriggerEnter(*t->gameObject().getComponent<engine::BoxCollider>());
    ASSERT_EQ(a->target(), t->object());
    w.seconds(1);
    const float aim = engine::angle(a->pivot()->forward(), t->gameObject().position() - self);
    EXPECT_LT(aim, 1.0f);
    EXPECT_EQ(w.soundsNamed("shot") > 0, fires) << "squared distance " << sqr;
    ASSERT_EQ(GM::sqrDist(t->gameObject().position(), a->gameObject().position()), sqr);
  }
}

TEST(Bot, ABotBeingRemovedFiresNoMore) {
  // Two like worlds side by side: the control shows the frame in which the bot fires again.
  BotWorld w, control;
  BotController* a = w.still({0, 3, 0});
  BasePlayer* t = standIn(w, "target", {0, 3, 20});
  control.still({0, 3, 0});
  standIn(control, "target", {0, 3, 20});
  w.frames(2);
  control.frames(2);
  ASSERT_EQ(a->target(), t->object());
  w.seconds(1);
  control.seconds(1);
  ASSERT_GT(w.soundsNamed("shot"), 0u);
  bool fires = false;
  for (int i = 0; i < 100 && !fires; ++i) {
    const size_t shots = control.soundsNamed("shot");
    control.world.step(0.02);
    fires = control.soundsNamed("shot") > shots;
    if (!fires) w.world.step(0.02);
  }
  ASSERT_TRUE(fires);
  const size_t before = w.soundsNamed("shot");
  ASSERT_EQ(before + 1, control.soundsNamed("shot"));
  // Removal requested: the rest of the frame must not launch a projectile out of the tree.
  w.world.destroy(a->object());
  w.world.step(0.02);  // its fixed step runs before the removal takes effect
  EXPECT_EQ(w.soundsNamed("shot"), before);
}

TEST(Bot, DoesNotFireAtATargetBehindIt) {
  BotWorld w;
  BotController* a = w.still({0, 3, 0});
  BasePlayer* t = standIn(w, "target", {0, 3, 30});
  w.frames(2);
  ASSERT_EQ(a->target(), t->object());
  // Turn the pivot away by hand; the first steps back toward the target are too far off.
  a->pivot()->setEulerAngles({0, 180, 0});
  const size_t before = w.soundsNamed("shot");
  w.frames(3);
  EXPECT_EQ(w.soundsNamed("shot"), before);
  w.seconds(1);
  EXPECT_GT(w.soundsNamed("shot"), before);
}

TEST(Bot, RegeneratesByLevel) {
  // maximum health -> health regained per 0.25 s tick
  const std::pair<float, int> table[] = {{100, 0}, {199, 0}, {200, 1},
                                         {300, 1}, {400, 2}, {1000, 5}};
  for (auto [maxHp, perTick] : table) {
    BotWorld w;
    BotController* b = w.still({0, 3, 0});
    b->hpSld->setMaxValue(maxHp);
    b->hpSld->setValue(10);
    w.seconds(2.1);  // the first tick comes 2 s after start-up
    const int32_t first = b->HP();
    w.seconds(1.0);
    EXPECT_EQ(b->HP() - first, 4 * perTick) << "maximum " << maxHp;
  }
}

TEST(Bot, RegenerationStopsAtTheMaximum) {
  BotWorld w;
  BotController* b = w.still({0, 3, 0});
  b->hpSld->setMaxValue(400);
  b->hpSld->setValue(397);
  w.seconds(4);
  EXPECT_EQ(b->HP(), 400);
}

TEST(Bot, LeavesOneHealthPackWhereItStood) {
  BotWorld w;
  BotController* b = w.still({12, 3, -7});
  w.frames(2);
  const Vec3 last = b->gameObject().position();
  b->ReceiveDamage(hit(1000));
  w.frames(1);
  std::vector<ObjectRef> packs;
  for (ObjectRef r : w.world.roots())
    if (r->name() == BotController::kDeathDropName) packs.push_back(r);
  ASSERT_EQ(packs.size(), 1u);
  EXPECT_EQ(packs[0]->position(), last);
  EXPECT_FALSE(packs[0]->parent());
  EXPECT_TRUE(packs[0]->compareTag("drops"));
  EXPECT_EQ(packs[0]->getComponent<DropController>()->dropType, DropsType::health);
  EXPECT_EQ(w.world.log().lines().back(), "机器人销毁产生HP : 死亡掉落医疗包 : (12.0, 3.0, -7.0)");
  // It behaves like any pickup: nobody takes it, it expires and lowers the count.
  w.seconds(10.1);
  EXPECT_FALSE(packs[0]);
  EXPECT_EQ(w.gm->dropsCount, -1);
}

// The pack needs no match manager: a bot removed where there is none still leaves one.
TEST(Bot, LeavesAHealthPackWithoutAMatchManager) {
  BotWorld w;
  BotController* b = w.still({5, 3, 2});
  w.frames(2);
  w.world.destroy(w.gm->object());
  w.frames(1);
  ASSERT_FALSE(GM::Inst(w.world));
  w.world.destroy(b->object());
  w.frames(1);
  int packs = 0;
  for (ObjectRef r : w.world.roots()) packs += r->name() == BotController::kDeathDropName;
  EXPECT_EQ(packs, 1);
}

TEST(Bot, WalksOverPickupsWithoutTakingThem) {
  BotWorld w;
  BotController* b = w.still({0, 3, 0});
  b->hpSld->setValue(40);
  ObjectRef pack = w.spawn("HP", {1, 4, 0});
  ObjectRef gun = w.spawn("Drop_ak", {-1, 4, 0});
  w.frames(3);
  EXPECT_TRUE(pack);
  EXPECT_TRUE(gun);
  EXPECT_EQ(b->HP(), 40);
}

// Two bots fight it out: one dies, the other is credited with the kill.
TEST(Bot, DuelEndsInAKill) {
  BotWorld w;
  BotController* a = w.still({0, 3, 0}, "Aki");
  BotController* b = w.still({0, 3, 30}, "Bea");
  w.gm->bts[0].bot = a;
  w.gm->bts[1].bot = b;
  engine::Ref<BotController> ra = a, rb = b;
  for (int i = 0; i < 60 * 50 && ra && rb; ++i) w.frames(1);
  ASSERT_TRUE(ra || rb);
  ASSERT_FALSE(ra && rb) << "nobody died in a minute";
  EXPECT_EQ(w.gm->bts[0].scores + w.gm->bts[1].scores, 1);
  EXPECT_EQ(w.messageCount(), 1u);
  BotController* winner = ra ? ra.get() : rb.get();
  EXPECT_EQ(winner->level, 2);
}

// Leaving the match removes every bot with its scene; none of them may leave a health pack in
// the scene that follows (its expiry would look for a match manager that is gone).
TEST(Bot, NoHealthPackOutlivesTheMatchScene) {
  TestWorld t(gameContent());
  t.world.loadSceneNow("Game");
  t.frames(10);
  ASSERT_FALSE(t.world.findObjectsOfType<BotController>().empty());
  t.world.loadSceneNow("Game");
  for (ObjectRef r : t.world.roots())
    EXPECT_NE(r->name().rfind(BotController::kDeathDropName, 0), 0u) << r->path();
  t.seconds(11);  // past any pickup's expiry
}
