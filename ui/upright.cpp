/*
 * Turns the object back to no world rotation, skipping the work while the remembered rotations
 * match bit for bit.
 */
#include "ui/upright.h"

#include "engine/api/world.h"

ENGINE_REGISTER(Upright, engine::Component)

void Upright::straighten() {
  engine::GameObject& o = gameObject();
  const engine::GameObject* parent = o.parentObject();
  const engine::Quat above = parent ? parent->rotation() : engine::Quat::identity();
  if (straight_ && engine::sameBits(above, parentTurn_) &&
      engine::sameBits(o.localRotation(), ownTurn_))
    return;
  o.setRotation(engine::Quat::identity());
  parentTurn_ = above;
  // Read after setRotation, since the next check compares against the straightened local rotation.
  ownTurn_ = o.localRotation();
  straight_ = true;
}
