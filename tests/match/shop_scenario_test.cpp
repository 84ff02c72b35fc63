// The shop and the menu on the game's own scenes, through the scenario driver: single runs
// in-process (tests/scenarios/shop, tests/scenarios/menu), restarts as separate driver
// processes on one store folder, and a driver killed in the middle of its purchases.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/store.h"
#include "support/scenario_run.h"

namespace {

using driver::Json;

// For a dump that is a single object. Dumps that are lists are indexed first and read directly.
bool shownAlone(const Json& objectDump) { return objectDump.at("active").get<bool>(); }

// The reference points into the roster passed in, so that dump must outlive its use. With no
// player entry the test is marked failed and a static null value is returned, which keeps the
// reference valid.
const Json& playerEntry(const Json& roster) {
  for (const Json& e : roster)
    if (e.at("isPlayer").get<bool>()) return e;
  static const Json none;
  ADD_FAILURE() << "no player entry";
  return none;
}

// Runs the driver binary on a scenario file as a process of its own; its dumps in order.
std::vector<Json> runDriverProcess(const std::string& relative, int* status = nullptr) {
  // Error output is folded into the same pipe, so a failing run shows its messages in the
  // expectation below. Lines that aren't JSON are dropped when the text is split.
  const std::string command =
      std::string(ARENA_DRIVER_BIN) + " " +
      (std::filesystem::path(ARENA_TEST_DIR) / "scenarios" / relative).string() + " 2>&1";
  std::vector<Json> dumps;
  FILE* out = popen(command.c_str(), "r");
  EXPECT_TRUE(out);
  // An empty list makes a caller's check on the number of dumps fail as well.
  if (!out) return dumps;
  std::string text;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, out)) text.append(buffer, n);
  // Waits for the driver to exit. A second run started after this one therefore opens the store
  // only when the first process is gone.
  const int rc = pclose(out);
  if (status) *status = rc;
  EXPECT_EQ(rc, 0) << relative << ": " << text;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    // Parsing with exceptions off gives a discarded value for a line that isn't JSON. Each line
    // that does parse must carry "value".
    Json line = Json::parse(text.substr(start, end - start), nullptr, false);
    if (!line.is_discarded()) dumps.push_back(line.at("value"));
    start = end + 1;
  }
  return dumps;
}

}  // namespace

TEST(ShopScenario, AStickerForExactly1000AndNotFor999) {
  ScenarioRun r = runScenarioFile("shop/sticker_price.jsonl");
  ASSERT_EQ(r.status, 0) << r.err;
  // Results are read by position, in the order the scenario prints its dumps. A dump added to the
  // scenario file shifts the indices after it.
  EXPECT_EQ(r[0], 0);
  EXPECT_EQ(r[1], "0");
  EXPECT_FALSE(shownAlone(r[2]));
  // The price takes the whole 1000, and the chosen sticker is still 0: buying doesn't choose.
  EXPECT_EQ(r[3], (Json{{"boughtSmiles3", 1}, {"currentSmiles", 0}, {"money", 0}}));
  EXPECT_EQ(r[4], 999);
  EXPECT_TRUE(shownAlone(r[5]));
  EXPECT_EQ(r[6], (Json{{"boughtSmiles3", 1}, {"currentSmiles", 0}, {"money", 999}}));
}

TEST(ShopScenario, AFirstRunStoresZerosAndChecksTheFirstChoices) {
  ScenarioRun r = runScenarioFile("shop/first_run.jsonl");
  ASSERT_EQ(r.status, 0) << r.err;
  // No background key appears: a first run writes only these two.
  EXPECT_EQ(r[0], (Json{{"currentSmiles", 0}, {"money", 0}}));
  EXPECT_EQ(r[1], "0");
  EXPECT_EQ(r[2].size(), 8u) << "eight stickers";
  EXPECT_TRUE(r[3][0].at("active").get<bool>()) << "sticker 0's check mark";
  EXPECT_FALSE(r[4][0].at("active").get<bool>());
  EXPECT_FALSE(r[5][0].at("active").get<bool>());
  // Sticker 0 is free (no buy button shown); every other one shows its buy button.
  EXPECT_FALSE(r[6][1].at("active").get<bool>());
  EXPECT_TRUE(r[7][1].at("active").get<bool>());
  EXPECT_TRUE(r[8][0].at("active").get<bool>()) << "background 0's check mark";
  EXPECT_FALSE(r[9][0].at("active").get<bool>());
}

TEST(ShopScenario, AmmunitionBoughtTwiceGoesToTheNextCombatant) {
  ScenarioRun r = runScenarioFile("shop/ammo_for_the_next_life.jsonl");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r[0], "60");
  EXPECT_EQ(r[1], 60);
  EXPECT_EQ(r[2], 100);
  // The seven dumps from r[3] to r[9] are the locks. Only item 2, the one bought, stays open, and
  // it is also the weapon stored below.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(shownAlone(r[3 + i]), i != 2) << "lock " << i;
  EXPECT_EQ(r[10].at("currWeapon"), 2);
  EXPECT_EQ(r[11], 100) << "a locked item cannot be bought";
  EXPECT_EQ(r[12], "galil");
  // A base of 70 rounds plus the 60 bought in the shop.
  EXPECT_EQ(r[13], 70 + 60);
  EXPECT_EQ(r[14], "0") << "the spawn clears the read-outs";
}

TEST(ShopScenario, ALockedAmmoCardSaysWhyWhenPressedAndIsNotBought) {
  ScenarioRun r = runScenarioFile("shop/locked_ammo_note.jsonl");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string note = "每条命只能购买一种弹药";
  EXPECT_EQ(r[0], "");
  EXPECT_EQ(r[1], note);
  // Still the rounds of a single purchase. The second one, on the open card, brings them to 60
  // further down.
  EXPECT_EQ(r[2], 30) << "the press on the locked card bought nothing";
  EXPECT_EQ(r[3], note);
  EXPECT_EQ(r[4], "") << "gone three seconds later";
  EXPECT_EQ(r[5], 60) << "the open card still buys";
  EXPECT_EQ(r[6], "");
  EXPECT_EQ(r[7], "") << "closing the shop clears the line";
}

TEST(ShopScenario, PurchasesAreFollowedByTheAdThreeAndAHalfSecondsLater) {
  ScenarioRun r = runScenarioFile("shop/ads_after_purchases.jsonl");
  ASSERT_EQ(r.status, 0) << r.err;
  // The game time at the purchase, which the logged time of the ad is measured against.
  const double bought = r[0].at("time").get<double>();
  EXPECT_TRUE(r[1].empty());
  ASSERT_EQ(r[2].size(), 1u);
  EXPECT_EQ(r[2][0].at("call"), "KivAdsShow.ShowNow");
  EXPECT_NEAR(r[2][0].at("time").get<double>() - bought, 3.5, 0.021);
  // The log adds up over the run, so one entry means the sticker's ad and no more.
  EXPECT_EQ(r[3].size(), 1u) << "nine ammunition purchases show nothing";
  const double tenth = r[4].at("time").get<double>();
  // Right after the tenth purchase the count is still one, because the ad has its delay to wait
  // out. The new entry then appears at index 1.
  EXPECT_EQ(r[5].size(), 1u);
  ASSERT_EQ(r[6].size(), 2u);
  EXPECT_NEAR(r[6][1].at("time").get<double>() - tenth, 3.5, 0.021);
  EXPECT_EQ(r[7], 10);
}

TEST(ShopScenario, LeavingTheMatchEndsTheWaitingAd) {
  ScenarioRun r = runScenarioFile("shop/leave_before_the_ad.jsonl");
  ASSERT_EQ(r.status, 0) << r.err;
  // No ad call was logged at all; on failure the dump shows which one was.
  EXPECT_TRUE(r[0].empty()) << r[0].dump();
  EXPECT_EQ(r[1].at("boughtSmiles2"), 1) << "the purchase stands";
}

TEST(ShopScenario, ABackgroundChoiceReachesTheArenaAtTheNextSpawn) {
  ScenarioRun r = runScenarioFile("shop/background_choice.jsonl");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r[0].at("bg"), 2);
  EXPECT_EQ(r[1].size(), 4u);
  EXPECT_FALSE(r[2][0].at("active").get<bool>());
  EXPECT_TRUE(r[3][0].at("active").get<bool>());
  // The choice is stored at once, but the arena keeps bg_sand until the spawn between these two
  // dumps turns it to bg_snow.
  EXPECT_EQ(r[4].at("mainTexture"), "bg_sand");
  EXPECT_EQ(r[5].at("mainTexture"), "bg_snow");
}

TEST(MenuScenario, AFirstRunStartsWithTheDefaultName) {
  ScenarioRun r = runScenarioFile("menu/first_run.jsonl");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r[0], "");
  // The store is empty until a name is accepted; afterwards it holds just that name.
  EXPECT_EQ(r[1], Json::object());
  EXPECT_FALSE(shownAlone(r[2]));
  EXPECT_EQ(r[3], "玩家");
  EXPECT_TRUE(shownAlone(r[4]));
  EXPECT_EQ(r[5], (Json{{"name", "玩家"}}));
  EXPECT_EQ(playerEntry(r[6]).at("name"), "玩家");
  EXPECT_EQ(r[7], "玩家");
}

TEST(MenuScenario, AStoredEmptyNameIsNoNameAndAMissingOneTheDefault) {
  ScenarioRun empty = runScenarioFile("menu/stored_empty_name.jsonl");
  ASSERT_EQ(empty.status, 0) << empty.err;
  // An empty string under the key counts as a name and is used as it stands.
  EXPECT_EQ(playerEntry(empty[0]).at("name"), "");
  ScenarioRun missing = runScenarioFile("menu/no_stored_name.jsonl");
  ASSERT_EQ(missing.status, 0) << missing.err;
  // With no key at all the match falls back to a default of its own, which isn't the one the menu
  // offers on a first run.
  EXPECT_EQ(playerEntry(missing[0]).at("name"), "Нагибатор_Вася");
}

TEST(RestartScenario, ABoughtStickerStaysBought) {
  // The folder has a fixed name, so what an earlier test run left must go first, or the sticker
  // would already be bought.
  std::filesystem::remove_all("/tmp/arena-scenario-shop-restart");
  std::vector<Json> first = runDriverProcess("shop/restart_1.jsonl");
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].at("boughtSmiles3"), 1);
  std::vector<Json> second = runDriverProcess("shop/restart_2.jsonl");
  ASSERT_EQ(second.size(), 3u);
  EXPECT_FALSE(shownAlone(second[0]));
  EXPECT_TRUE(shownAlone(second[1]));
  EXPECT_EQ(second[2], 0);
}

TEST(RestartScenario, ATypedNicknameShowsAgain) {
  std::filesystem::remove_all("/tmp/arena-scenario-menu-restart");
  // Its dumps aren't needed. A bad exit is still reported, since runDriverProcess checks the exit
  // code itself.
  runDriverProcess("menu/restart_1.jsonl");
  std::vector<Json> second = runDriverProcess("menu/restart_2.jsonl");
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0], "Вася 小明");
}

TEST(RestartScenario, MenuMatchDeathPurchaseMenuQuitAndBackAgain) {
  std::filesystem::remove_all("/tmp/arena-scenario-round-trip");
  std::vector<Json> first = runDriverProcess("menu/round_trip_1.jsonl");
  ASSERT_EQ(first.size(), 7u);
  EXPECT_EQ(first[0], "") << "a fresh store";
  EXPECT_EQ(first[1], 18);
  EXPECT_TRUE(shownAlone(first[2])) << "the results panel";
  const int earned = first[3].get<int>();
  // What a match earns isn't fixed, so only a lower bound is checked here and the later sums are
  // worked out from the real figure. Earning 1800 would leave 800 after the sticker, and the
  // second process must read 800 from the store and show it as text.
  EXPECT_GE(earned, 1800);
  EXPECT_EQ(first[4], earned - 1000);
  EXPECT_EQ(first[5], "Ann");
  std::vector<Json> second = runDriverProcess("menu/round_trip_2.jsonl");
  ASSERT_EQ(second.size(), 7u);
  EXPECT_EQ(second[0], "Ann");
  EXPECT_EQ(second[1], earned - 1000);
  EXPECT_EQ(second[2], std::to_string(earned - 1000));
  EXPECT_FALSE(shownAlone(second[3])) << "sticker 3's buy button";
  EXPECT_TRUE(shownAlone(second[4])) << "sticker 3's check mark";
  EXPECT_EQ(second[5], "face_3");
  EXPECT_EQ(second[6], "Ann");
}

// A driver buying ammunition over and over, printing the rounds after each purchase, is killed
// with SIGKILL. The store it leaves must load, and its money must account for every purchase
// printed and at most the one under way: nothing else lost, nothing torn.
TEST(RestartScenario, AKillDuringPurchasesLosesAtMostThePurchaseUnderWay) {
  // The process number keeps test runs going on at the same time out of each other's store.
  const std::string dir = "/tmp/arena-scenario-kill-" + std::to_string(getpid());
  std::filesystem::remove_all(dir);
  // The script's 3000 purchases cost 450,000 at most, so the money can't run out and no purchase
  // is refused for its price.
  constexpr int32_t kStart = 1'000'000, kPrice = 150, kRounds = 24;  // ammunition item 0
  // A write into the pipe of a killed driver must fail, not end the test.
  auto* previousPipeHandler = signal(SIGPIPE, SIG_IGN);
  int toDriver[2], fromDriver[2];
  ASSERT_EQ(pipe(toDriver), 0);
  ASSERT_EQ(pipe(fromDriver), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  // The child takes the pipes as its standard input and output, then becomes the driver, which
  // gets its script through the pipe. If the driver can't be started, _exit leaves at once without
  // running the test program's own cleanup in the copy.
  if (pid == 0) {
    dup2(toDriver[0], 0);
    dup2(fromDriver[1], 1);
    close(toDriver[1]);
    close(fromDriver[0]);
    execl(ARENA_DRIVER_BIN, ARENA_DRIVER_BIN, "-", static_cast<char*>(nullptr));
    _exit(127);
  }
  // The parent must give up the child's ends. While it held a write end of fromDriver, reading
  // would never reach the end of the output; while it held the read end of toDriver, writing to a
  // killed driver would block and not fail.
  close(toDriver[0]);
  close(fromDriver[1]);
  std::string script = "{\"store\": \"" + dir + "\"}\n{\"set_int\": [\"money\", " +
                       std::to_string(kStart) + "]}\n{\"load\": \"Game\"}\n{\"frames\": 1}\n";
  for (int i = 0; i < 3000; ++i)
    script += "{\"call\": \"GM.BuyAnAmmo\", \"arg\": 0}\n{\"dump\": \"GM.startAmmo\"}\n";
  // Writing needs a thread of its own. The script is far longer than a pipe usually holds, so a
  // single thread could be stuck writing while the driver is stuck printing results nobody reads.
  std::thread writer([&] {
    size_t done = 0;
    while (done < script.size()) {
      // A write may take only part of the script, so the position moves on by what was taken. Once
      // the driver is dead the write fails and the loop ends.
      ssize_t n = write(toDriver[1], script.data() + done, script.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    close(toDriver[1]);
  });
  // Read until a good number of purchases went through, then kill.
  std::string out;
  char buffer[4096];
  while (std::count(out.begin(), out.end(), '\n') < 40) {
    ssize_t n = read(fromDriver[0], buffer, sizeof buffer);
    if (n <= 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  // The order matters from here. The kill makes a blocked write fail, so the writer can be joined,
  // and only then may the old SIGPIPE handler come back.
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  writer.join();
  signal(SIGPIPE, previousPipeHandler);
  // Lines the driver printed before it died may still be in the pipe, and they count as purchases
  // seen.
  for (ssize_t n; (n = read(fromDriver[0], buffer, sizeof buffer)) > 0;)
    out.append(buffer, static_cast<size_t>(n));
  close(fromDriver[0]);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the driver ended before the kill";

  // The dump is a running total, so the last line is enough. A line cut off by the kill has no
  // newline and is left out.
  int32_t printed = 0;  // rounds of the last complete line: purchases seen through
  for (size_t start = 0, end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
    printed = Json::parse(out.substr(start, end - start)).at("value").get<int32_t>();
  const int32_t seen = printed / kRounds;
  // At least 40 lines were read, and 40 purchases print 960 rounds: 960 / 24 = 40.
  ASSERT_GE(seen, 40);

  std::vector<std::string> log;
  engine::Store store([&](const std::string& line) { log.push_back(line); });
  store.open(dir);
  const int32_t money = store.getInt("money", -1);
  // The money spent must be a whole number of purchases: after 41 of them 993,850 is left. A
  // missing key reads as -1, and 1,000,001 isn't a multiple of 150, so that fails too.
  ASSERT_EQ((kStart - money) % kPrice, 0) << money;
  const int32_t stored = (kStart - money) / kPrice;
  EXPECT_GE(stored, seen);
  // A purchase is printed after it is made, so the store can't be behind the output. It may be one
  // ahead when the kill falls between a purchase and its line.
  EXPECT_LE(stored, seen + 1);
  EXPECT_EQ(store.getInt("currWeapon", -1), 0);
  std::filesystem::remove_all(dir);
}
