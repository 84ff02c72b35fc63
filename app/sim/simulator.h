// The match simulator: loads the match scene headless, lets the bots fight on their own at
// full speed, and sums the match up (leaderboard, kill rate, kills per weapon kind, highest
// level, speed, and a hash of the final state that is the same for the same seed).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class World;
}

struct SimOptions {
  double seconds = 60;      // game seconds to simulate
  uint64_t seed = 1;        // the shared random generator's seed
  int roster = 0;           // roster length; 0 keeps the scene's roster
  double frameStep = 0.02;  // seconds per frame
  std::string scene = "Game";
  std::string contentDir;  // empty: the game's content folder
  // Called with the match's new world before its scene loads (the balancing lab's variants
  // change templates there).
  std::function<void(engine::World&)> prepareWorld;
};

struct SimResult {
  std::string leaderboard;  // the leaderboard label's final text
  double simulatedSeconds = 0;
  double wallSeconds = 0;
  int64_t kills = 0;                              // kill credits (sum of the roster's scores)
  std::array<int64_t, 8> killsByKillersWeapon{};  // by the kind in the killer's hand (DropsType)
  int32_t highestLevel = 0;                       // highest level any combatant reached
  uint64_t stateHash = 0;
  size_t objectCount = 0;  // live objects at the end
  double killsPerMinute() const {
    return simulatedSeconds > 0 ? kills * 60.0 / simulatedSeconds : 0;
  }
  double realTimeRatio() const { return wallSeconds > 0 ? simulatedSeconds / wallSeconds : 0; }
};

class Simulator {
 public:
  explicit Simulator(SimOptions options);
  ~Simulator();
  Simulator(const Simulator&) = delete;
  Simulator& operator=(const Simulator&) = delete;

  // Loads the scene (seeded, roster resized) and runs the first frame, which starts the match.
  void load();
  // Advances by whole frames until `seconds` more game seconds have passed.
  void advance(double seconds);
  // One frame.
  void frame();
  // Loads, advances to the requested length, and sums up.
  SimResult run();
  // The summary of the match so far.
  SimResult result() const;
  // Hash of the match state: roster (names, scores), live combatants (position to 1/100,
  // level, health), pickup count, game time.
  uint64_t stateHash() const;
  // Highest level any combatant has reached so far.
  int32_t highestLevel() const { return highestLevel_; }

  engine::World& world() { return *world_; }
  const SimOptions& options() const { return options_; }

 private:
  void resizeRoster();
  void noteLevels();

  SimOptions options_;
  std::unique_ptr<engine::World> world_;
  double wallSeconds_ = 0;
  int32_t highestLevel_ = 0;
  int64_t levelsSeenAtKill_ = -1;  // the kills counted when the levels were last looked at
};

// The summary as printed by arena-sim: the leaderboard, then one figure per line.
std::string formatResult(const SimResult& r);
