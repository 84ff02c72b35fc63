// The match manager: one per match scene. It owns the match state (money, the human player's
// kills and survival time in the current life, the pickup count, the roster), holds the
// templates, widgets and sounds the combatants and weapons share, and offers the operations the
// match screen's controls call. What lies below it (weapons, combatants, the screens' read-outs,
// the rewarded-video button) reaches it only as its MatchPort (weapons/match_port.h), through
// MatchPort::of(world); the match's own files and the programs above the game use GM::Inst.
//
// Its operations live in one file per concern: gm.cpp (kind, fields, Inst, Money, what it lends
// and counts for those below it),
// gm_match.cpp (start sequence, pause, menu, weapon change), gm_roster.cpp (bot spawning, names,
// leaderboard), gm_respawn.cpp (the human player's combatant), gm_drops.cpp (pickups around the
// player), gm_death.cpp (the end of a life, rewards, kill messages), gm_shop.cpp (the shop
// and the stored progress it restores).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "combat/base_player.h"
#include "engine/api/math.h"
#include "engine/api/render.h"
#include "engine/api/widgets.h"
#include "engine/api/world.h"
#include "match/bots.h"
#include "match/match_stats.h"
#include "weapons/match_port.h"

class GM : public MatchPort {
  ENGINE_KIND(GM)
 public:
  static constexpr int kDefaultRosterLength = 10;
  static constexpr int32_t kInitialSpawnRange = 250;  // first fill: x, z in [-250, 250)
  static constexpr int32_t kRefillSpawnRange = 100;   // refills: x, z in [-100, 100)
  static constexpr float kSpawnHeight = 3;
  // Given to a slot when the "names" resource holds no line.
  static constexpr const char* kFallbackBotName = "Bot";
  static constexpr const char* kDefaultPlayerName = "Нагибатор_Вася";
  static constexpr int32_t kPlayerSpawnRange = 250;  // x, z in [-250, 250)
  // Pickups: one per half second while at most this many are counted, this far from the player.
  static constexpr int32_t kMaxCountedDrops = 24;
  // Longest roster the scene may give (each entry is a combatant in the arena).
  static constexpr int32_t kMaxRoster = 1000;
  static constexpr float kDropsInterval = 0.5f;
  static constexpr float kDropsDistance = 95.0f;
  static constexpr float kDropsHeight = 4.0f;

  GM();

  // The match manager of the world's loaded scene: the cached one, or looked up by kind when the
  // cache is empty or stale (a previous match scene was removed). Null when the scene has none:
  // the callers then leave out what needs it, as every missing lookup changes nothing.
  static GM* Inst(const engine::World& world) { return world.singletons().find<GM>(); }

  // Money: every write stores it, rewrites the money label and the stored "money".
  int32_t Money() const { return _money; }
  void setMoney(int32_t value);
  // Adds (or, negative, subtracts) without overflow, clamped to the 32-bit range.
  void addMoney(int64_t delta) override;

  // The scene's main camera (where sounds of the match are heard), looked up once and again only
  // when it has been removed; null when there is none.
  engine::Camera* mainCamera() override;

  // sqrDist, the squared distance in the ground plane, is MatchPort's.
  // Orders the roster by kills, highest first; equal scores keep their relative order.
  static void Sortirator(std::vector<Bots>& roster);
  // The roster entry of a combatant (at most one), or null.
  Bots* rosterEntryOf(BasePlayer& combatant);
  // Reward for a life: 100 per kill plus one per 600 kill-seconds, clamped to 32 bits.
  static int32_t Reward(int32_t kills, int32_t seconds);

  // The shop and the stored progress. Item indices outside the item's arrays change nothing.
  static constexpr int32_t kStickerPrice = 1000;
  // A purchase is followed this many seconds of game time later by an interstitial.
  static constexpr float kAdsDelaySeconds = 3.5f;
  // Every this many ammunition purchases in a match start the delayed interstitial.
  static constexpr int32_t kAmmoPurchasesPerAd = 10;
  void LoadPP();
  void BuyASmile(int32_t n);
  void ChooseASmile(int32_t n);
  void BuyAnAmmo(int32_t n);
  void OpenShopPanel(int32_t n);
  void BackGroundChoice(int32_t n);
  void BuyAdsCounter();
  engine::Routine DelayAds();

  // Roster.
  engine::Routine BotSpawner();
  engine::Routine LiderBoard();
  std::string GivePLayerName();
  void ShowLiderBoard();
  // Puts a bot copy into roster entry `index` at a random point in [-range, range) in x and z.
  void spawnBot(size_t index, int32_t range);
  // The human player's combatant: created when there is none; the shop's lock covers and
  // read-outs reset and the stored background applied in every case.
  void Respawner();

  // Pickups around the living human player.
  engine::Routine DropsSpawner();
  // What a pickup gave, floating up beside the one who took it (a copy of `pickupText`; none
  // without that template).
  void ShowPickupText(const engine::GameObject& taker, const std::string& text) override;

  // Death and rewards.
  // The killer line of the results panel, written for the human player's death before Lose:
  // "击败者: " and the killer's leaderboard name, "你自己" for one's own shot or blast, and an
  // empty line when the shooter is gone (or has no name).
  static constexpr const char* kKillerPrefix = "击败者: ";
  static constexpr const char* kKilledBySelf = "你自己";
  void RecordKiller(BasePlayer& victim, const engine::GameObject* owner) override;
  void Lose() override;
  void LoseAdsCounter();
  void DisplayKillingInfo(std::string killerNik, std::string victimNik) override;
  // Counts a kill by the kind of the weapon in the killer's hand (match statistics; no effect on
  // play). Called once per death whose killer still exists.
  void countKillByKillersWeapon(const BasePlayer& killer) override;
  // The killer's own count: the human player's kills in this life, its roster entry's kills.
  void creditKill(BasePlayer& killer) override;

  // Controls of the match screen.
  void ChangeWeapon();
  void Menu();
  void PauseGame();
  void ResumeGame();
  // The window lost focus or the app went to the background (1): the game pauses. Coming back
  // (0) leaves it paused until the player resumes.
  void OnApplicationPause(int32_t paused);

  void start() override;

  // The rest of the port: counts (the match statistics, the survival clock, the pickup count in
  // gm_drops.cpp) and what it lends.
  void shotFired(DropsType kind) override;
  void hitLanded(DropsType kind, int64_t damage) override;
  void killingHitLanded(DropsType kind, double time, double timeToKill) override;
  void pickupExpired() override;
  void survivedASecond() override;
  engine::AudioClip sound(MatchSound which) const override;
  engine::TemplateRef blastTemplate(DropsType kind) const override;
  engine::Text* ammoLabel() const override;
  engine::Ref<engine::Image> swapIndicator() const override;
  const std::vector<engine::Sprite>& faceStickers() const override;
  int32_t boughtStartAmmo() const override;
  engine::GameObject* humanPlayer() const override;

  static void describe(engine::KindBuilder<GM>& k);

  template <class A>
  void fields(A& a) {
    a("_money", _money);
    a("BotsName", BotsName);
    a("startAmmo", startAmmo);
    a("currScore", currScore);
    a("currTime", currTime);
    a("dropsCount", dropsCount);
    a("bts", bts, 0, kMaxRoster);
    a("flash", flash);
    a("grenade", grenade);
    a("player", player);
    a("bot", bot);
    a("drops", drops);
    a("playerTransform", playerTransform);
    a("dropsContainer", dropsContainer);
    a("ammoCostMass", ammoCostMass);
    a("ammoCountMass", ammoCountMass);
    a("backGrounds", backGrounds);
    a("fon", fon);
    a("moneyTxt", moneyTxt);
    a("changeWeaponBtn", changeWeaponBtn);
    a("AmmoTxt", AmmoTxt);
    a("currMoneyTxt", currMoneyTxt);
    a("LosePnl", LosePnl);
    a("ammoCount", ammoCount);
    a("reloadAmmoImg", reloadAmmoImg);
    a("liderBoardTxt", liderBoardTxt);
    a("smileBuyBtns", smileBuyBtns);
    a("faces", faces);
    a("ammoCountTxt", ammoCountTxt);
    a("insets", insets);
    a("itemContainers", itemContainers);
    a("lockersMass", lockersMass);
    a("checkMarks", checkMarks);
    a("backsCheckMarks", backsCheckMarks);
    a("fragBonus", fragBonus);
    a("timeBonus", timeBonus);
    a("moneyBonus", moneyBonus);
    a("killerTxt", killerTxt);
    a("isSP", isSP);
    a("floatStatsContainer", floatStatsContainer);
    a("killingInfo", killingInfo);
    a("pickupText", pickupText);
    a("loseAdsCounter", loseAdsCounter);
    a("buyAdsCounter", buyAdsCounter);
    a("pistol", pistol);
    a("throwGrenade", throwGrenade);
    a("grenadeBoom", grenadeBoom);
    a("flashBoom", flashBoom);
    a("healthSound", healthSound);
    a("dropsTake", dropsTake);
    a("spawnPlayer", spawnPlayer);
    a("deathPlayer", deathPlayer);
  }

  // State.
  std::vector<std::string> BotsName;
  int32_t startAmmo = 0;
  int32_t currScore = 0;
  int32_t currTime = 0;
  int32_t dropsCount = 0;
  std::vector<Bots> bts;

  // Templates.
  engine::TemplateRef flash;
  engine::TemplateRef grenade;
  engine::TemplateRef player;
  engine::TemplateRef bot;
  std::vector<engine::TemplateRef> drops;

  engine::ObjectRef playerTransform;
  engine::ObjectRef dropsContainer;
  std::vector<int32_t> ammoCostMass;
  std::vector<int32_t> ammoCountMass;
  std::vector<engine::Texture> backGrounds;
  engine::Ref<engine::MeshRenderer> fon;

  // Widgets.
  engine::Ref<engine::Text> moneyTxt;
  engine::ObjectRef changeWeaponBtn;
  engine::Ref<engine::Text> AmmoTxt;
  engine::Ref<engine::Text> currMoneyTxt;
  engine::ObjectRef LosePnl;
  engine::Ref<engine::Text> ammoCount;
  engine::Ref<engine::Image> reloadAmmoImg;
  engine::Ref<engine::Text> liderBoardTxt;
  std::vector<engine::ObjectRef> smileBuyBtns;
  std::vector<engine::Sprite> faces;
  std::vector<engine::Ref<engine::Text>> ammoCountTxt;
  std::vector<engine::ObjectRef> insets;
  std::vector<engine::ObjectRef> itemContainers;
  std::vector<engine::ObjectRef> lockersMass;
  std::vector<engine::ObjectRef> checkMarks;
  std::vector<engine::ObjectRef> backsCheckMarks;
  engine::Ref<engine::Text> fragBonus;
  engine::Ref<engine::Text> timeBonus;
  engine::Ref<engine::Text> moneyBonus;
  engine::Ref<engine::Text> killerTxt;
  bool isSP = false;
  engine::ObjectRef floatStatsContainer;
  engine::TemplateRef killingInfo;
  engine::TemplateRef pickupText;

  int32_t loseAdsCounter = 0;
  int32_t buyAdsCounter = 0;

  // Match statistics, not scene settings: kills with a killer, in total and by the kind of the
  // weapon in the killer's hand when the victim died (index: DropsType value; kills by a
  // combatant without a weapon count in total only).
  int64_t killsCounted = 0;
  std::array<int64_t, 8> killsByKillersWeapon{};
  // Shots, hits, damage and kills by the kind of weapon whose round or blast did it (the
  // balancing lab's), whatever the killer holds by then.
  MatchStats stats;

  // Sounds.
  engine::AudioClip pistol;
  engine::AudioClip throwGrenade;
  engine::AudioClip grenadeBoom;
  engine::AudioClip flashBoom;
  engine::AudioClip healthSound;
  engine::AudioClip dropsTake;
  engine::AudioClip spawnPlayer;
  engine::AudioClip deathPlayer;

 private:
  // The human player's combatant, if it is alive (not dead, not on its way out).
  engine::GameObject* livingPlayer() const;

  int32_t _money = 0;
  engine::Ref<engine::Camera> camera_;
};
