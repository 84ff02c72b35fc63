// What weapons and combatants report to the match and borrow of it, seen through a recording port
// in the match manager's place: the order of a death's reports, and a weapon's round and sound,
// reached afresh at each use.
#include "weapons/match_port.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/base_player.h"
#include "engine/api/services.h"
#include "support/test_world.h"
#include "weapons/weapon.h"

namespace {

std::string nameOf(const BasePlayer& p) { return p.nik ? p.nik->text : "?"; }
std::string kindName(DropsType k) {
  return engine::EnumNames<DropsType>::names[static_cast<int>(k)];
}

// Writes down every report, one line each, and lends what the test gives it.
class RecordingPort : public MatchPort {
  ENGINE_KIND(RecordingPort)
 public:
  std::vector<std::string> calls;
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::Text> ammo;
  engine::Ref<engine::Image> indicator;
  std::vector<engine::Sprite> faces;
  int32_t startAmmo = 0;

  void shotFired(DropsType k) override { calls.push_back("shot " + kindName(k)); }
  void hitLanded(DropsType k, int64_t damage) override {
    calls.push_back("hit " + kindName(k) + " " + std::to_string(damage));
  }
  void killingHitLanded(DropsType k, double, double) override {
    calls.push_back("killing hit " + kindName(k));
  }
  void pickupExpired() override { calls.push_back("pickup expired"); }
  void creditKill(BasePlayer& killer) override { calls.push_back("credit " + nameOf(killer)); }
  void countKillByKillersWeapon(const BasePlayer& killer) override {
    calls.push_back("count " + nameOf(killer));
  }
  void DisplayKillingInfo(std::string killer, std::string victim) override {
    calls.push_back("message " + killer + " > " + victim);
  }
  void RecordKiller(BasePlayer& victim, const engine::GameObject* owner) override {
    calls.push_back("killer of " + nameOf(victim) + ": " + (owner ? owner->name() : "nobody"));
  }
  void Lose() override { calls.push_back("Lose"); }
  void survivedASecond() override { calls.push_back("second"); }
  void ShowPickupText(const engine::GameObject&, const std::string& text) override {
    calls.push_back("text " + text);
  }
  void addMoney(int64_t delta) override { calls.push_back("money " + std::to_string(delta)); }

  engine::Camera* mainCamera() override { return camera.get(); }
  engine::AudioClip sound(MatchSound which) const override {
    return {"sound" + std::to_string(static_cast<int>(which))};
  }
  engine::TemplateRef blastTemplate(DropsType) const override { return {}; }
  engine::Text* ammoLabel() const override { return ammo.get(); }
  engine::Ref<engine::Image> swapIndicator() const override { return indicator; }
  const std::vector<engine::Sprite>& faceStickers() const override { return faces; }
  int32_t boughtStartAmmo() const override { return startAmmo; }
  engine::GameObject* humanPlayer() const override { return nullptr; }
};
ENGINE_REGISTER(RecordingPort, MatchPort)

std::string clipName(MatchSound s) { return "sound" + std::to_string(static_cast<int>(s)); }

// The game's templates and collision layers, and a recording port on an object of its own.
struct PortWorld : TestWorld {
  RecordingPort* port = nullptr;
  PortWorld() : TestWorld(gameContent()) {
    scene().layers({"Default", "Body", "Detect", "Bullet", "Blast", "Drops"},
                   {{"Body", "Bullet"}, {"Body", "Blast"}, {"Body", "Drops"}});
    port = addPort();
  }
  RecordingPort* addPort() { return scene().object("Port").addComponent<RecordingPort>(); }

  // A bare combatant named by its label: tag "Player", a health bar of 100.
  BasePlayer* combatant(const std::string& name) {
    engine::GameObject& o = scene().tagged(name, "Player");
    auto* p = o.addComponent<BasePlayer>();
    p->hpSld = world.create("Health", o.ref())->addComponent<engine::HealthBar>();
    p->hpSld->setMaxValue(100);
    p->hpSld->setValue(100);
    p->nik = world.create("Nik", o.ref())->addComponent<engine::TextMesh>();
    p->nik->text = name;
    return p;
  }
  Weapon* weapon(const std::string& kind) {
    engine::ObjectRef gun =
        world.instantiate(scene().loadTemplate("Weapon_" + kind), {}, engine::Quat::identity());
    gun->setActive(true);
    return gun->getComponent<Weapon>();
  }
};

}  // namespace

// A death reports in this order: the killer's credit (its AddScore), the count by its weapon,
// the kill message, and for the human player the killer's name and Lose; a second lethal hit in
// the same frame reports nothing more.
TEST(MatchPort, ADeathReportsInOrder) {
  enum class Shooter { bot, self, removed, notACombatant };
  struct Case {
    const char* name;
    Shooter shooter;
    bool human;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"a bot kills the human player",
       Shooter::bot,
       true,
       {"credit bot", "count bot", "message bot > victim", "killer of victim: bot", "Lose"}},
      {"a bot kills a bot",
       Shooter::bot,
       false,
       {"credit bot", "count bot", "message bot > victim"}},
      {"the human player's own blast",
       Shooter::self,
       true,
       {"credit victim", "count victim", "message victim > victim", "killer of victim: victim",
        "Lose"}},
      {"the shooter went while its shot flew",
       Shooter::removed,
       true,
       {"killer of victim: nobody", "Lose"}},
      {"a shooter that is no combatant", Shooter::notACombatant, false, {"message  > victim"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PortWorld w;
    BasePlayer* victim = w.combatant("victim");
    victim->isPlayer = c.human;
    engine::ObjectRef owner;
    switch (c.shooter) {
      case Shooter::bot:
        owner = w.combatant("bot")->object();
        break;
      case Shooter::self:
        owner = victim->object();
        break;
      case Shooter::removed:
        owner = w.combatant("gone")->object();
        w.world.destroy(owner);
        w.frames(1);
        break;
      case Shooter::notACombatant:
        owner = w.scene().object("turret").ref();
        break;
    }
    victim->ReceiveDamage(BulletInfo{owner, 60});
    EXPECT_TRUE(w.port->calls.empty()) << "a hit that does not kill reports nothing";
    victim->ReceiveDamage(BulletInfo{owner, 60});
    victim->ReceiveDamage(BulletInfo{owner, 60});
    EXPECT_EQ(w.port->calls, c.calls);
  }
}

// Each round spent is reported with its kind, and its sound is the port's for the kind: the shot
// for guns, the throw for thrown kinds. A refused round reports nothing. The port is looked up
// at each use: once removed, the next one in its place gets the reports.
TEST(MatchPort, AWeaponReportsEachRoundAndBorrowsItsSoundAtEachUse) {
  const std::pair<const char*, MatchSound> kinds[] = {{"pistol", MatchSound::shot},
                                                      {"rg", MatchSound::shot},
                                                      {"grenade", MatchSound::throwing},
                                                      {"flash", MatchSound::throwing}};
  for (auto [kind, sound] : kinds) {
    SCOPED_TRACE(kind);
    PortWorld w;
    Weapon* g = w.weapon(kind);
    g->Shootign();
    EXPECT_EQ(w.port->calls, std::vector<std::string>{std::string("shot ") + kind});
    ASSERT_FALSE(w.world.audio().played().empty());
    EXPECT_EQ(w.world.audio().played().back().clip, clipName(sound));

    g->Shootign();  // paced: refused
    EXPECT_EQ(w.port->calls.size(), 1u);

    RecordingPort* first = w.port;
    w.world.destroy(first->object());
    w.seconds(3);  // past the pacing and any reload
    RecordingPort* second = w.addPort();
    g->currAmmo = g->countAmmoInHolder;
    g->Shootign();
    EXPECT_EQ(second->calls, std::vector<std::string>{std::string("shot ") + kind});
  }
}

// The human player's ammunition read-out is the port's label: a player's weapon writes its
// rounds there when it starts and after each shot; without a port a weapon still fires.
TEST(MatchPort, APlayersWeaponWritesTheLentLabelAndFiresWithoutAPort) {
  PortWorld w;
  w.port->ammo = w.scene().object("Ammo").addComponent<engine::Text>();
  Weapon* g = w.weapon("ak");
  g->isPlayer = true;
  g->currAmmo = 10;
  g->allAmmo = 20;
  w.frames(1);
  EXPECT_EQ(w.port->ammo->text, "30");
  g->Shootign();
  EXPECT_EQ(w.port->ammo->text, "29");

  w.world.destroy(w.port->object());
  w.seconds(1);
  const size_t sounds = w.world.audio().played().size();
  g->Shootign();
  EXPECT_EQ(g->currAmmo, 8) << "the round is spent";
  EXPECT_EQ(w.world.audio().played().size(), sounds) << "no match, no clip to play";
}
