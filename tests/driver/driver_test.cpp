// The scenario driver run in-process: line errors, dump formats, and the engine sample scene.
#include "app/driver/driver.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/scenario_run.h"

namespace {

using driver::Json;
namespace fs = std::filesystem;

using Outcome = ScenarioRun;

// Runs the text inside the test process and hands back the exit status, the error text and the
// parsed dumps. Only the DriverProgram tests at the end start the built program instead.
Outcome run(const std::string& scenario) { return runScenarioText(scenario); }

// Gives an empty folder of this process's own. The process id keeps test programs running side by
// side apart, and removing first clears what an earlier run with the same id left. The caller
// removes the folder when done.
fs::path tempFolder(const std::string& name) {
  fs::path p =
      fs::temp_directory_path() / ("arena-driver-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

// Comments and blank lines count in the numbering; the bad line is line 5.
const char* kPrefix = "# a comment\n\n{\"load\": \"Sample\"}\n  // another\n";

// One refused line and what its message must contain. `name` becomes the last part of the test's
// name, so it has to be unique in the list and made of letters, digits and underscores.
struct BadLine {
  const char* name;
  const char* line;
  const char* problem;  // part of the message after "LINE 5: "
};

// gtest finds this through the argument's type, so it must stay in BadLine's namespace. Without it
// a failure prints the struct as raw bytes, here three pointers.
void PrintTo(const BadLine& b, std::ostream* os) { *os << b.name; }

class DriverBadLine : public testing::TestWithParam<BadLine> {};

TEST_P(DriverBadLine, StopsWithTheLineNumberAndStatusOne) {
  Outcome r = run(std::string(kPrefix) + GetParam().line + "\n{\"dump\": \"store\"}\n");
  EXPECT_EQ(r.status, 1);
  // rfind with position 0 can match only at the very start, so this asks whether the text begins
  // with the prefix. The same idiom is used throughout these tests.
  EXPECT_EQ(r.err.rfind("LINE 5: ", 0), 0u) << r.err;
  EXPECT_NE(r.err.find(GetParam().problem), std::string::npos) << r.err;
  EXPECT_TRUE(r.dumps.empty()) << "a line after the bad one ran";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DriverBadLine,
    testing::Values(
        BadLine{"BadJson", "{frames: 1}", "the line: not valid JSON"},
        BadLine{"NotAnObject", "[1, 2]", "expected a JSON object"},
        BadLine{"UnknownCommand", "{\"jump\": 1}", "unknown command jump"},
        BadLine{"UnexpectedKey", "{\"frames\": 1, \"dx\": 2}", "unexpected key dx"},
        BadLine{"NegativeFrames", "{\"frames\": -1}", "frames"},
        BadLine{"ZeroDt", "{\"frames\": 2, \"dt\": 0}", "dt"},
        BadLine{"FractionalFrames", "{\"frames\": 1.5}", "expected an integer"},
        BadLine{"NegativeTimescale", "{\"timescale\": -1}", "timescale"},
        BadLine{"IntOutOfRange", "{\"set_int\": [\"money\", 3000000000]}", "out of range"},
        BadLine{"StoreWriteWithoutValue", "{\"set_text\": [\"name\"]}", "expected [key, value]"},
        BadLine{"StoreAfterLoad", "{\"store\": \"/tmp\"}", "before the first load"},
        BadLine{"MissingScene", "{\"load\": \"NoSuchScene\"}", "NoSuchScene"},
        BadLine{"ScenePath", "{\"load\": \"../content/scenes/Game\"}", "scenes.json: no scene"},
        BadLine{"HugeNumber", "{\"frames\": 1e999}", "the line: a number too large"},
        BadLine{"HugeTimescale", "{\"timescale\": 1e30}", "timescale: must lie within 0..100"},
        BadLine{"FarPointer", "{\"pointer\": {\"down\": [1e300, 0]}}",
                "pointer x: 1e+300 is out of range"},
        BadLine{"HugeAxis", "{\"axis\": {\"Horizontal\": -1e39}}",
                "axis Horizontal: -1e+39 is out of range"},
        BadLine{
            "LongValueQuotedShort",
            "{\"focus\": [\"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\"]}",
            "got [\"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...\n"},
        BadLine{"ClickNowhere", "{\"click\": \"Nowhere/Button\"}", "no object at Nowhere/Button"},
        BadLine{"ClickNotAButton", "{\"click\": \"Outside\"}", "no Button on Outside"},
        BadLine{"UnknownKind", "{\"call\": \"NoSuchKind.Go\"}",
                "unknown component kind NoSuchKind"},
        BadLine{"CallWithoutOperation", "{\"call\": \"Spy\"}", "expected Kind.Operation"},
        BadLine{"UnknownOperation", "{\"call\": \"Spy.Nope\"}", "Spy has no operation Nope"},
        BadLine{"MissingArgument", "{\"call\": \"Spy.Add\"}", "Add needs an argument"},
        BadLine{"UnwantedArgument", "{\"call\": \"Spy.Beep\", \"arg\": 1}",
                "Beep takes no argument"},
        BadLine{"SendUnknownMessage", "{\"send\": {\"to\": \"Main\", \"message\": \"Nope\"}}",
                "operation Nope"},
        BadLine{"SendWithoutMessage", "{\"send\": {\"to\": \"Main\"}}", "send: expected"},
        BadLine{"SetUnknownField", "{\"set\": {\"Spy.nope\": 1}}", "nope"},
        BadLine{"SetBadValue", "{\"set\": {\"Main:Spy.updates\": \"many\"}}", "updates"},
        BadLine{"DumpUnknownField", "{\"dump\": \"Spy.nope\"}", "Spy has no field nope"},
        BadLine{"ChainThroughPlainField", "{\"dump\": \"Main:Spy.events.x\"}",
                "no reference field events"},
        BadLine{"DumpUnknownKind", "{\"dump\": \"Main:Nope.x\"}", "unknown component kind Nope"},
        BadLine{"DumpKindNotOnObject", "{\"dump\": \"Outside:Spy.events\"}", "no Spy on Outside"},
        BadLine{"DumpTwoSelections", "{\"dump\": {\"tag\": \"x\", \"children\": \"Main\"}}",
                "expected one of"},
        BadLine{"DuplicateCommand", "{\"frames\": 1, \"frames\": 2}", "duplicate key \"frames\""},
        BadLine{"DuplicateOption", "{\"frames\": 1, \"dt\": 0.1, \"dt\": 0.2}",
                "duplicate key \"dt\""},
        BadLine{"DuplicateNestedKey", "{\"axis\": [{\"x\": 1}, {\"H\": 1, \"H\": 0}]}",
                "duplicate key \"H\" in axis[1]"}),
    [](const testing::TestParamInfo<BadLine>& info) { return std::string(info.param.name); });

// The first text is balanced, the second is a million braces that never close. Both must give the
// nesting message, so the depth is judged before the missing ends of the second are noticed.
TEST(Driver, DeeplyNestedLinesAreRefusedBeforeTheyAreRead) {
  // Nested far deeper than any reader could walk: refused with the place it goes too deep.
  for (const std::string& deep :
       {"{\"frames\": " + std::string(200000, '[') + std::string(200000, ']') + "}",
        std::string(1000000, '{')}) {
    Outcome r = run(std::string(kPrefix) + deep + "\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("LINE 5: the line: nested deeper than 1024 levels at line 1, column"),
              std::string::npos)
        << r.err.substr(0, 200);
  }
}

// `copies` spawn lines, each copy of the two-level SpyTree under the one before's part; `deepest`
// gets the path of the last part.
std::string spyTreeChain(int copies, std::string& deepest) {
  std::string lines;
  // The loop both reads and extends this path, so whatever the caller's string held before has to
  // go first.
  deepest.clear();
  for (int i = 0; i < copies; ++i) {
    lines += "{\"spawn\": \"SpyTree\", \"at\": [0, 0, 0]";
    // Uses the path as the previous round left it, so the extension below must come after this.
    // For two copies, the first line has no parent and leaves SpyTree/Part; the second names that
    // as its parent and leaves SpyTree/Part/SpyTree/Part.
    if (i > 0) lines += ", \"parent\": \"" + deepest + "\"";
    lines += "}\n";
    deepest += (i > 0 ? "/" : "") + std::string("SpyTree/Part");
  }
  return lines;
}

// Each copy adds two levels, SpyTree and its Part, so 128 copies make 256 and one more would pass
// the limit.
TEST(Driver, SpawnsUnderEachOtherStopAtTheDepthLimit) {
  // 128 copies fill the 256 levels exactly; the tree dumps, runs and goes with its scene; grown
  // again, the 129th copy is refused by line.
  std::string deepest;
  // The same text is used twice, before and after the second load. The paths in it fit again only
  // because the first tree went with its scene.
  const std::string chain = spyTreeChain(128, deepest);
  const std::string scenario = "{\"load\": \"Sample\"}\n" + chain +  // lines 1-129
                               "{\"dump\": {\"object\": \"" + deepest +
                               "\"}}\n"  // 130
                               "{\"frames\": 2}\n{\"load\": \"Sample\"}\n{\"frames\": 1}\n"
                               "{\"dump\": \"errors\"}\n" +  // 134
                               chain +                       // 135-262
                               "{\"spawn\": \"SpyTree\", \"at\": [0, 0, 0], \"parent\": \"" +
                               deepest + "\"}\n";
  Outcome r = run(scenario);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("LINE 263: spawn: a copy of SpyTree under \"SpyTree/Part/SpyTree", 0), 0u)
      << r.err.substr(0, 200);
  EXPECT_NE(r.err.find("would nest objects deeper than 256 levels"), std::string::npos);
  // Both dumps come before the refused line, so they are kept although the run ends with status 1.
  // The assertion also guards the two index reads that follow.
  ASSERT_EQ(r.dumps.size(), 2u);
  EXPECT_EQ(r[0]["path"], deepest);
  // The errors dump is taken after the deep tree has run two frames and been replaced, so an empty
  // list covers both its updates and its removal.
  EXPECT_EQ(r[1], Json::array());
}

TEST(Driver, DataErrorOfACallArgumentStopsTheRun) {
  // The operation's own argument reader decides what is bad; the driver reports it by line.
  Outcome r = run(std::string(kPrefix) + "{\"call\": \"Spy.Add\", \"arg\": \"five\"}\n");
  // Only the status and the line prefix are checked, since the wording after it comes from the
  // operation's reader.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("LINE 5: ", 0), 0u) << r.err;
}

TEST(Driver, DumpsPrintOneLineEachInTheirForms) {
  Outcome r = run(std::string(kPrefix) +
                  "{\"dump\": \"Main:Spy.part\"}\n"
                  "{\"dump\": \"Main:Spy.part.Spy.events\"}\n"  // the chain follows the reference
                  "{\"dump\": \"Main/Part:Spy.part.Spy.events\"}\n"  // through an empty one: null
                  "{\"dump\": \"Main/Part:Spy\"}\n"
                  "{\"dump\": {\"children\": \"Main\"}}\n"
                  "{\"dump\": {\"children\": \"Spy.other\"}}\n"
                  "{\"dump\": {\"object\": \"Outside\"}}\n"
                  "{\"seconds\": 2.5, \"dt\": 0.02}\n"
                  "{\"dump\": \"time\"}\n"
                  "{\"call\": \"Spy.Beep\"}\n"
                  "{\"dump\": \"sounds\"}\n"
                  "{\"set_int\": [\"money\", -7]}\n"
                  "{\"set_text\": [\"name\", \"Ann\"]}\n"
                  "{\"dump\": \"store\"}\n"
                  "{\"dump\": \"log\"}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.dumps.size(), 11u);
  // Every dump is an object of exactly two members, the selection under "dump" and the answer
  // under "value".
  for (const Json& d : r.dumps) EXPECT_EQ(d.size(), 2u) << d.dump();

  EXPECT_EQ(r.value("Main:Spy.part"), "Main/Part");
  EXPECT_EQ(r.value("Main:Spy.part.Spy.events"), "awake onEnable");
  // Main/Part's own `part` is empty, so the chain ends in null and the run goes on. A chain
  // through a field that is no reference is an error instead, as ChainThroughPlainField shows.
  EXPECT_EQ(r.value("Main/Part:Spy.part.Spy.events"), nullptr);
  EXPECT_EQ(r.value("Main/Part:Spy").at("events"), "awake onEnable");

  // The doubled braces build an object with one member, {"children": "Main"}, which is the
  // selection as the scenario line wrote it.
  Json children = r.value(Json{{"children", "Main"}});
  ASSERT_EQ(children.size(), 1u);
  EXPECT_EQ(children[0].at("path"), "Main/Part");
  EXPECT_EQ(r.value(Json{{"children", "Spy.other"}}), Json::array());
  EXPECT_EQ(r.value(Json{{"object", "Outside"}}).at("path"), "Outside");

  Json time = r.value("time");
  // 2.5 / 0.02 is 125, so the count starts from zero at the load and none of the dumps before it
  // ran a frame.
  EXPECT_EQ(time.at("frame"), 125) << "2.5 s of 0.02 s frames";
  EXPECT_EQ(time.at("timeScale"), 1);

  EXPECT_EQ(r.value("sounds"), Json::parse(R"([{"clip": "beep", "position": [0, 0, 0],
                                                "volume": 0.5, "globalVolume": 1}])"));
  EXPECT_EQ(r.value("store"), Json::parse(R"({"money": -7, "name": "Ann"})"));
  Json log = r.value("log");
  ASSERT_TRUE(log.is_array());
  // The log gathers lines from several objects, each led by its object's path, so the wanted line
  // is searched for and not expected at a fixed place.
  EXPECT_NE(std::find(log.begin(), log.end(), "Main/Part: awake"), log.end()) << log.dump();
}

// No line here runs a frame, so the bindings must run within the click and input lines themselves.
// That is why the events go from onEnable straight to "clicked" with no start between.
TEST(Driver, ClickAndInputRunTheWidgetsBindings) {
  Outcome r = run(std::string(kPrefix) +
                  "{\"click\": \"Canvas/Ping\"}\n"
                  "{\"click\": \"Canvas/Off\"}\n"  // hidden: nothing happens, and the run goes on
                  "{\"input\": {\"Canvas/Name\": \"Ann\"}}\n"
                  "{\"dump\": \"Main:Spy.events\"}\n"
                  "{\"dump\": \"Canvas/Name:InputField.text\"}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.value("Main:Spy.events"), "awake onEnable clicked Ann");
  EXPECT_EQ(r.value("Canvas/Name:InputField.text"), "Ann");
  EXPECT_NE(r.err.find("LINE 6: note: button Canvas/Off is not clickable"), std::string::npos)
      << r.err;
}

TEST(Driver, StoreLineUsesTheFolderAndTheDefaultWritesNowhere) {
  fs::path data = tempFolder("xdg");
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied before setenv, which may invalidate the text getenv returned. After that `old` tells
  // only whether the variable was set at all, because unset and empty are restored differently.
  std::string saved = old ? old : "";
  // The variable names an empty folder for this run, so a stray write would show up there and not
  // among the user's own data.
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  Outcome inMemory = run("{\"set_int\": [\"money\", 5]}\n{\"dump\": \"store\"}\n");
  if (old)
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  // Without a store line the value can still be read back within the run, while the folder stays
  // empty.
  EXPECT_EQ(inMemory.value("store"), Json::parse(R"({"money": 5})"));
  EXPECT_TRUE(fs::is_empty(data)) << "the driver wrote to the player's folder";

  fs::path dir = tempFolder("store");
  std::string storeLine = "{\"store\": \"" + dir.string() + "\"}\n";
  ASSERT_EQ(run(storeLine + "{\"set_int\": [\"money\", 1000]}\n").status, 0);
  // A second, separate run with the same folder reads the 1000 the first one set, so the value
  // must have come from disk. The store line leads in both, as it has to come before the first
  // load.
  Outcome again = run(storeLine + "{\"dump\": \"store\"}\n");
  EXPECT_EQ(again.value("store"), Json::parse(R"({"money": 1000})"));
  fs::remove_all(dir);
  fs::remove_all(data);
}

// The sample scenario is also what scripts/play runs when there is no game yet.
class EngineSample : public testing::Test {
 protected:
  // gtest calls this once before the suite's first test, so the scenario is run a single time and
  // all the tests below read the one result. sample() hands it out as const to keep them
  // independent of their order.
  static void SetUpTestSuite() {
    sample_ = new Outcome(
        run(readTextFile((fs::path(ARENA_TEST_DIR) / "scenarios/engine/sample.jsonl").string())));
  }
  static void TearDownTestSuite() { delete sample_; }
  const Outcome& sample() const { return *sample_; }
  // A pointer, so that the scenario runs when the suite starts and not while the program's static
  // objects are being set up.
  static inline Outcome* sample_ = nullptr;
};

// Look at this one first when several fail: a line error ends the run, and the later dumps the
// other tests read are then missing.
TEST_F(EngineSample, RunsToTheEnd) { EXPECT_EQ(sample().status, 0) << sample().err; }

// The number after a selection picks one of its dumps in the order the scenario made them, here 0
// to 5 for Main:Spy.events across the suite. Another such dump put into the scenario file shifts
// those after it. The text grows from dump to dump, so 1 repeats what 0 held and adds two frames,
// each with a fixed step before its update.
TEST_F(EngineSample, HandlersRunInTheLoopsOrder) {
  EXPECT_EQ(sample().value("Main:Spy.events", 0), "awake onEnable");
  EXPECT_EQ(sample().value("Main:Spy.events", 1),
            "awake onEnable start fixedUpdate update fixedUpdate update");
}

TEST_F(EngineSample, GameTimeWaitsStandStillAtTimeScaleZero) {
  std::string paused = sample().value("Main:Spy.events", 2);
  EXPECT_NE(paused.find("waitsStarted realWaitDone"), std::string::npos) << paused;
  EXPECT_EQ(paused.find("gameWaitDone"), std::string::npos) << paused;
  // Two is the count reached in the two frames before the pause, so the paused frames added none.
  EXPECT_EQ(sample().value("Main:Spy.fixedUpdates"), 2) << "no fixed steps while paused";
  std::string resumed = sample().value("Main:Spy.events", 3);
  // The two words must be neighbours: the game-time wait ends after the real-time one, once time
  // moves again.
  EXPECT_NE(resumed.find("realWaitDone gameWaitDone"), std::string::npos) << resumed;
}

TEST_F(EngineSample, CopiesPointAtTheirOwnPartsAndKeepOutsideReferences) {
  Json copies = sample().value(Json{{"tag", "SpyCopy"}});
  ASSERT_EQ(copies.size(), 2u) << "the scene's copy and the spawned one";
  // Each copy's reference must name the Part below its own path. If references were copied as they
  // stood, at least one copy would name a part outside itself.
  for (const Json& o : copies)
    EXPECT_EQ(o.at("components").at(0).at("part"), o.at("path").get<std::string>() + "/Part");
  EXPECT_NE(copies[0].at("path"), copies[1].at("path"));

  Json mains = sample().value(Json{{"tag", "SpyMain"}});
  ASSERT_EQ(mains.size(), 2u) << "Main and its clone";
  for (const Json& o : mains) {
    EXPECT_EQ(o.at("components").at(0).at("part"), o.at("path").get<std::string>() + "/Part");
    // `other` points outside the copied tree, so the clone keeps the very object Main refers to,
    // while `part` above is turned to the clone's own child.
    EXPECT_EQ(o.at("components").at(0).at("other"), "Outside");
  }
}

TEST_F(EngineSample, RemovalTakesEffectAtTheEndOfTheFrame) {
  EXPECT_EQ(sample().value(Json{{"children", "Main"}}), Json::array());
  EXPECT_EQ(sample().value("Main:Spy.part"), nullptr);
  std::string events = sample().value("Main:Spy.events", 4);
  // Within the operation that removes the part it is still there; Main finds it gone only later.
  // In Main's own events the two stand side by side, while in the log the part's last lines come
  // between them.
  EXPECT_NE(events.find("removePart(partStillThere) partGone"), std::string::npos) << events;

  // Within the removal frame the part still ran and heard messages; then it was removed.
  Json log = sample().value("log");
  std::vector<std::string> expected = {"Main: removePart(partStillThere)",
                                       "Main/Part: toldWhileRemoving",
                                       "Main/Part: update(removing)",
                                       "Main/Part: onDisable",
                                       "Main/Part: onDestroy",
                                       "Main: partGone"};
  // Each search starts where the last one matched, so the lines must appear in this order but
  // others may stand between. It starts on the match itself, which works because the expected
  // lines all differ; two equal lines would both match one entry.
  auto at = log.begin();
  for (const std::string& line : expected) {
    at = std::find(at, log.end(), line);
    ASSERT_NE(at, log.end()) << "missing or out of order: " << line << "\n" << log.dump(1);
  }
}

TEST_F(EngineSample, ArgumentsReachTheOperations) {
  std::string events = sample().value("Main:Spy.events", 5);
  EXPECT_NE(events.find("poke:driver:3:Outside"), std::string::npos) << events;
  EXPECT_EQ(sample().value("Main:Spy.total"), 5);
  EXPECT_EQ(sample().value("sounds").at(0).at("clip"), "beep");
  // The whole store is compared, so a key the scenario did not mean to write fails here too.
  EXPECT_EQ(sample().value("store"), Json::parse(R"({"money": 1000, "name": "Ann"})"));
}

TEST(DriverProgram, ExitsWithStatusOneOnABadFile) {
  fs::path dir = tempFolder("program");
  // The stream is a temporary that closes at the end of the statement, so the file is complete on
  // disk before the program starts.
  std::ofstream(dir / "bad.jsonl") << "{\"frames\": 1}\n{\"frames\": \"x\"}\n";
  std::string command = std::string(ARENA_DRIVER_BIN) + " " + (dir / "bad.jsonl").string() + " >" +
                        (dir / "out").string() + " 2>" + (dir / "err").string();
  int status = std::system(command.c_str());
  // std::system returns a wait status, not an exit code, and WEXITSTATUS means something only if
  // the process ended by exiting.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  // The first line of the file is good, so the number must be that of the second.
  EXPECT_EQ(readTextFile((dir / "err").string()).rfind("LINE 2: frames", 0), 0u)
      << readTextFile((dir / "err").string());
  EXPECT_EQ(readTextFile((dir / "out").string()), "");
  fs::remove_all(dir);
}

// Statuses fall in three groups: 0 for help and finished runs, 1 for a scenario file that cannot
// be read, 2 for a mistake in the options, a missing file list included.
TEST(DriverProgram, TakesOptionsAsTheOtherProgramsDoAndRefusesWhatItCannotRun) {
  fs::path dir = tempFolder("options");
  std::ofstream(dir / "good.jsonl") << "{\"dump\": \"time\"}\n";
  const std::string good = (dir / "good.jsonl").string(), folder = dir.string(),
                    missing = (dir / "missing.jsonl").string();
  // `err` and `out` are only beginnings, so an empty one matches whatever was printed. The check
  // at the end of the loop closes that gap for the stream that should be silent.
  struct Case {
    std::string args;
    int status;
    std::string err;  // start of the error stream
    std::string out;  // start of standard output
  } cases[] = {
      {"--help", 0, "",
       "Runs scenario files (one JSON command a line) headless.\n"
       "Usage: arena-driver [OPTIONS] [FILE...]\n"},
      {"-h " + good, 0, "", "Runs scenario files"},
      {"--frames 1 " + good, 2, "arena-driver: not expected: --frames\nRuns scenario files", ""},
      {good + " --content", 2, "arena-driver: --content: 1 required DIR missing\nRuns ", ""},
      {"--content " + good + " " + good, 2,
       "arena-driver: --content: " + good + " is not a folder\n", ""},
      {"--replay", 2, "arena-driver: --replay: 1 required FILE missing\nRuns ", ""},
      {"--replay x.replay " + good, 2, "arena-driver: --replay excludes FILE\n", ""},
      {"", 2, "arena-driver: no scenario file\nRuns scenario files", ""},
      // Every file is looked at first: nothing runs before the bad one is named.
      {good + " " + folder, 1, folder + ": a folder, not a scenario file\n", ""},
      {good + " " + missing, 1, missing + ": cannot open\n", ""},
      {"--content " + std::string(ARENA_CONTENT_DIR) + " " + good + " " + good, 0, "",
       "{\"dump\":\"time\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    // Each round overwrites both files, so no case reads what an earlier one printed.
    const std::string command = std::string(ARENA_DRIVER_BIN) + " " + c.args + " >" +
                                (dir / "out").string() + " 2>" + (dir / "err").string();
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.status);
    const std::string err = readTextFile((dir / "err").string()),
                      out = readTextFile((dir / "out").string());
    EXPECT_EQ(err.rfind(c.err, 0), 0u) << err;
    EXPECT_EQ(out.rfind(c.out, 0), 0u) << out;
    // Success must leave the error stream quite empty and failure must leave standard output so.
    // For the good file followed by a folder, this shows that the good file's dump never ran.
    if (c.status == 0) {
      EXPECT_EQ(err, "");
    } else {
      EXPECT_EQ(out, "");
    }
  }
  fs::remove_all(dir);
}

}  // namespace
