#include "match/mm.h"

#include <string>

#include "engine/api/services.h"
#include "engine/api/world.h"
#include "match/nickname.h"

ENGINE_REGISTER(MM, engine::Component)

void MM::describe(engine::KindBuilder<MM>& k) {
  k.op("SetNick", &MM::SetNick);
  k.op("StartGame", &MM::StartGame);
}

void MM::start() {
  // Shown as the field would keep it, without the change notification: opening the menu
  // stores nothing (a name stored by an older build may hold what a nickname no longer takes).
  if (inputField) inputField->text = cleanNickname(world().store().getString("name"));
}

void MM::SetNick() {
  if (!inputField) return;
  std::string nick = cleanNickname(inputField->text);
  // Written back directly: the cleaned text needs no second round of notifications.
  inputField->text = nick;
  world().store().setString("name", nick);
}

void MM::StartGame() {
  if (inputField && inputField->text.empty()) inputField->setText(kDefaultNick);
  world().loadScene("Game");
  if (engine::GameObject* panel = loadPnl.get()) panel->setActive(true);
  engine::callBehaviour(world(), "KivAnalytics", "pSetEventStr", std::string("Start Game"));
}
