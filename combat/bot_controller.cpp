#include "combat/bot_controller.h"

#include <cstdio>
#include <string>

#include "combat/loadout.h"
#include "engine/api/math.h"
#include "engine/api/physics.h"
#include "engine/api/services.h"
#include "engine/api/world.h"
#include "weapons/match_port.h"

ENGINE_REGISTER(BotController, BasePlayer)

namespace {
constexpr float kFirstCheckDelay = 2.0f;
constexpr float kCheckInterval = 0.25f;
constexpr int32_t kWanderRange = 100;  // random destinations in [-100, 100)
constexpr int32_t kHuntRange = 15;     // points near the target in [-15, 15)
constexpr int32_t kRegenDivisor = 200;

std::string formatPosition(engine::Vec3 p) {
  char buf[96];
  // Adding 0 turns a negative zero into zero.
  std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", p.x + 0.0f, p.y + 0.0f, p.z + 0.0f);
  return buf;
}
}  // namespace

std::optional<DropsType> BotController::currentWeaponKind() const {
  if (const Weapon* w = currWeaapon.get()) return w->weaponType;
  return std::nullopt;
}

void BotController::start() {
  engine::GameObject& self = gameObject();
  engine::Random& random = world().random();
  child_zjk = self.child(1);
  if (!weapons.empty()) {
    const int32_t r = random.range(0, static_cast<int32_t>(weapons.size()));
    loadout::takeInHand(weapons, static_cast<size_t>(r), currWeaapon);
  }
  NMA = self.getComponent<engine::NavMeshAgent>();
  detection_ = self.getComponentInChildren<DetectionVolume>();
  startRoutine("CheckFinalDestination", CheckFinalDestination());
  static const std::vector<engine::Sprite> kNoFaces;
  const MatchPort* match = MatchPort::of(world());
  const auto& faces = match ? match->faceStickers() : kNoFaces;
  if (!faces.empty())
    loadout::wearSticker(face, faces, random.range(0, static_cast<int32_t>(faces.size())));
}

void BotController::update() {
  engine::GameObject* aim = child_zjk.get();
  engine::GameObject* body = container.get();
  if (!aim || !body) return;
  // The body sprite faces the aim and flips over when aiming to the left.
  // One walk up the hierarchy for both readings of the aim's heading.
  const engine::Quat heading = aim->rotation();
  const engine::GameObject* holder = body->parentObject();
  const engine::Quat above = holder ? holder->rotation() : engine::Quat::identity();
  // The same aim under the same parent turns the body just as the last frame did.
  if (bodyTurned_ && engine::sameBits(heading, lastHeading_) &&
      engine::sameBits(above, lastAbove_) && engine::sameBits(body->localRotation(), lastBody_))
    return;
  static const engine::AngleLimit kFacingRight(90);
  const bool left = !kFacingRight.below(heading * engine::Vec3::forward(), engine::Vec3::right());
  body->setEulerAngles({left ? 180.0f : 0.0f, heading.yaw() - 90.0f, 0.0f});
  lastHeading_ = heading;
  lastAbove_ = above;
  lastBody_ = body->localRotation();
  bodyTurned_ = true;
}

engine::Routine BotController::CheckFinalDestination() {
  co_await engine::WaitForSeconds{kFirstCheckDelay};
  for (;;) {
    if (engine::NavMeshAgent* agent = NMA.get()) {
      const bool arrived = !agent->pathPending() &&
                           agent->remainingDistance() <= agent->stoppingDistance &&
                           (!agent->hasPath() || agent->velocity() == engine::Vec3{});
      if (arrived) FinalDestinationGenerator();
    }
    // Regeneration: maximum / 200 per tick, so nothing at level 1.
    if (hpSld) addHP(static_cast<int32_t>(hpSld->maxValue()) / kRegenDivisor);
    co_await engine::WaitForSeconds{kCheckInterval};
  }
}

void BotController::FinalDestinationGenerator() {
  engine::Random& random = world().random();
  engine::NavMeshAgent* agent = NMA.get();
  engine::GameObject* target = enemy.get();
  if (!target) {
    const float x = static_cast<float>(random.range(-kWanderRange, kWanderRange));
    const float z = static_cast<float>(random.range(-kWanderRange, kWanderRange));
    if (agent) agent->setDestination({x, 0, z});
    return;
  }
  if (!agent) return;
  const engine::Vec3 p = target->position();
  const float dx = static_cast<float>(random.range(-kHuntRange, kHuntRange));
  const float dz = static_cast<float>(random.range(-kHuntRange, kHuntRange));
  agent->setDestination({p.x + dx, 0, p.z + dz});
}

bool BotController::ownsObject(const engine::GameObject& o) const {
  for (const engine::GameObject* g = &o; g; g = g->parentObject())
    if (g == &gameObject()) return true;
  return false;
}

void BotController::onTriggerEnter(engine::Collider& other) {
  if (enemy) return;
  if (!other.compareTag("Player")) return;
  engine::GameObject& o = other.gameObject();
  // Its own body lies inside its own detection sphere.
  if (ownsObject(o)) return;
  enemy = o.ref();
  FinalDestinationGenerator();
  rotatorFirstStep_ = true;
  startRoutine("Rotator", engine::Routine::eachFixedStep<&BotController::Rotator>());
  if (DetectionVolume* d = detection_.get()) d->setOn(false);
}

// Resumed after every fixed step while it returns true.
bool BotController::Rotator() {
  if (rotatorFirstStep_) {
    rotatorFirstStep_ = false;
    // Once off, the body keeps its heading for good; only the pivot turns from now on.
    if (engine::NavMeshAgent* agent = NMA.get()) agent->updateRotation = false;
  }
  engine::GameObject* target = enemy.get();
  if (!target) {
    if (DetectionVolume* d = detection_.get()) d->setOn(true);
    return false;
  }
  engine::GameObject* aim = child_zjk.get();
  const engine::Vec3 self = gameObject().position();
  const engine::Vec3 there = target->position();
  if (aim) {
    const engine::Vec3 d = there - self;
    const float yaw = engine::mathf::atan2Deg(d.x, d.z);
    const float t = world().time().fixedDeltaTime * kTurnRate;
    aim->setRotation(engine::lerp(aim->rotation(), engine::Quat::euler(0, yaw, 0), t));
    Shooting(*aim, self, there);
  }
  return true;
}

void BotController::Shooting(const engine::GameObject& aim, engine::Vec3 self, engine::Vec3 there) {
  Weapon* w = currWeaapon.get();
  if (!w) return;
  // A bot that died this frame is still here until the frame ends; it fires no more.
  if (isDead() || gameObject().isBeingRemoved()) return;
  // Between two rounds (most steps of a hunt) the call would do nothing: skip the aim's tests.
  if (!w->wouldAct()) return;
  // Near enough first: it is the cheaper test, and both must hold.
  static const engine::AngleLimit kInFront(kFireAngle);
  if (MatchPort::sqrDist(there, self) < kFireRangeSqr &&
      kInFront.below(aim.forward(), there - self))
    w->Shootign();
}

void BotController::onDestroy() {
  stopRoutine("CheckFinalDestination");
  // No match is needed for the pack. When the scene unloads, a pack dropped here goes
  // with it: the unload also removes what removal handlers create.
  if (engine::TemplateRef pack = world().resources().loadTemplate("HP")) {
    engine::ObjectRef copy = world().instantiate(pack);
    if (engine::GameObject* drop = copy.get()) {
      drop->setName(kDeathDropName);
      drop->setPosition(gameObject().position());
      world().log().write("机器人销毁产生HP : " + drop->name() + " : " +
                          formatPosition(drop->position()));
    }
  }
}
