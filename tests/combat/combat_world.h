// A small match world for the combat and weapon tests: the game's own templates, the game's
// collision layers, a match manager whose start sequence is held back (no spawners), a main
// camera and the few widgets the combatants write to. Frames are stepped explicitly.
#pragma once

#include <string>

#include "combat/base_player.h"
#include "combat/bot_controller.h"
#include "engine/core/resources.h"
#include "engine/core/world_internals.h"
#include "engine/nav/navigation.h"
#include "engine/services/audio.h"
#include "engine/ui/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "match/gm.h"

inline engine::SceneSettings combatSceneSettings() {
  engine::SceneSettings s;
  s.layers = {"Default", "Body", "Detect", "Bullet", "Blast", "Drops"};
  s.collide = {{"Body", "Bullet"}, {"Body", "Blast"}, {"Body", "Drops"}, {"Body", "Detect"}};
  return s;
}

struct CombatWorld {
  engine::World world;
  GM* gm = nullptr;
  engine::ObjectRef camera;
  engine::ObjectRef messages;  // kill messages land here

  CombatWorld() {
    // Before any collider exists: physics reads the layer matrix when it is first used.
    engine::WorldInternals::applySceneSettings(world, combatSceneSettings());
    engine::ObjectRef g = world.create("GM");
    gm = g->addComponent<GM>();
    gm->setEnabled(false);
    camera = world.create("Main Camera");
    camera->setTag("MainCamera");
    camera->setPosition({0, 50, 0});
    camera->addComponent<engine::Camera>();
    engine::ObjectRef canvas = world.create("Canvas");
    messages = world.create("Messages", canvas);
    gm->floatStatsContainer = messages;
    gm->killingInfo = engine::TemplateRef{
        "Message", engine::WorldInternals::createTemplateRoot(world, "Message")};
    gm->killingInfo.root->addComponent<engine::Text>();
    gm->LosePnl = world.create("LosePnl", canvas);
    gm->LosePnl->setActive(false);
    gm->fragBonus = label(canvas, "Frags");
    gm->AmmoTxt = label(canvas, "Ammo");
    gm->reloadAmmoImg = world.create("Reload", canvas)->addComponent<engine::Image>();
    gm->healthSound = {"health"};
    gm->pistol = {"shot"};
    gm->throwGrenade = {"throw"};
    gm->grenadeBoom = {"grenade_boom"};
    gm->flashBoom = {"flash_boom"};
    gm->flash = world.resources().loadTemplate("FlashBoom");
    gm->grenade = world.resources().loadTemplate("GrenadeBoom");
  }

  // A square walkable floor of +-300 for the bots' agents.
  void buildArena() {
    engine::ArenaSettings arena;
    arena.outline = {{-300, -300}, {300, -300}, {300, 300}, {-300, 300}};
    arena.cellSize = 1.0f;
    world.system<engine::Navigation>().build(arena);
  }

  engine::Text* label(engine::ObjectRef parent, std::string name) {
    return world.create(std::move(name), parent)->addComponent<engine::Text>();
  }

  void frames(int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i) world.step(dt);
  }
  void seconds(double s, double dt = 0.02) { frames(static_cast<int>(s / dt + 0.5), dt); }

  engine::ObjectRef spawn(const std::string& templateName, engine::Vec3 at) {
    return world.instantiate(world.resources().loadTemplate(templateName), at,
                             engine::Quat::identity());
  }
  // A bot at a point, entered into roster slot `slot` (when given) as the roster would.
  BotController* bot(engine::Vec3 at, int slot = -1, const std::string& name = "") {
    engine::ObjectRef o = spawn("Bot", at);
    auto* b = o->getComponent<BotController>();
    if (slot >= 0) gm->bts[slot].bot = b;
    if (b->nik) b->nik->text = name;
    return b;
  }
  size_t messageCount() const { return messages->childCount(); }
  size_t soundsNamed(const std::string& clip) {
    size_t n = 0;
    for (const auto& s : world.audio().played()) n += s.clip == clip;
    return n;
  }
};

// A damage record from a combatant (or from nobody).
inline BulletInfo hit(int32_t dmg, const engine::Component* from = nullptr) {
  return BulletInfo{from ? from->object() : engine::ObjectRef{}, dmg};
}

// A bare combatant (no bot behaviour): tag "Player", a health bar, name and level labels.
inline BasePlayer* combatant(CombatWorld& w, const std::string& name, float hp = 100,
                             float maxHp = 100) {
  engine::ObjectRef o = w.world.create(name);
  o->setTag("Player");
  auto* p = o->addComponent<BasePlayer>();
  p->hpSld = w.world.create("Health", o)->addComponent<engine::HealthBar>();
  p->hpSld->setMaxValue(maxHp);
  p->hpSld->setValue(hp);
  p->nik = w.world.create("Nik", o)->addComponent<engine::TextMesh>();
  p->nik->text = name;
  p->lvl = w.world.create("Level", o)->addComponent<engine::TextMesh>();
  return p;
}

// A combatant holding one weapon of the game's templates the way a bot holds it:
// Shooter/Pivot/Weapon/FirePoint/Bullet. The weapon is active; the shooter has no behaviour
// of its own, so tests fire by hand.
struct Armed {
  BasePlayer* shooter = nullptr;
  Weapon* weapon = nullptr;
  engine::ObjectRef pivot;
  BulletController* bullet(size_t i) const { return weapon->bulletsPull.at(i).get(); }
};

inline Armed armed(CombatWorld& w, const std::string& kind, engine::Vec3 at = {0, 3, 0},
                   float yaw = 90) {
  Armed a;
  a.shooter = combatant(w, "shooter");
  engine::GameObject& body = a.shooter->gameObject();
  body.setLayer(w.world.sceneSettings().layerIndex("Body"));
  body.addComponent<engine::BoxCollider>()->size = {4, 6, 4};
  body.setPosition(at);
  a.pivot = w.world.create("Pivot", body.ref());
  a.pivot->setLocalPosition({});
  a.pivot->setEulerAngles({0, yaw, 0});
  engine::TemplateRef t = w.world.resources().loadTemplate("Weapon_" + kind);
  engine::ObjectRef gun = w.world.instantiate(
      t, a.pivot->position(), a.pivot->rotation() * t.root->localRotation(), a.pivot);
  gun->setActive(true);
  a.weapon = gun->getComponent<Weapon>();
  return a;
}
