/*
 * Runs a weapon's firing cycle: a shot spends a round, launches a pooled projectile and starts a
 * timed pause, and an empty clip starts a timed reload. Both routines hold back firing through
 * canShoot, while isReload keeps a second reload from starting. Enabling the weapon resets both
 * flags.
 */
#include "weapons/weapon.h"

#include <cmath>
#include <string>

#include "engine/api/services.h"
#include "engine/api/widgets.h"
#include "engine/api/world.h"
#include "weapons/match_port.h"
#include "weapons/muzzle_flash.h"

ENGINE_REGISTER(Weapon, engine::Component)

void Weapon::onEnable() {
  // Coming back (a weapon switch) forgets a pacing wait or reload that deactivation cut short.
  canShoot = true;
  isReload = false;
}

void Weapon::start() {
  if (isPlayer) UpdateGUI();
}

void Weapon::Shootign() {
  if (currAmmo == 0 && allAmmo != 0) Reloading();
  if (canShoot && currAmmo > 0) {
    --currAmmo;
    if (MatchPort* match = MatchPort::of(world())) match->shotFired(weaponType);
    if (isPlayer) UpdateGUI();
    startRoutine("_rateOfFire", _rateOfFire());
    world().audio().playClipAtPoint(
        GetSound(weaponType), gameObject().position() + engine::Vec3{0, kSoundHeight, 0}, 1.0f);
    if (engine::GameObject* flash = muzzleFlash.get())
      if (auto* f = flash->getComponent<MuzzleFlash>()) f->show();
    // With every projectile in flight the round is spent and nothing flies.
    if (BulletController* bullet = firstResting()) launch(*bullet);
  }
  // Firing the last round starts the reload without waiting for another call; if one is already
  // running, isReload makes this do nothing.
  if (currAmmo == 0 && allAmmo >= 1) Reloading();
}

// An inactive object marks a projectile as free; empty references are skipped.
BulletController* Weapon::firstResting() const {
  for (const auto& ref : bulletsPull)
    if (BulletController* b = ref.get())
      if (!b->gameObject().activeSelf()) return b;
  return nullptr;
}

void Weapon::launch(BulletController& bullet) {
  engine::GameObject& self = gameObject();
  engine::GameObject& body = bullet.gameObject();
  bullet.bulletColor = isPlayer ? engine::Color::red() : engine::Color::white();
  if (engine::GameObject* fp = firePoint.get()) body.setPosition(fp->position());
  // Activation must precede the timer below, because routines cannot run on an inactive object.
  body.setActive(true);
  body.setParent({}, true);
  body.setLocalScale({8, 8, 1});
  // Scatter along the weapon's up axis; the direction is not normalised, as the data expects.
  const float s = std::sin(static_cast<float>(spread) * engine::mathf::kDeg2Rad);
  // A spread of 30 gives s = 0.5, so r lies within 0.5 of zero and the push ranges from 700 to
  // about 783.
  const float r = world().random().range(-s, s);
  const engine::Quat turn = self.rotation();  // one walk up the tree for both axes
  if (bullet.rb)
    bullet.rb->addForce((turn * engine::Vec3::right() + turn * engine::Vec3::up() * r) *
                        kLaunchForce);
  bullet.weaponType = weaponType;
  bullet._bulletInfo.dmg = Damage;
  bullet.startRoutine("Timer", bullet.Timer(bulletsTimeOfLife));
}

void Weapon::Reloading() {
  if (!isReload && allAmmo != 0) {
    startRoutine("_reload", _reload());
    isReload = true;
  }
}

// With a clip of 30, a player's reserve of 50 becomes 30 loaded and 20 left; a reserve of 20
// becomes 20 and 0. The last shot's pacing routine may set canShoot during the wait, but the empty
// clip still blocks firing.
engine::Routine Weapon::_reload() {
  canShoot = false;
  co_await engine::WaitForSeconds{reloadSpeed};
  // The clip is set, not topped up: a reload only starts with an empty clip.
  if (allAmmo < countAmmoInHolder) {
    currAmmo = allAmmo;
    if (isPlayer) allAmmo = 0;
  } else {
    currAmmo = countAmmoInHolder;
    if (isPlayer) allAmmo -= countAmmoInHolder;
  }
  canShoot = true;
  isReload = false;
}

engine::Routine Weapon::_rateOfFire() {
  canShoot = false;
  co_await engine::WaitForSeconds{rateOfFire};
  canShoot = true;
}

// Shows clip plus reserve, a sum that a player's reload leaves unchanged, so _reload need not
// refresh it. The 64-bit cast keeps the addition from overflowing.
void Weapon::UpdateGUI() {
  MatchPort* match = MatchPort::of(world());
  if (engine::Text* label = match ? match->ammoLabel() : nullptr)
    label->text = std::to_string(static_cast<int64_t>(currAmmo) + allAmmo);
}

engine::AudioClip Weapon::GetSound(DropsType type) const {
  const MatchPort* match = MatchPort::of(world());
  if (!match) return {};
  switch (type) {
    case DropsType::pistol:
    case DropsType::uzi:
    case DropsType::galil:
    case DropsType::ak:
    case DropsType::rg:
      return match->sound(MatchSound::shot);
    case DropsType::flash:
    case DropsType::grenade:
      return match->sound(MatchSound::throwing);
    default:
      return {};
  }
}
