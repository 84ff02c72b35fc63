// The human player's controller in the Game scene, driven step by step with the bots left out:
// the aim's yaw, the countdown label's turn, movement, the ammunition rule and start-up.
#include "combat/player_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "combat/camera_controller.h"
#include "engine/api/math.h"
#include "engine/api/render.h"
#include "engine/api/services.h"
#include "engine/api/widgets.h"
#include "match/gm.h"
#include "ui/floating_text.h"
#include "ui/hit_flash.h"
#include "ui/screen_edge_flash.h"
#include "ui/weapon_slots_view.h"
#include "weapons/muzzle_flash.h"

namespace {

// The Game scene without bots (no bot template to copy), seeded, with the store as given.
struct PlayerWorld {
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  explicit PlayerWorld(int32_t startWeapon = 0, int32_t smile = 0) {
    world->random().setSeed(3);
    world->store().setInt("currWeapon", startWeapon);
    world->store().setInt("currentSmiles", smile);
    world->loadSceneNow("Game");
    gm().bot = {};
    frames(1);
  }
  GM& gm() { return *GM::Inst(*world); }
  PlayerController& spawn() {
    gm().Respawner();
    frames(1);
    return *world->findObjectOfType<PlayerController>();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->step(0.02);
  }
  void aim(float x, float y) {
    world->input().setAxis("Horizontal1", x);
    world->input().setAxis("Vertical1", y);
  }
  void move(float x, float y) {
    world->input().setAxis("Horizontal", x);
    world->input().setAxis("Vertical", y);
  }
};

engine::GameObject& pivot(PlayerController& p) { return *p.gameObject().child(0)->child(0); }

float yawOf(const engine::GameObject& o) {
  const engine::Vec3 f = o.localRotation() * engine::Vec3::forward();
  return engine::mathf::atan2Deg(f.x, f.z);
}

}  // namespace

TEST(PlayerController, AimTurnsThePivotToTheSticksBearingAndTheCountdownToItsSide) {
  PlayerWorld w;
  PlayerController& p = w.spawn();
  struct Case {
    float x, y, yaw;
  };
  const Case cases[] = {{0, 1, 0},          {1, 0, 90},           {0, -1, 180},
                        {-1, 0, -90},       {1, 1, 45},           {-1, 1, -45},
                        {0.5f, -0.5f, 135}, {-0.3f, -0.3f, -135}, {0.001f, 0, 90}};
  for (const Case& c : cases) {
    w.aim(c.x, c.y);
    w.frames(1);
    const float yaw = yawOf(pivot(p));
    // 180 and -180 are the same bearing.
    EXPECT_NEAR(std::remainder(yaw - c.yaw, 360.0f), 0.0f, 1e-3f) << c.x << ", " << c.y;
    const engine::Quat label = p.TimerGrenade->gameObject().localRotation();
    const engine::Quat expected =
        c.x > 0 ? engine::Quat::euler(90, 0, 0) : engine::Quat::euler(-90, 180, 0);
    EXPECT_NEAR(std::fabs(engine::dot(label, expected)), 1.0f, 1e-5f) << c.x << ", " << c.y;
  }
  // Let go: the pivot keeps its last bearing.
  w.aim(0, 0);
  w.frames(1);
  EXPECT_NEAR(yawOf(pivot(p)), 90.0f, 1e-3f);
}

TEST(PlayerController, MovesThirtyUnitsASecondPerAxisUnnormalisedWithoutTurning) {
  PlayerWorld w;
  PlayerController& p = w.spawn();
  engine::GameObject& o = p.gameObject();
  const engine::Vec3 start = o.position();
  w.move(1, 1);
  w.frames(50);  // one second of fixed steps
  const engine::Vec3 d = o.position() - start;
  EXPECT_NEAR(d.x, 30.0f, 1e-3f);
  EXPECT_NEAR(d.z, 30.0f, 1e-3f) << "the diagonal is not normalised";
  EXPECT_EQ(d.y, 0.0f);
  EXPECT_EQ(o.rotation(), engine::Quat::identity());
  // Paused: no fixed step, no movement.
  w.gm().PauseGame();
  const engine::Vec3 held = o.position();
  w.frames(20);
  EXPECT_EQ(o.position(), held);
}

TEST(PlayerController, PickupRoundsByKind) {
  const int32_t expected[] = {20, 25, 30, 35, 40, 5, 5};
  for (int k = 0; k < 7; ++k)
    EXPECT_EQ(PlayerController::ammoFor(static_cast<DropsType>(k)), expected[k]) << k;
}

TEST(PlayerController, StartsWithTheStoredWeaponAndBoughtRoundsAndTheChosenFace) {
  PlayerWorld w(2, 3);
  w.gm().startAmmo = 60;
  PlayerController& p = w.spawn();
  Weapon* galil = p.weaponInHand();
  ASSERT_NE(galil, nullptr);
  EXPECT_EQ(galil->weaponType, DropsType::galil);
  EXPECT_TRUE(galil->isPlayer);
  EXPECT_TRUE(galil->gameObject().activeSelf());
  EXPECT_EQ(p.slot(0), galil);
  EXPECT_EQ(p.slot(1), nullptr);
  EXPECT_EQ(galil->allAmmo, 70 + 60);
  EXPECT_EQ(w.gm().AmmoTxt->text, std::to_string(galil->currAmmo + galil->allAmmo));
  EXPECT_EQ(p.face->sprite.name, "face_3");
  EXPECT_EQ(w.gm().currTime, 1);
  EXPECT_TRUE(p.isPlayer);
  // The camera follows this life.
  EXPECT_EQ(w.world->findObjectOfType<CameraController>()->pc.get(), &p);
}

TEST(PlayerController, StoredChoicesOutsideTheListsFallBackSafely) {
  PlayerWorld w(9, 40);
  PlayerController& p = w.spawn();
  ASSERT_NE(p.weaponInHand(), nullptr);
  EXPECT_EQ(p.weaponInHand()->weaponType, DropsType::pistol);
  EXPECT_EQ(p.face->sprite.name, "face_0") << "the template's face";
}

TEST(PlayerController, ADeadPlayerNeitherMovesNorFiresForTheRestOfItsFrame) {
  PlayerWorld w;
  PlayerController& p = w.spawn();
  Weapon& pistol = *p.weaponInHand();
  const int32_t rounds = pistol.currAmmo;
  BulletInfo lethal;
  lethal.dmg = 1000;
  p.ReceiveDamage(lethal);
  const engine::Vec3 at = p.gameObject().position();
  w.aim(1, 0);
  w.move(1, 0);
  // A fixed step between the death and the end of the frame.
  p.fixedUpdate();
  EXPECT_EQ(p.gameObject().position(), at);
  EXPECT_EQ(pistol.currAmmo, rounds);
  w.frames(1);
  EXPECT_EQ(w.world->findObjectOfType<PlayerController>(), nullptr);
  EXPECT_FALSE(w.gm().playerTransform);
}

TEST(PlayerFeedback, AHitFlashesTheFaceAndAShotFlashesTheMuzzle) {
  PlayerWorld w;
  PlayerController& p = w.spawn();
  auto* flash = p.face->gameObject().getComponent<HitFlash>();
  ASSERT_NE(flash, nullptr);
  const engine::Color normal = p.face->color;
  BulletInfo hit;
  hit.dmg = 10;
  p.gameObject().broadcastMessage("ReceiveDamage", engine::Arg{hit});
  EXPECT_EQ(p.face->color, flash->tint);
  EXPECT_EQ(p.HP(), 90);
  w.frames(10);
  EXPECT_EQ(p.face->color, normal);

  Weapon& pistol = *p.weaponInHand();
  engine::GameObject& muzzle = *pistol.muzzleFlash;
  EXPECT_FALSE(muzzle.activeSelf());
  w.aim(1, 0);
  w.frames(1);
  EXPECT_TRUE(muzzle.activeSelf());
  w.aim(0, 0);
  w.frames(5);
  EXPECT_FALSE(muzzle.activeSelf());
}

TEST(PlayerFeedback, TheSlotsShowWhatIsCarriedAndMarkTheWeaponInHand) {
  PlayerWorld w;
  engine::World& world = *w.world;
  auto label = [&](int i) {
    return world.findByPath("Canvas/Slots/Slot[" + std::to_string(i) + "]/Label")
        ->getComponent<engine::Text>();
  };
  auto frame = [&](int i) {
    return world.findByPath("Canvas/Slots/Slot[" + std::to_string(i) + "]")
        ->getComponent<engine::Image>();
  };
  auto* view = world.findObjectOfType<WeaponSlotsView>();
  ASSERT_NE(view, nullptr);
  w.frames(1);
  EXPECT_EQ(label(0)->text, "") << "nobody alive: every slot empty";
  EXPECT_EQ(frame(0)->color, view->carried);
  PlayerController& p = w.spawn();
  engine::TemplateRef uzi = world.resources().loadTemplate("Drop_uzi");
  world.instantiate(uzi, p.gameObject().position(), engine::Quat::identity());
  w.frames(2);
  EXPECT_EQ(label(0)->text, "pistol");
  EXPECT_EQ(label(1)->text, "uzi");
  EXPECT_EQ(label(2)->text, "");
  EXPECT_EQ(frame(0)->color, view->inHand);
  EXPECT_EQ(frame(1)->color, view->carried);
  w.gm().ChangeWeapon();
  w.frames(1);
  EXPECT_EQ(frame(0)->color, view->carried);
  EXPECT_EQ(frame(1)->color, view->inHand);
}

// Each way of taking a pickup floats what it gave above the player: the rounds added to a kind
// carried, the name of a new weapon (in a free slot or swapped in), the health a pack gave. The
// text follows the player, rises, fades out and is gone after its time.
TEST(PlayerFeedback, TakingAPickupFloatsWhatItGaveAboveThePlayer) {
  PlayerWorld w;
  engine::World& world = *w.world;
  PlayerController& p = w.spawn();
  auto floating = [&] { return world.findObjectsOfType<FloatingText>(); };
  struct Case {
    const char* drop;
    int32_t damageBefore;
    std::string text;
  };
  const Case cases[] = {
      {"Drop_pistol", 0, "+20 pistol"},  // the kind in hand
      {"Drop_uzi", 0, "uzi"},            // a free slot
      {"HP", 0, "+0 health"},            // at full health a pack gives nothing
      {"HP", 30, "+30 health"},          // up to the maximum
      {"Drop_ak", 0, "ak"},              // the last free slot
      {"Drop_galil", 0, "galil"},        // every slot full: swapped in after standing on it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drop);
    if (c.damageBefore) p.ReceiveDamage(BulletInfo{{}, c.damageBefore});
    world.instantiate(world.resources().loadTemplate(c.drop), p.gameObject().position(),
                      engine::Quat::identity());
    w.frames(8);  // the swap takes 0.1 s on the pickup
    const std::vector<FloatingText*> shown = floating();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->gameObject().getComponent<engine::TextMesh>()->text, c.text);
    w.frames(100);  // 2 s: gone
    EXPECT_TRUE(floating().empty());
  }

  world.instantiate(world.resources().loadTemplate("Drop_uzi"), p.gameObject().position(),
                    engine::Quat::identity());
  w.frames(2);
  FloatingText& text = *floating().at(0);
  auto* label = text.gameObject().getComponent<engine::TextMesh>();
  const float opaque = label->color.a;
  const engine::Vec3 above = text.gameObject().position() - p.gameObject().position();
  EXPECT_GT(above.z, 0);
  w.move(1, 0);
  w.frames(10);  // the player walks on: the text goes with it, higher up
  w.move(0, 0);
  const engine::Vec3 later = text.gameObject().position() - p.gameObject().position();
  EXPECT_NEAR(later.x, above.x, 1e-3f);
  EXPECT_GT(later.z, above.z);
  EXPECT_EQ(label->color.a, opaque) << "it holds before it fades";
  w.frames(30);
  const float fading = label->color.a;
  EXPECT_LT(fading, opaque);
  EXPECT_GT(fading, 0);
  w.gm().PauseGame();  // paused, it stands still
  w.frames(200);
  ASSERT_EQ(floating().size(), 1u);
  EXPECT_EQ(label->color.a, fading);
}

// A hit on the player flashes the screen's edge and fades it out in real time; so does the
// lethal one, which is followed by the results panel. A hit on a bot, or one of no damage,
// shows nothing there.
TEST(PlayerFeedback, EveryHitOnThePlayerFlashesTheScreensEdgeTheKillingOneToo) {
  PlayerWorld w;
  engine::World& world = *w.world;
  auto* edge = world.findObjectOfType<ScreenEdgeFlash>();
  ASSERT_NE(edge, nullptr);
  engine::GameObject& top = *world.findByPath("Canvas/HitEdge/Top");
  const float full = top.getComponent<engine::Image>()->color.a;
  EXPECT_FALSE(top.activeSelf()) << "hidden until a hit";
  PlayerController& p = w.spawn();
  engine::ObjectRef bot = world.instantiate(world.resources().loadTemplate("Bot"), {200, 3, 200},
                                            engine::Quat::identity());
  auto hitFor = [](int32_t dmg) { return engine::Arg{BulletInfo{{}, dmg}}; };
  bot->broadcastMessage("ReceiveDamage", hitFor(10));
  p.gameObject().broadcastMessage("ReceiveDamage", hitFor(0));
  w.frames(1);
  EXPECT_FALSE(edge->showing());

  p.gameObject().broadcastMessage("ReceiveDamage", hitFor(10));
  EXPECT_TRUE(top.activeSelf());
  EXPECT_EQ(top.getComponent<engine::Image>()->color.a, full);
  const int steps = static_cast<int>(std::lround(edge->seconds / 0.02f));  // frames of 0.02 s
  w.gm().PauseGame();  // real time: it fades on a paused game
  w.frames(steps / 2);
  const float half = top.getComponent<engine::Image>()->color.a;
  EXPECT_NEAR(half, full / 2, 0.05f);
  w.frames(steps - steps / 2 + 1);
  EXPECT_FALSE(edge->showing());
  EXPECT_FALSE(top.activeSelf());
  w.gm().ResumeGame();

  p.gameObject().broadcastMessage("ReceiveDamage", hitFor(1000));
  w.frames(1);
  EXPECT_TRUE(w.gm().LosePnl->activeSelf());
  EXPECT_EQ(world.findObjectOfType<PlayerController>(), nullptr);
  EXPECT_TRUE(edge->showing()) << "the death itself flashes";
  w.frames(steps + 1);
  EXPECT_FALSE(edge->showing());
}
