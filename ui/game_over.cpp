#include "ui/game_over.h"

#include "engine/api/services.h"
#include "monetisation/ad_empty.h"

ENGINE_REGISTER(GameOver, engine::Component)

void GameOver::onEnable() {
  world().log().write("游戏结束");
  if (AdEmpty* bridge = AdEmpty::Instance()) bridge->ADShowChaPing();
}
