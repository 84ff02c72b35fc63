/*
 * Walks the children in list order and places each active widget one spacing further down; other
 * children use no row.
 */
#include "match/kill_feed_layout.h"

#include "engine/api/widgets.h"
#include "engine/api/world.h"

ENGINE_REGISTER(KillFeedLayout, engine::Component)

void KillFeedLayout::update() {
  int row = 0;
  for (const engine::ObjectRef& child : gameObject().children()) {
    engine::GameObject* o = child.get();
    if (!o || !o->activeSelf()) continue;
    if (auto* w = o->getComponent<engine::Widget>()) w->position = {0, -spacing * row++};
  }
}
