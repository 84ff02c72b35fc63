// The match's start sequence and the match screen's controls.
#include "engine/api/world.h"
#include "match/gm.h"

void GM::start() {
  LoadPP();
  // Starting a routine runs its first step at once: the first bots exist, and the
  // leaderboard lists them, by the end of this call.
  startRoutine("BotSpawner", BotSpawner());
  startRoutine("LiderBoard", LiderBoard());
}

void GM::Menu() {
  // The scene changes after this frame, so the event goes out while the match is loaded.
  world().loadScene("Menu");
  engine::callBehaviour(world(), "KivAnalytics", "pSetEventStr", std::string("Go to Menu"));
}

void GM::PauseGame() { world().setTimeScale(0); }

void GM::ResumeGame() { world().setTimeScale(1); }
