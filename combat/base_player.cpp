#include "combat/base_player.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/api/physics.h"
#include "engine/api/render.h"
#include "engine/api/services.h"
#include "engine/api/widgets.h"
#include "engine/api/world.h"
#include "weapons/drop_controller.h"
#include "weapons/match_port.h"

ENGINE_REGISTER(BasePlayer, engine::Component)

namespace {
constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int64_t kIntMin = std::numeric_limits<int32_t>::min();

int32_t clampToInt(int64_t v) { return static_cast<int32_t>(std::clamp(v, kIntMin, kIntMax)); }

std::string labelText(const engine::Ref<engine::TextMesh>& label) {
  return label ? label->text : std::string{};
}
}  // namespace

void BasePlayer::describe(engine::KindBuilder<BasePlayer>& k) {
  k.op("ReceiveDamage", &BasePlayer::ReceiveDamage);
  k.op("AddScore", &BasePlayer::AddScore);
}

int32_t BasePlayer::HP() const {
  if (!hpSld) return 0;
  return clampToInt(static_cast<int64_t>(std::trunc(static_cast<double>(hpSld->value()))));
}

void BasePlayer::setHP(int32_t value) {
  if (hpSld) hpSld->setValue(static_cast<float>(value));
}

void BasePlayer::addHP(int64_t delta) { setHP(clampToInt(HP() + delta)); }

engine::Routine BasePlayer::ChangeWeaponInSlot() { co_await engine::NextFrame{}; }

void BasePlayer::ReceiveDamage(BulletInfo info) {
  if (dead_) return;
  if (!firstHit_) {
    const engine::Time& t = world().time();
    firstHit_ = t.inFixedStep ? t.fixedTime : t.time;
  }
  addHP(-static_cast<int64_t>(info.dmg));
  if (HP() > 0) return;
  dead_ = true;

  // Without a match (a scene that has none) only the death itself happens.
  MatchPort* match = MatchPort::of(world());
  // The shooter may have gone while its shot flew: then nobody is credited or named.
  engine::GameObject* owner = info.owner.get();
  BasePlayer* killer = owner ? owner->getComponent<BasePlayer>() : nullptr;
  if (owner) {
    owner->broadcastMessage("AddScore");
    if (killer && match) match->countKillByKillersWeapon(*killer);
  }
  if (canCreateInfo && owner) {
    if (match)
      match->DisplayKillingInfo(killer ? labelText(killer->nik) : std::string{}, labelText(nik));
    canCreateInfo = false;
  }
  if (isPlayer && match) {
    match->RecordKiller(*this, owner);
    match->Lose();
  }
  world().destroy(object());
}

void BasePlayer::AddScore() {
  if (MatchPort* match = MatchPort::of(world())) match->creditKill(*this);
  exp = clampToInt(static_cast<int64_t>(exp) + kExpPerKill);
  levelUp();
}

void BasePlayer::levelUp() {
  while (level < std::numeric_limits<int32_t>::max()) {
    const int32_t need = GetExp(level + 1);
    // Past the last level the curve can express, experience cannot reach the next one.
    if (need == std::numeric_limits<int32_t>::max() || exp < need) break;
    ++level;
    // The maximum is raised before the health is added: 40 of 100 becomes 140 of 200.
    if (hpSld)
      hpSld->setMaxValue(static_cast<float>(static_cast<int64_t>(kHealthPerLevel) * level));
    if (lvl) lvl->text = "等级: " + std::to_string(level);
    addHP(kHealthPerLevel);
  }
}

int32_t BasePlayer::GetExp(int32_t lvl) {
  if (lvl < 3) return 100;
  // Single precision throughout, one addition at a time, as the curve was tuned.
  const float p = engine::mathf::pow(1.1f, static_cast<float>(lvl));
  const float step = p * 100.0f;
  float sum = 100.0f;
  for (int32_t i = 0; i < lvl - 2; ++i) {
    sum += step;
    if (!(sum < 2147483648.0f)) return std::numeric_limits<int32_t>::max();
  }
  return static_cast<int32_t>(sum);
}

void BasePlayer::onTriggerEnter(engine::Collider& other) {
  if (!other.compareTag("drops") || dead_) return;
  engine::GameObject& pickup = other.gameObject();
  // A pickup already taken this frame is on its way out.
  if (pickup.isBeingRemoved()) return;
  auto* drop = pickup.getComponent<DropController>();
  if (!drop) return;
  if (drop->dropType == DropsType::health) {
    const int32_t before = HP();
    addHP(kHealthPack);
    world().destroy(pickup.ref());
    if (MatchPort* match = MatchPort::of(world())) {
      engine::Camera* camera = match->mainCamera();
      world().audio().playClipAtPoint(match->sound(MatchSound::healthPack),
                                      camera ? camera->gameObject().position() : engine::Vec3{},
                                      0.5f);
      // What the pack gave: nothing at full health.
      match->ShowPickupText(gameObject(),
                            "+" + std::to_string(static_cast<int64_t>(HP()) - before) + " health");
    }
    return;
  }
  dropType = drop->dropType;
  dropObject = pickup.ref();
  PickUpDrops();
}

void BasePlayer::onTriggerExit(engine::Collider& other) {
  if (!other.compareTag("drops")) return;
  stopRoutine("ChangeWeaponInSlot");
  if (MatchPort* match = MatchPort::of(world()))
    if (engine::Image* fill = match->swapIndicator().get()) fill->setFillAmount(0);
}
