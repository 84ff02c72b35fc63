/*
 * Logs a line on every enable, then makes the request if a bridge exists.
 */
#include "ui/game_over.h"

#include "engine/api/services.h"
#include "ui/publisher_bridge.h"

ENGINE_REGISTER(GameOver, engine::Component)

void GameOver::onEnable() {
  world().log().write("游戏结束");
  if (PublisherBridge* bridge = PublisherBridge::Instance(world())) bridge->ADShowChaPing();
}
