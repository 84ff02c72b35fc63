#include "weapons/bullet_controller.h"

#include "engine/api/physics.h"
#include "engine/api/render.h"
#include "engine/api/services.h"
#include "engine/api/world.h"
#include "weapons/grenade_damage_sphere.h"
#include "weapons/hit_delivery.h"
#include "weapons/match_port.h"

ENGINE_REGISTER(BulletController, engine::Component)

namespace {
// The combatant's tree is Combatant/Pivot/Weapon/Home/Projectile.
constexpr int kOwnerDepth = 4;
}  // namespace

void BulletController::awake() {
  engine::GameObject& self = gameObject();
  sp = self.parent();
  selfObject = self.ref();
  rb = self.getComponent<engine::Rigidbody>();
  sr = self.getComponent<engine::SpriteRenderer>();
  engine::GameObject* owner = &self;
  for (int i = 0; i < kOwnerDepth && owner; ++i) owner = owner->parentObject();
  _bulletInfo.owner = owner ? owner->ref() : engine::ObjectRef{};
  self.setActive(false);
}

engine::Routine BulletController::Timer(float t) {
  if (sr) sr->color = explodes() ? engine::Color::red() : bulletColor;
  co_await engine::WaitForSeconds{t};
  HideBullet();
}

void BulletController::HideBullet() {
  if (rb) {
    rb->velocity = {};
    rb->clearForce();
  }
  if (explodes()) Boom(weaponType, _bulletInfo);
  engine::GameObject& self = gameObject();
  if (engine::GameObject* home = sp.get()) {
    self.setPosition(home->position());
    self.setParent(sp, true);
    self.setActive(false);
  } else {
    // The combatant went while this flew: nothing to come home to.
    world().destroy(object());
  }
}

void BulletController::Boom(DropsType type, BulletInfo info) {
  MatchPort* match = MatchPort::of(world());
  if (!match) return;  // no match, no blast
  const bool flash = type == DropsType::flash;
  if (const engine::TemplateRef blast = match->blastTemplate(type)) {
    engine::ObjectRef copy =
        world().instantiate(blast, gameObject().position(), engine::Quat::identity());
    if (copy)
      if (auto* sphere = copy->getComponentInChildren<GrenadeDamageSphere>(true)) {
        sphere->_bulletInfo = info;
        sphere->weaponType = type;
      }
  }
  engine::Camera* camera = match->mainCamera();
  world().audio().playClipAtPoint(
      match->sound(flash ? MatchSound::flashBoom : MatchSound::grenadeBoom),
      camera ? camera->gameObject().position() : engine::Vec3{}, 0.5f);
}

void BulletController::onTriggerEnter(engine::Collider& other) {
  // A projectile that has come home this step hits nothing more. One whose combatant has gone
  // is only removed at the end of the frame and, like any object on its way out, still meets
  // what it enters until then.
  if (!gameObject().activeInHierarchy()) return;
  if (!other.compareTag("Player")) return;
  HideBullet();
  stopRoutine("Timer");
  deliverHit(other.gameObject(), _bulletInfo, weaponType);
}
