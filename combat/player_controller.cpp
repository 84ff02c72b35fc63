/*
 * Turns stick input into aiming, firing and movement, and pickups into weapons and ammunition. The
 * slots and the hand refer to objects of the `weapons` list, indexed by kind; equipping activates
 * one of them and creates nothing. Moover runs each fixed step and, when no gun is in hand, goes
 * through Timer and ThrowGrenade, which share isGrenade, canUseGrenade and the fuse kept in the
 * weapon itself. PickUpDrops chooses between more rounds, a free slot and a swap, and takePickup
 * removes the pickup once something was gained.
 */
#include "combat/player_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "combat/camera_controller.h"
#include "combat/loadout.h"
#include "engine/api/math.h"
#include "engine/api/services.h"
#include "engine/api/widgets.h"
#include "engine/api/world.h"
#include "weapons/match_port.h"

ENGINE_REGISTER(PlayerController, BasePlayer)

namespace {
bool isThrown(DropsType t) { return t == DropsType::flash || t == DropsType::grenade; }

// Adds in 64 bits and then clamps, so a count near the limit stops there instead of wrapping:
// 2147483640 + 20 gives 2147483647.
int32_t addClamped(int32_t a, int64_t b) {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min();
  constexpr int64_t hi = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::clamp(static_cast<int64_t>(a) + b, lo, hi));
}

// The kind's name, as the weapon slots show it.
std::string kindName(DropsType t) {
  const auto i = static_cast<int>(t);
  return i >= 0 && i < engine::EnumNames<DropsType>::count ? engine::EnumNames<DropsType>::names[i]
                                                           : std::string{};
}

void playAtCamera(engine::World& w, MatchPort& match, MatchSound sound) {
  engine::Camera* camera = match.mainCamera();
  // Without a main camera the sound plays at the world origin.
  w.audio().playClipAtPoint(match.sound(sound),
                            camera ? camera->gameObject().position() : engine::Vec3{},
                            PlayerController::kSoundVolume);
}
}  // namespace

void PlayerController::describe(engine::KindBuilder<PlayerController>& k) {
  k.op("ChangeWeapon", &PlayerController::ChangeWeapon);
  // The routine names here are the same ones passed to startRoutine.
  k.routine("ChangeWeaponInSlot", &PlayerController::ChangeWeaponInSlot);
  k.routine("_Timer", &PlayerController::_timer);
}

int32_t PlayerController::ammoFor(DropsType type) {
  if (isThrown(type)) return 5;
  return 5 * static_cast<int32_t>(type) + 20;
}

void PlayerController::addAmmo(Weapon& w, DropsType type) {
  w.allAmmo = addClamped(w.allAmmo, ammoFor(type));
}

std::optional<DropsType> PlayerController::currentWeaponKind() const {
  if (const Weapon* w = currWeapon.get()) return w->weaponType;
  return std::nullopt;
}

void PlayerController::awake() {
  // Each new life is followed from its first frame.
  if (auto* camera = world().findObjectOfType<CameraController>())
    camera->pc = engine::Ref<PlayerController>(this);
  // The aiming pivot is the first child of the first child. If there is no such body, child_weapon
  // stays empty and Moover skips the turn.
  if (engine::GameObject* body = gameObject().child(0).get()) child_weapon = body->child(0);
}

void PlayerController::start() {
  isPlayer = true;
  engine::Store& store = world().store();
  MatchPort* match = MatchPort::of(world());
  // A stored kind outside the weapon list (a damaged settings file) starts with the pistol.
  int32_t kind = store.getInt("currWeapon");
  if (kind < 0 || static_cast<size_t>(kind) >= weapons.size()) kind = 0;
  loadout::takeInHand(weapons, static_cast<size_t>(kind), currWeapon);
  if (Weapon* w = currWeapon.get()) {
    w->isPlayer = true;
    // Bought rounds are added before UpdateGUI, so the first label already counts them.
    if (match) w->allAmmo = addClamped(w->allAmmo, match->boughtStartAmmo());
    w->UpdateGUI();
  }
  // With nothing in hand this leaves slot 0 free for a pickup.
  weaponsOnYou[0] = currWeapon;
  if (match && face)
    loadout::wearSticker(face, match->faceStickers(), store.getInt("currentSmiles"));
  startRoutine("_Timer", _timer());
}

engine::Routine PlayerController::_timer() {
  for (;;) {
    // The match is looked up again on each pass, and the count comes before the wait, so one
    // second is credited as soon as the clock first runs.
    if (MatchPort* match = MatchPort::of(world())) match->survivedASecond();
    co_await engine::WaitForSeconds{1};
  }
}

void PlayerController::Moover() {
  // A combatant that died this step is gone at the end of the frame; it acts no more.
  if (isDead()) return;
  engine::World& w = world();
  const engine::Input& input = w.input();
  const float step = w.time().fixedDeltaTime;
  const float aimX = input.axis("Horizontal1");
  const float aimY = input.axis("Vertical1");
  Weapon* weapon = currWeapon.get();
  if (aimX != 0 || aimY != 0) {
    // The pivot's yaw is the stick's bearing: 0 up, 90 right, 180 down, -90 left.
    const float a = engine::angle(engine::Vec2{aimX, aimY}, engine::Vec2{1, 0});
    // The angle to +x does not tell up from down, so the sign does. Stick straight down: a = 90, s
    // = -1, yaw 90 + 90 = 180. Stick full left: a = 180, s = 1, yaw -90.
    const float s = aimY >= 0 ? 1.0f : -1.0f;
    if (engine::GameObject* pivot = child_weapon.get())
      pivot->setLocalEulerAngles({0, 90 - s * a, 0});
    if (TimerGrenade) {
      engine::GameObject& label = TimerGrenade->gameObject();
      label.setLocalEulerAngles(aimX > 0 ? engine::Vec3{90, 0, 0} : engine::Vec3{-90, 180, 0});
    }
    if (weapon && isGun(weapon->weaponType)) {
      weapon->Shootign();
    } else if (canUseGrenade) {
      isGrenade = true;
      Timer();
    }
  } else {
    // The stick is back at its centre: a charge under way is thrown with the fuse it has reached.
    // isGrenade is already false after an automatic throw, so that one is not repeated here.
    if (isGrenade && weapon && isThrown(weapon->weaponType))
      ThrowGrenade(weapon->bulletsTimeOfLife);
    // Only a centred stick allows charging again.
    canUseGrenade = true;
  }
  // Written straight to the position: not normalised, not kept inside the arena.
  const engine::Vec3 move{input.axis("Horizontal"), 0, input.axis("Vertical")};
  engine::GameObject& self = gameObject();
  self.setPosition(self.position() + move * (step * kMoveSpeed));
}

void PlayerController::Timer() {
  Weapon* weapon = currWeapon.get();
  if (!weapon) return;
  // From 0.2 to the full 0.5 takes 0.3 x 5 = 1.5 seconds. The label shows 5 minus the tenths
  // reached, so it counts 3, 2, 1, half a second each.
  weapon->bulletsTimeOfLife += world().time().fixedDeltaTime / kChargeDivisor;
  if (TimerGrenade) {
    const auto shown = static_cast<int64_t>(std::trunc(10.0f * weapon->bulletsTimeOfLife));
    TimerGrenade->text = std::to_string(5 - shown);
  }
  if (weapon->bulletsTimeOfLife >= kFullCharge) {
    ThrowGrenade(0);
    // Holding the stick after the automatic throw would otherwise start a new charge on the next
    // step.
    canUseGrenade = false;
  }
}

void PlayerController::ThrowGrenade(float t) {
  if (TimerGrenade) TimerGrenade->text.clear();
  if (Weapon* weapon = currWeapon.get()) {
    // The fuse has to be in the weapon before Shootign runs; afterwards it goes back to the
    // starting value for the next charge.
    weapon->bulletsTimeOfLife = t;
    weapon->Shootign();
    weapon->bulletsTimeOfLife = kFuseAfterThrow;
  }
  isGrenade = false;
}

Weapon* PlayerController::weaponOfKind(DropsType type) const {
  // A kind with no entry in the list comes back as null, which the callers test.
  return loadout::weaponAt(weapons, static_cast<size_t>(type));
}

bool PlayerController::HaveSameWeapon(DropsType type) const {
  return std::any_of(weaponsOnYou.begin(), weaponsOnYou.end(), [type](const auto& s) {
    const Weapon* w = s.get();
    return w && w->weaponType == type;
  });
}

bool PlayerController::HaveAFreeWeaponSlots() const {
  // A slot whose weapon object is gone counts as free too.
  return std::any_of(weaponsOnYou.begin(), weaponsOnYou.end(),
                     [](const auto& s) { return !s.get(); });
}

void PlayerController::takePickup(const std::string& gained) {
  world().destroy(dropObject);
  if (MatchPort* match = MatchPort::of(world())) {
    playAtCamera(world(), *match, MatchSound::pickupTaken);
    match->ShowPickupText(gameObject(), gained);
  }
}

void PlayerController::GiveAmmoInSameWeapon(DropsType type) {
  for (const auto& s : weaponsOnYou) {
    if (Weapon* w = s.get(); w && w->weaponType == type) {
      addAmmo(*w, type);
      // One pickup feeds one weapon.
      break;
    }
  }
  // The label shows the weapon in hand, which need not be the one that got the rounds.
  if (Weapon* inHand = currWeapon.get()) inHand->UpdateGUI();
  takePickup("+" + std::to_string(ammoFor(type)) + " " + kindName(type));
}

void PlayerController::PutWeaponInFreeSlot(DropsType type) {
  Weapon* w = weaponOfKind(type);
  if (!w) return;  // no weapon of that kind in this template: the pickup stays
  for (auto& s : weaponsOnYou) {
    if (!s.get()) {
      // The weapon is stored but neither activated nor put in hand; ChangeWeapon brings it out
      // later.
      s = engine::Ref<Weapon>(w);
      addAmmo(*w, type);
      break;
    }
  }
  takePickup(kindName(type));
}

void PlayerController::PickUpDrops() {
  // Testing for the same kind first keeps a kind from filling two slots, which slotOfWeaponInHand
  // relies on because it compares kinds. A swap starts only when every slot is filled with other
  // kinds.
  if (HaveSameWeapon(dropType)) {
    GiveAmmoInSameWeapon(dropType);
  } else if (HaveAFreeWeaponSlots()) {
    PutWeaponInFreeSlot(dropType);
  } else {
    startRoutine("ChangeWeaponInSlot", ChangeWeaponInSlot());
  }
}

int PlayerController::slotOfWeaponInHand() const {
  const Weapon* inHand = currWeapon.get();
  if (!inHand) return 0;
  for (int i = 0; i < kSlots; ++i)
    if (const Weapon* w = slot(i); w && w->weaponType == inHand->weaponType) return i;
  return 0;
}

void PlayerController::deactivateAllWeapons() {
  for (const engine::ObjectRef& o : weapons)
    if (engine::GameObject* g = o.get()) g->setActive(false);
}

engine::Routine PlayerController::ChangeWeaponInSlot() {
  MatchPort* match = MatchPort::of(world());
  engine::Ref<engine::Image> indicator =
      match ? match->swapIndicator() : engine::Ref<engine::Image>{};
  // The indicator shows the swap's progress while it runs; its fill is 0 otherwise.
  if (engine::Image* img = indicator.get()) img->gameObject().setActive(true);
  // With a fixed step of 0.02 s, each pass adds 0.2, so the swap takes about five steps. The
  // indicator is checked at every use because it may disappear during the wait.
  float t = 0;
  while (t < 1) {
    t += world().time().fixedDeltaTime / kSwapSeconds;
    if (engine::Image* img = indicator.get()) img->setFillAmount(t);
    co_await engine::NextFixedStep{};
  }
  if (engine::Image* img = indicator.get()) img->setFillAmount(0);
  Weapon* taken = weaponOfKind(dropType);
  // Leaving here keeps the hand, the slots and the pickup as they were.
  if (!taken) co_return;
  deactivateAllWeapons();
  taken->gameObject().setActive(true);
  // The weapon in hand is the one given up.
  weaponsOnYou[static_cast<size_t>(slotOfWeaponInHand())] = engine::Ref<Weapon>(taken);
  // Must follow the slot lookup above: with the new weapon already in hand, its kind would match
  // no slot and slot 0 would be overwritten.
  currWeapon = engine::Ref<Weapon>(taken);
  addAmmo(*taken, dropType);
  taken->UpdateGUI();
  takePickup(kindName(dropType));
}

void PlayerController::ChangeWeapon() {
  const int i = slotOfWeaponInHand();
  const int n = i + 1 == kSlots ? 0 : i + 1;
  deactivateAllWeapons();
  // Slots fill from the front, so an empty next slot means the end of the row. With two weapons
  // the hand goes 0, 1, 0.
  Weapon* next = slot(n) ? slot(n) : slot(0);
  currWeapon = engine::Ref<Weapon>(next);
  // Every weapon is inactive by now, so with slot 0 empty as well the hand is left empty.
  if (!next) return;
  next->gameObject().setActive(true);
  next->UpdateGUI();
}
