#include "weapons/hit_delivery.h"

#include "weapons/hit_target.h"
#include "weapons/match_port.h"

void deliverHit(engine::GameObject& victim, const BulletInfo& info, DropsType kind) {
  // The combatant stays in place until the frame ends, so it can be asked after the message.
  const HitTarget* body = victim.getComponent<HitTarget>();
  const bool wasAlive = body && !body->isDead();
  victim.broadcastMessage("ReceiveDamage", engine::Arg{info});
  MatchPort* match = MatchPort::of(victim.world());
  if (!match) return;
  match->hitLanded(kind, wasAlive ? info.dmg : 0);
  if (!wasAlive || !body->isDead()) return;
  const engine::Time& t = victim.world().time();
  const double now = t.inFixedStep ? t.fixedTime : t.time;
  match->killingHitLanded(kind, now, now - body->firstHitTime().value_or(now));
}
