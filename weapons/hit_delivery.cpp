#include "weapons/hit_delivery.h"

#include "combat/base_player.h"
#include "match/gm.h"

void deliverHit(engine::GameObject& victim, const BulletInfo& info, DropsType kind) {
  // The combatant stays in place until the frame ends, so it can be asked after the message.
  BasePlayer* body = victim.getComponent<BasePlayer>();
  const bool wasAlive = body && !body->isDead();
  victim.broadcastMessage("ReceiveDamage", engine::Arg{info});
  GM* gm = GM::Find(victim.world());
  if (!gm) return;
  gm->stats.countHit(kind, wasAlive ? info.dmg : 0);
  if (!wasAlive || !body->isDead()) return;
  const engine::Time& t = victim.world().time();
  const double now = t.inFixedStep ? t.fixedTime : t.time;
  gm->stats.countKill(kind, now, now - body->firstHitTime().value_or(now));
}
