// A small match scene for the match manager's tests: a GM with a roster of 10 (entry 4 is the
// human player's), a bot template that is only a combatant with a name label, the widgets the
// manager writes, and a three-line "names" resource.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "combat/base_player.h"
#include "engine/api/services.h"
#include "engine/api/world.h"
#include "match/gm.h"
#include "support/test_world.h"

inline std::string matchTestContent() { return std::string(ARENA_TEST_DIR) + "/match/data"; }

// A copy of the fixture content in a temporary folder, with its own "names" resource (or none).
class ContentWithNames {
 public:
  explicit ContentWithNames(const std::string* names) {
    namespace fs = std::filesystem;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps runs of the suite side by side (two build trees) apart.
    dir_ = fs::temp_directory_path() /
           ("arena-match-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
            std::to_string(::getpid()) + "-" + std::to_string(counter()++));
    fs::remove_all(dir_);
    fs::copy(matchTestContent(), dir_, fs::copy_options::recursive);
    fs::remove(dir_ / "resources" / "names.txt");
    if (names) std::ofstream(dir_ / "resources" / "names.txt", std::ios::binary) << *names;
  }
  ~ContentWithNames() { std::filesystem::remove_all(dir_); }
  std::string dir() const { return dir_.string(); }

 private:
  static int& counter() {
    static int n = 0;
    return n;
  }
  std::filesystem::path dir_;
};

struct MatchFixture : TestWorld {
  explicit MatchFixture(const std::string& content = matchTestContent(), uint64_t seed = 1)
      : TestWorld(content) {
    world.random().setSeed(seed);
    world.loadSceneNow("Match");
  }
  GM& gm() { return (*GM::Inst(world)); }
  // The first frame runs the start sequence (the initial fill and the first leaderboard).
  void start() { frames(1); }

  int liveBots() {
    int n = 0;
    for (const Bots& b : gm().bts) n += b.bot ? 1 : 0;
    return n;
  }
};
