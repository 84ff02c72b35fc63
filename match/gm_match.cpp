// The match's start sequence and the match screen's controls.
#include "combat/player_controller.h"
#include "engine/api/services.h"
#include "engine/api/world.h"
#include "match/behaviour_lookup.h"
#include "match/gm.h"

void GM::start() {
  LoadPP();
  // Starting a routine runs its first step at once: the first bots exist, and the
  // leaderboard lists them, by the end of this call.
  startRoutine("BotSpawner", BotSpawner());
  if (drops.empty()) world().log().write("GM: the scene lists no pickup templates (drops)");
  startRoutine("DropsSpawner", DropsSpawner());
  startRoutine("LiderBoard", LiderBoard());
}

void GM::ChangeWeapon() {
  if (auto* player = world().findObjectOfType<PlayerController>()) player->ChangeWeapon();
}

void GM::Menu() {
  // The scene changes after this frame, so the event goes out while the match is loaded.
  world().loadScene("Menu");
  callBehaviour(world(), "KivAnalytics", "pSetEventStr", std::string("Go to Menu"));
}

void GM::PauseGame() { world().setTimeScale(0); }

void GM::ResumeGame() { world().setTimeScale(1); }

void GM::OnApplicationPause(int32_t paused) {
  if (paused != 0) PauseGame();
}
