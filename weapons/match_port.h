// The match as the game below the match manager sees it: what weapons, combatants, the screens'
// read-outs and the rewarded-video button report to the match, and what they borrow of it (its
// sounds, blast templates, widgets, face stickers, the camera). The match manager (GM, in
// match/) implements it; tests put a recording port in its place.
//
// It is reached afresh at each use with MatchPort::of(world), the first active one found by
// kind and cached until its object is removed, and never held across frames. A scene without a
// match has none: then whatever would have been reported or borrowed is left out, and the rest
// of the caller's work goes on.
//
// Damage and kill credit do not travel through here: they stay name-based messages between
// combatants (ReceiveDamage to the victim, AddScore to the killer), and the killer's AddScore
// then reports the credit with creditKill.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/api/math.h"
#include "engine/api/render.h"
#include "engine/api/singletons.h"
#include "engine/api/widgets.h"
#include "engine/api/world.h"
#include "weapons/drops_type.h"

class BasePlayer;  // combat/base_player.h: the combatants the reports name

// The match's shared sounds.
enum class MatchSound { shot, throwing, grenadeBoom, flashBoom, healthPack, pickupTaken };

class MatchPort : public engine::Component {
  ENGINE_KIND(MatchPort)
 public:
  static MatchPort* of(const engine::World& world) { return world.singletons().find<MatchPort>(); }

  // Squared distance in the ground plane (height ignored): the match's measure of nearness.
  static float sqrDist(engine::Vec3 a, engine::Vec3 b);

  // Weapons report (for the match statistics; counting never feeds back into play): a round
  // spent, a projectile or blast meeting a combatant with the damage it did to the living, and
  // the hit that killed, with the game time and the time from the victim's first hit.
  virtual void shotFired(DropsType kind) = 0;
  virtual void hitLanded(DropsType kind, int64_t damage) = 0;
  virtual void killingHitLanded(DropsType kind, double time, double timeToKill) = 0;
  // A pickup nobody took expired.
  virtual void pickupExpired() = 0;

  // Combatants report: a kill credited to the killer (its AddScore), the kill counted by the
  // weapon in the killer's hand, the kill message, the killer named for the results panel and
  // the end of the human player's life, and each second the human player survives.
  virtual void creditKill(BasePlayer& killer) = 0;
  virtual void countKillByKillersWeapon(const BasePlayer& killer) = 0;
  virtual void DisplayKillingInfo(std::string killerNik, std::string victimNik) = 0;
  virtual void RecordKiller(BasePlayer& victim, const engine::GameObject* owner) = 0;
  virtual void Lose() = 0;
  virtual void survivedASecond() = 0;
  // What a pickup gave, floating up beside the one who took it.
  virtual void ShowPickupText(const engine::GameObject& taker, const std::string& text) = 0;
  // Money from a rewarded video.
  virtual void addMoney(int64_t delta) = 0;

  // What they borrow. Answers may be empty (a clip or template the scene does not set, a widget
  // it lacks).
  virtual engine::Camera* mainCamera() = 0;
  virtual engine::AudioClip sound(MatchSound which) const = 0;
  // The explosion a thrown kind's projectile leaves: the flash blast for flash, the grenade
  // blast otherwise.
  virtual engine::TemplateRef blastTemplate(DropsType kind) const = 0;
  // The human player's ammunition read-out and the indicator of a weapon swap's progress.
  virtual engine::Text* ammoLabel() const = 0;
  virtual engine::Ref<engine::Image> swapIndicator() const = 0;
  virtual const std::vector<engine::Sprite>& faceStickers() const = 0;
  // Rounds bought in the shop for the next life's starting weapon.
  virtual int32_t boughtStartAmmo() const = 0;
  // The human player's current combatant, or null.
  virtual engine::GameObject* humanPlayer() const = 0;
};
