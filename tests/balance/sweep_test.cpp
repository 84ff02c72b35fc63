// Sweeps: a sweep file's form, the overrides refused before any match with what names them, and
// what a sweep writes: the baseline's files are a plain run's byte for byte, and a variant's
// change reaches the guns the bots carry (copies of Weapon_* nested in the Bot template).
#include "app/balance/sweep.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "app/balance/lab_run.h"

namespace fs = std::filesystem;

namespace {

fs::path freshDir(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("arena-sweep-test-" + name);
  fs::remove_all(dir);
  return dir;
}

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The CSV files below `dir`, by path from it.
std::map<std::string, std::string> csvBelow(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".csv")
      files[fs::relative(e.path(), dir).string()] = readFile(e.path());
  return files;
}

std::string row(const std::string& table, const std::string& first) {
  std::istringstream lines(table);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(first + ",", 0) == 0) return line;
  return "";
}

balance::BalanceOptions runOf(const fs::path& out, double seconds) {
  balance::BalanceOptions o;
  o.matches = 2;
  o.seconds = seconds;
  o.jobs = 1;  // no thread: the arm64 suite runs under qemu-user, which hangs in clone()
  o.out = out.string();
  return o;
}

}  // namespace

TEST(BalanceSweep, BadFilesAreRefusedSayingWhatIsWrong) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"[]", "a sweep is a JSON object of variants"},
      {"{}", "a sweep is a JSON object of variants"},
      {"{\"a\": ", "not valid JSON"},
      {R"({"a": {}, "a": {}})", "the key \"a\" appears twice"},
      {R"({"a": {"Weapon_uzi:Weapon.Damage": 1, "Weapon_uzi:Weapon.Damage": 2}})",
       "the key \"Weapon_uzi:Weapon.Damage\" appears twice"},
      {R"({"a/b": {}})", "the variant name \"a/b\" is not a folder name"},
      {R"({"..": {}})", "the variant name \"..\" is not a folder name"},
      {R"({"a": 3})", "variant \"a\" is not an object of template fields"},
      {R"({"a": {"Weapon.Damage": 3}})", "\"Weapon.Damage\" is not a template field"},
      {R"({"a": {":Weapon.Damage": 3}})", "is not a template field"},
      {"{\"a\": {\"X:Y.z\": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}}",
       "nested deeper than"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      balance::parseSweep(c.text, "sweep.json");
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      EXPECT_EQ(std::string(e.what()).rfind("sweep.json: ", 0), 0u) << e.what();
    }
  }
  // The variants keep the file's order: the first is the one the others are compared with.
  const auto v = balance::parseSweep(R"({"z": {}, "a": {"Bot/Pivot/uzi:Weapon.Damage": 4}})", "s");
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].name, "z");
  ASSERT_EQ(v[1].overrides.size(), 1u);
  EXPECT_EQ(v[1].overrides[0].templateName, "Bot");
}

TEST(BalanceSweep, BadOverridesAreRefusedBeforeAnyMatchNamingThem) {
  const struct {
    const char* key;
    const char* value;
    const char* message;
  } cases[] = {
      {"Nope:Weapon.rateOfFire", "0.1", "no template named Nope"},
      {"Weapon_uzi/Nope:Weapon.rateOfFire", "0.1", "no object at Weapon_uzi/Nope"},
      {"Weapon_uzi:Wepon.rateOfFire", "0.1", "unknown component kind Wepon"},
      {"Weapon_uzi:BulletController.speed", "1", "no BulletController on Weapon_uzi"},
      {"Weapon_uzi:Weapon.rateOfFyre", "0.1", "no field \"rateOfFyre\""},
      {"Weapon_uzi:Weapon", "0.1", "name a field"},
      {"Weapon_uzi:Weapon.rateOfFire", "\"fast\"", "expected a number"},
      {"Weapon_uzi:Weapon.Damage", "2.5", "expected an integer"},
      {"Weapon_uzi:Weapon.weaponType", "\"laser\"", "\"laser\" is not one of"},
      // A template the match scene does not load at the start is checked all the same.
      {"AdEmpty:AdEmpty.AdTag", "\"yes\"", "expected true or false"},
  };
  SimOptions match;
  match.seconds = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const std::string text =
        std::string(R"({"baseline": {}, "bad": {")") + c.key + "\": " + c.value + "}}";
    try {
      balance::checkVariants(balance::parseSweep(text, "s"), match);
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(std::string("variant \"bad\": \"") + c.key + "\""), std::string::npos)
          << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
  }

  // Through a run: refused before the report folder is made, so before any match.
  const fs::path dir = freshDir("refused"), out = dir / "report";
  fs::create_directories(dir);
  std::ofstream(dir / "sweep.json") << R"({"a": {"Weapon_uzi:Weapon.Damage": "lots"}})";
  balance::BalanceOptions o = runOf(out, 1);
  o.sweep = (dir / "sweep.json").string();
  EXPECT_THROW(balance::runLab(o), std::runtime_error);
  EXPECT_FALSE(fs::exists(out));
  fs::remove_all(dir);
}

TEST(BalanceSweep, BaselineIsAPlainRunAndAVariantReachesTheBotsGuns) {
  const fs::path dir = freshDir("run");
  fs::create_directories(dir);
  balance::runLab(runOf(dir / "plain", 20));
  std::ofstream(dir / "sweep.json")
      << R"({"baseline": {}, "pistol_deadly": {"Weapon_pistol:Weapon.Damage": 100}})";
  balance::BalanceOptions o = runOf(dir / "sweep", 20);
  o.sweep = (dir / "sweep.json").string();
  balance::runLab(o);

  const fs::path variants = dir / "sweep" / "variants";
  const auto plain = csvBelow(dir / "plain");
  EXPECT_EQ(plain.size(), 6u);  // four tables, two matches
  EXPECT_TRUE(plain == csvBelow(variants / "baseline")) << "the baseline is not the plain run";
  EXPECT_EQ(csvBelow(variants / "pistol_deadly").size(), 6u);
  EXPECT_TRUE(fs::exists(variants / "pistol_deadly" / "run.txt"));

  // 100 damage a round instead of 8: the bots' pistols kill more.
  const std::string table = readFile(dir / "sweep" / "variants.csv");
  const auto value = [&](const std::string& first) {
    const std::string line = row(table, first);
    return std::stod(line.substr(first.size() + 1));
  };
  EXPECT_GT(value("pistol_deadly,kills,pistol"), value("baseline,kills,pistol")) << table;
  EXPECT_TRUE(row(table, "baseline,kill_share,uzi").ends_with(",,,,"));  // no differences
  EXPECT_NE(readFile(dir / "sweep" / "run.txt").find("variants: baseline, pistol_deadly\n"),
            std::string::npos);

  // Each folder again for the other kind of run: the earlier run's tables go.
  balance::runLab(runOf(dir / "sweep", 20));
  EXPECT_FALSE(fs::exists(dir / "sweep" / "variants.csv"));
  EXPECT_TRUE(plain == csvBelow(dir / "sweep" / "variants" / "baseline"));  // not removed
  o.out = (dir / "plain").string();
  balance::runLab(o);
  EXPECT_FALSE(fs::exists(dir / "plain" / "summary.csv"));
  EXPECT_FALSE(fs::exists(dir / "plain" / "matches"));
  EXPECT_TRUE(fs::exists(dir / "plain" / "variants.csv"));
  fs::remove_all(dir);
}
