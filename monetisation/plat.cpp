/*
 * Deactivates its own object at start unless the bridge reports OPPO as the platform, and logs
 * that it did so.
 */
#include "monetisation/plat.h"

#include "engine/api/services.h"
#include "monetisation/ad_empty.h"

ENGINE_REGISTER(plat, engine::Component)

void plat::start() {
  thisObject = object();
  engine::GameObject* o = thisObject.get();
  if (!o) {
    world().log().write("获取不到游戏对象");
    return;
  }
  if (AdEmpty::CurrentPlatform(world()) == platformName::OPPO) return;
  o->setActive(false);
  world().log().write("成功设置");
}
