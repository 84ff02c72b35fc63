// Bad data of every kind gets a clear error naming its file (and field), never a crash or a
// hang: the scene and template readers, data first loaded during play, the frame's fixed-step
// cap and the text a label draws.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/data.h"
#include "engine/core/file_text.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/render/sprite_catalogue.h"
#include "engine/ui/widget_drawing.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Gives an empty string when n is zero or less. Callers that build JSON lists put the comma inside
// `s` and write the last entry themselves.
std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// `levels` objects, each the only child of the one before.
std::string objectChain(int levels) {
  // Openings are added at the end and closings at the front, so the brackets pair up. Two levels
  // give {"name": "L", "children": [{"name": "L"}]}; the innermost object has no "children" key,
  // which a later test relies on to find it.
  std::string open, close;
  for (int i = 0; i < levels; ++i) {
    open += "{\"name\": \"L\"" + std::string(i + 1 < levels ? ", \"children\": [" : "");
    close = std::string(i + 1 < levels ? "]}" : "}") + close;
  }
  return open + close;
}

// A content folder of its own: scenes (listed in scenes.json) and templates.
class Content {
 public:
  // The process id keeps test programs that run side by side apart. Within one process the path is
  // the same each time, so leftovers are removed first, and two Content objects must not be alive
  // together: the second would wipe the first one's files.
  Content() : dir_(fs::temp_directory_path() / ("arena-limits-" + std::to_string(getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "scenes");
    fs::create_directories(dir_ / "templates");
    // This sound scene is first in the list, at index 0, and gives the tests something to load
    // before and after the bad data.
    scene("Good", R"({"objects": [{"name": "Keeper"}]})");
  }
  ~Content() { fs::remove_all(dir_); }
  void scene(const std::string& name, const std::string& text) {
    // The stream is a temporary, so the file is closed and complete by the end of the statement,
    // before a World can read it.
    std::ofstream(dir_ / "scenes" / (name + ".json")) << text;
    // The list starts as "[", so a size above 1 means a name is already there and a comma is due.
    // The closing bracket goes only into the file, never into listed_, which keeps scenes.json
    // valid after each call and still open to more names.
    listed_ += std::string(listed_.size() > 1 ? ", " : "") + "\"" + name + "\"";
    std::ofstream(dir_ / "scenes.json") << listed_ + "]";
  }
  // Leaves scenes.json as it is, so the scene is on disk but not in the list.
  void unlistedScene(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / "scenes" / (name + ".json")) << text;
  }
  void tmpl(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / "templates" / (name + ".json")) << text;
  }
  std::string path() const { return dir_.string(); }

 private:
  fs::path dir_;
  std::string listed_ = "[";
};

// Returns the message of the refusal, or an empty string when the scene loaded. Only DataError is
// caught: an exception of another type escapes and fails the test, so bad data has to be reported
// as a DataError.
std::string loadError(World& w, const std::string& scene) {
  try {
    w.loadSceneNow(scene);
  } catch (const DataError& e) {
    return e.what();
  }
  return "";
}

// The name serves as both the scene's name and its file name, and the text is the whole file. The
// expected parts may come anywhere in the message, in any order.
struct BadScene {
  const char* name;
  std::string text;
  std::vector<std::string> expected;  // parts of the message
};

TEST(DataLimits, BadScenesAreRefusedWithTheFileAndField) {
  // Stops inside the "arena" object after a comma, so a case that uses it must add at least one
  // more field and then close three braces.
  const std::string arena =
      R"({"settings": {"arena": {"outline": [[0,0],[100,0],[100,100],[0,100]], )";
  // List cases go one past the limit: 300 repeats and a last entry make 301 against 256. In
  // TooManyCells a side of 180,000 at cell size 1 asks for 32.4 billion cells, more than 32 bits
  // can count. In ObstaclesCoverTooMuch the arena is 2,000 by 2,000 cells; four obstacles cover
  // all 4,000,000 each and the last covers one, which gives 16,000,001. The obstacles' cells are
  // thus added up after cutting to the arena, with overlaps counted again.
  const std::vector<BadScene> cases = {
      {"DeepField",
       "{\"settings\": {\"gravity\": " + repeat("[", 2000) + repeat("]", 2000) + "}}",
       {"DeepField.json", "nested deeper than 1024 levels at line 1"}},
      {"DeepJunk", repeat("[", 100000), {"DeepJunk.json", "nested deeper"}},
      {"HugeNumber", R"({"settings": {"fixedStep": 1e999}})", {"HugeNumber.json", "too large"}},
      {"DeepTree",
       "{\"objects\": [" + objectChain(257) + "]}",
       {"DeepTree.json", "deeper than 256 levels"}},
      {"ZeroStep", R"({"settings": {"fixedStep": 0}})", {"ZeroStep.json", "fixedStep", "0.001..1"}},
      {"HugeStep", R"({"settings": {"fixedStep": 1e30}})", {"HugeStep.json", "fixedStep"}},
      {"TinyCell", arena + R"("cellSize": 0.01}}})", {"TinyCell.json", "cellSize", "0.05..100"}},
      {"TooManyCells",
       R"({"settings": {"arena": {"outline": [[-9e4,-9e4],[9e4,-9e4],[9e4,9e4],[-9e4,9e4]], "cellSize": 1}}})",
       {"TooManyCells.json", "arena.cellSize", "cells"}},
      {"EmptyOutline",
       R"({"settings": {"arena": {"outline": []}}})",
       {"EmptyOutline.json", "arena.outline", "3 points"}},
      {"FlatOutline",
       R"({"settings": {"arena": {"outline": [[0,0],[1,0],[2,0]]}}})",
       {"FlatOutline.json", "no area"}},
      {"LongOutline",
       "{\"settings\": {\"arena\": {\"outline\": [" + repeat("[0,0],", 300) + "[1,1]]}}}",
       {"LongOutline.json", "outline", "0 to 256 entries, got 301"}},
      {"WideAgent",
       R"({"objects": [{"name": "A", "components": [{"kind": "NavMeshAgent", "radius": 1e9}]}]})",
       {"WideAgent.json", "/A", "radius"}},
      {"LongRoster",
       "{\"objects\": [{\"name\": \"GM\", \"components\": [{\"kind\": \"GM\", \"bts\": [" +
           repeat("{},", 1000) + "{}]}]}]}",
       {"LongRoster.json", "bts", "0 to 1000 entries, got 1001"}},
      {"TooManyObstacles",
       arena + R"("obstacles": [)" + repeat(R"({"center": [50, 0, 50]},)", 256) +
           R"({"center": [50, 0, 50]}]}}})",
       {"TooManyObstacles.json", "obstacles", "0 to 256 entries, got 257"}},
      {"ObstaclesCoverTooMuch",
       R"({"settings": {"arena": {"outline": [[0,0],[1000,0],[1000,1000],[0,1000]], )"
       R"("cellSize": 0.5, "obstacles": [)" +
           repeat(R"({"center": [500, 0, 500], "size": [3e38, 1, 3e38]},)", 4) +
           R"({"center": [500, 0, 500], "size": [0.5, 1, 0.5]}]}}})",
       {"ObstaclesCoverTooMuch.json", "arena.obstacles", "16000001 cells in all"}},
      {"TooManyLayers",
       R"({"settings": {"layers": [)" + repeat(R"("L",)", 32) + R"("Last"]}})",
       {"TooManyLayers.json", "layers", "0 to 32 entries, got 33"}},
      {"TooManyPairs",
       R"({"settings": {"layers": ["A"], "collide": [)" + repeat(R"(["A"],)", 528) + R"(["A"]]}})",
       {"TooManyPairs.json", "collide", "0 to 528 entries, got 529"}},
      {"HugeFile",
       "{\"objects\": [" + std::string(17 << 20, ' ') + "]}",
       {"HugeFile.json", "larger than 16 MiB"}},
      {"NegativeRadius",
       R"({"objects": [{"name": "A", "components": [{"kind": "SphereCollider", "radius": -5}]}]})",
       {"NegativeRadius.json", "/A (SphereCollider)", "\"radius\"", "got -5"}},
      {"NegativeBoxSize",
       R"({"objects": [{"name": "A", "components": [{"kind": "BoxCollider", "size": [1, -2, 1]}]}]})",
       {"NegativeBoxSize.json", "/A (BoxCollider)", "\"size\"", "got -2"}},
      {"NegativeDrag",
       R"({"objects": [{"name": "A", "components": [{"kind": "Rigidbody", "drag": -1}]}]})",
       {"NegativeDrag.json", "/A (Rigidbody)", "\"drag\"", "got -1"}},
      {"DuplicateField",
       R"({"objects": [{"name": "A", "components": [{"kind": "SphereCollider", "radius": 1, )"
       R"("radius": 2}]}]})",
       {"DuplicateField.json", "duplicate key \"radius\" in objects[0].components[0]"}},
      {"DuplicateSetting",
       R"({"settings": {"fixedStep": 0.02}, "settings": {"fixedStep": 0.5}})",
       {"DuplicateSetting.json: duplicate key \"settings\""}},
      {"DuplicateInTemplate",
       R"({"objects": [{"template": "TwoNames"}]})",
       {"templates/TwoNames.json", "duplicate key \"name\" in children[0]"}},
      {"LongBadValue",
       "{\"objects\": [{\"name\": \"A\", \"components\": [{\"kind\": "
       "\"NavMeshAgent\", "
       "\"speed\": \"" +
           std::string(100000, 'x') + "\"}]}]}",
       {"LongBadValue.json", "speed", "expected a number, got \"xxx"}},
  };
  // All files are written before the World is made, so it does not matter when it reads the list.
  Content content;
  for (const BadScene& c : cases) content.scene(c.name, c.text);
  content.tmpl("TwoNames",
               R"({"name": "A", "children": [{"name": "B", "tag": "x", "name": "C"}]})");
  World w(content.path());
  w.loadSceneNow("Good");
  // One World takes all the cases in turn, so a refused scene must also leave it able to try the
  // next.
  for (const BadScene& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string error = loadError(w, c.name);
    for (const std::string& part : c.expected)
      EXPECT_NE(error.find(part), std::string::npos) << error;
  }
  EXPECT_LT(loadError(w, "LongBadValue").size(), 200u) << "only a prefix of the value is quoted";
}

TEST(DataLimits, SceneNamesAreNamesFromTheList) {
  Content content;
  content.unlistedScene("Hidden", R"({"objects": []})");
  World w(content.path());
  w.loadSceneNow("Good");
  // "Hidden" and "../scenes/Good" would open a real file if the name were simply joined to the
  // scenes folder. A name has to equal a listed one exactly, with no tidying of the path.
  for (const char* name : {"Hidden", "../scenes/Good", "scenes/Good", "", "Good/../Good"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(loadError(w, name).find("scenes.json: no scene"), std::string::npos);
    // Refused before anything was unloaded.
    EXPECT_TRUE(w.findByName("Keeper"));
    EXPECT_EQ(w.sceneName(), "Good");
  }
  // An unlisted name gives -1, not an exception; "Good" is 0 because Content writes it first.
  EXPECT_EQ(w.sceneIndex("../scenes/Good"), -1);
  EXPECT_EQ(w.sceneIndex("Good"), 0);
}

TEST(DataLimits, ATreeAtTheDepthLimitLoadsRunsCopiesAndGoes) {
  Content content;
  // Exactly at the limit, one level less than the DeepTree scene that is refused for its 257.
  content.scene("Deep", "{\"objects\": [" + objectChain(256) + "]}");
  content.tmpl("Deep", objectChain(200));
  // 60 levels of objects, the innermost holding a copy of the template.
  std::string placed = objectChain(60);
  // Only the innermost object closes straight after its name, so this search finds that one.
  // Adding 3 lands between the closing quote and the brace, where one more field can go.
  placed.insert(placed.find("\"L\"}") + 3, ", \"children\": [{\"template\": \"Deep\"}]");
  content.scene("PlacedTooDeep", "{\"objects\": [" + placed + "]}");
  World w(content.path());
  w.loadSceneNow("Deep");
  w.step(0.02);
  TemplateRef t = w.resources().loadTemplate("Deep");
  ASSERT_TRUE(t.root);
  // Placed at the top, the copy's own 200 levels are all that count, so it fits beside the
  // 256-level scene.
  ObjectRef copy = w.instantiate(t, {}, Quat::identity());
  ASSERT_TRUE(copy);
  w.step(0.02);
  // A template copy counts with the levels above it: 60 + 200 is too deep.
  EXPECT_NE(loadError(w, "PlacedTooDeep").find("deeper than 256 levels"), std::string::npos);
  w.loadSceneNow("Good");
  EXPECT_TRUE(w.findByName("Keeper"));
}

TEST(DataLimits, FarAndHugeObstaclesAreCutToTheArena) {
  Content content;
  // The largest float is about 3.4e38, so the first obstacle's far edge, 3e38 plus half of 3e38,
  // no longer fits in one. That obstacle lies wholly outside the arena, while the second runs
  // across its full width, from 45 to 55 in z.
  content.scene("Far", R"({"settings": {"arena": {"outline": [[0,0],[100,0],[100,100],[0,100]], )"
                       R"("obstacles": [{"center": [3e38, 0, -3e38], "size": [3e38, 9, 3e38]}, )"
                       R"({"center": [50, 0, 50], "size": [3e38, 9, 10]}]}}})");
  World w(content.path());
  EXPECT_EQ(loadError(w, "Far"), "");
}

TEST(DataLimits, TreesGrownDuringPlayStayWithinTheDepthLimit) {
  Content content;
  content.tmpl("Two", R"({"children": [{"name": "Below"}]})");
  World w(content.path());
  w.loadSceneNow("Good");
  // A chain of 255 objects, then the 256th: the deepest level there is.
  std::vector<ObjectRef> chain{w.create("L")};
  while (chain.size() < 256) chain.push_back(w.create("L", chain.back()));
  // Shows that the 256th level was accepted. chain[i] is at level i + 1, so chain[255] is at 256
  // and chain[254] at 255.
  ASSERT_TRUE(chain.back());
  const TemplateRef two = w.resources().loadTemplate("Two");
  // Starts without a parent, so that the third case has a separate two-level tree to move.
  ObjectRef loose = w.instantiate(two, {}, Quat::identity());
  const size_t errorsBefore = w.log().errors().size();

  struct Growth {
    const char* what;
    std::function<bool()> grows;  // true when the tree grew
  };
  // The level of the parent and the height of what is added count together: 256 + 1, 255 + 2
  // twice, and 256 + 256 for the chain under itself. All of them pass 256.
  const std::vector<Growth> refused = {
      {"an object under the deepest", [&] { return bool(w.create("X", chain[255])); }},
      {"a copy of two levels under the 255th",
       [&] { return bool(w.instantiate(two, {}, Quat::identity(), chain[254])); }},
      {"a tree of two levels moved under the 255th",
       [&] {
         // The move reports nothing here, so whether it happened is read back from the parent.
         loose->setParent(chain[254]);
         return loose->parent() == chain[254];
       }},
      {"the chain's own root copied under its deepest",
       [&] { return bool(w.instantiate(chain[0], {}, Quat::identity(), chain[255])); }},
  };
  for (const Growth& g : refused) {
    SCOPED_TRACE(g.what);
    const size_t before = w.log().errors().size();
    EXPECT_FALSE(g.grows());
    // Stops the test if nothing was logged, as back() on an empty list is undefined. One refusal
    // must log one error, not one for each level.
    ASSERT_EQ(w.log().errors().size(), before + 1);
    EXPECT_NE(w.log().errors().back().find("nested deeper than 256 levels"), std::string::npos)
        << w.log().errors().back();
    EXPECT_LT(w.log().errors().back().size(), 200u) << "not the whole path";
  }
  EXPECT_FALSE(loose->parent()) << "a refused move leaves the tree where it was";
  // One level higher the same tree fits exactly: 254 + 2 = 256. The new branches sit beside
  // chain[254], so the tree gets no deeper.
  EXPECT_TRUE(w.instantiate(two, {}, Quat::identity(), chain[253]));
  loose->setParent(chain[253]);
  EXPECT_EQ(loose->parent(), chain[253]);

  // The full tree copies, runs, draws, dumps and goes with the scene.
  ObjectRef copy = w.instantiate(chain[0], {}, Quat::identity());
  ASSERT_TRUE(copy);
  w.step(0.02);
  // An empty catalogue is enough, since the point is that drawing can walk the whole depth.
  EXPECT_NO_THROW(buildDrawList(w, SpriteCatalogue{}));
  // The path is 256 one-letter names with 255 slashes between them: 511 characters, with no slash
  // in front.
  EXPECT_EQ(data::dumpObject(*chain[255])["path"].get<std::string>().size(), 255 * 2 + 1);
  // Destroying the root has to take all its descendants along. After the step the reference to the
  // deepest one tests false, although the vector still holds it.
  w.destroy(chain[0]);
  w.step(0.02);
  EXPECT_FALSE(chain[255]);
  w.loadSceneNow("Good");
  EXPECT_FALSE(copy);
  // The four refusals are the only errors: the fitting copies, the steps and the removals logged
  // nothing.
  EXPECT_EQ(w.log().errors().size(), errorsBefore + refused.size());
}

TEST(DataLimits, TextResourcesHaveASizeLimit) {
  Content content;
  // Content makes no resources folder, so this test adds one. It goes with the rest at the end,
  // where remove_all deletes the link to the device and does not follow it.
  fs::create_directories(fs::path(content.path()) / "resources");
  // Binary mode writes the bytes unchanged, which keeps the sizes exact.
  auto resource = [&](const std::string& name, const std::string& text) {
    std::ofstream(fs::path(content.path()) / "resources" / (name + ".txt"), std::ios::binary)
        << text;
  };
  // The three bytes of the UTF-8 mark count towards the file's size but are left out of the text.
  // The file is exactly at the limit and its text is 3 bytes shorter.
  resource("AtLimit", "\xEF\xBB\xBF" + std::string(kMaxTextResourceBytes - 3, 'a'));
  resource("OneLine", std::string(kMaxTextResourceBytes / 2, 'b') + "\nEnd");
  resource("OverLimit", std::string(kMaxTextResourceBytes + 1, '\n'));
  // A device in place of a file is read only as far as the limit.
  fs::create_symlink("/dev/zero", fs::path(content.path()) / "resources" / "Endless.txt");
  World w(content.path());
  EXPECT_EQ(w.resources().text("AtLimit")->size(), kMaxTextResourceBytes - 3);
  // Lines have no length limit of their own: one of half the allowed size comes back whole.
  const std::vector<std::string> lines = w.resources().lines("OneLine");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), kMaxTextResourceBytes / 2);
  EXPECT_TRUE(w.log().errors().empty());
  for (const char* name : {"OverLimit", "Endless"}) {
    SCOPED_TRACE(name);
    // A refused resource gives an empty result and a logged error, while loadSceneNow throws for a
    // bad scene.
    EXPECT_FALSE(w.resources().text(name));
    EXPECT_TRUE(w.resources().lines(name).empty());
    EXPECT_NE(w.log().errors().back().find(std::string("resources/") + name +
                                           ".txt) is larger than 1 MiB"),
              std::string::npos)
        << w.log().errors().back();
  }
}

TEST(DataLimits, TemplateCopiesMultiplyOnlyUpToALimit) {
  // T(k) holds ten copies of T(k-1): T4 makes 11,111 objects, T5 would make 111,111.
  Content content;
  // An empty object is still one object. Each later template is ten copies and a root, so the
  // counts run 1, 11, 111, 1,111, 11,111 and 111,111.
  content.tmpl("T0", "{}");
  for (int k = 1; k <= 5; ++k)
    content.tmpl("T" + std::to_string(k),
                 "{\"children\": [" +
                     repeat("{\"template\": \"T" + std::to_string(k - 1) + "\"}, ", 9) +
                     "{\"template\": \"T" + std::to_string(k - 1) + "\"}]}");
  content.scene("Fits", R"({"objects": [{"template": "T4"}]})");
  // The tree is only six levels deep and its files are tiny, so neither the depth limit nor the
  // file size limit stops it; only a count of what the copies produce does.
  content.scene("Multiplied", R"({"objects": [{"template": "T5"}]})");
  World w(content.path());
  EXPECT_EQ(loadError(w, "Fits"), "");
  const std::string error = loadError(w, "Multiplied");
  EXPECT_NE(error.find("templates/T5.json"), std::string::npos) << error;
  EXPECT_NE(error.find("more than 100000 objects and components in one file"), std::string::npos)
      << error;
}

TEST(DataLimits, ATemplateCycleNamesItsFile) {
  Content content;
  content.tmpl("Loop", R"({"children": [{"template": "Loop"}]})");
  content.scene("Loops", R"({"objects": [{"template": "Loop"}]})");
  World w(content.path());
  // The cycle is recognised as such, not reported as a tree that is too deep, and the message
  // names the template's file although a scene asked for it.
  const std::string error = loadError(w, "Loops");
  EXPECT_NE(error.find("templates/Loop.json: template \"Loop\" contains itself"), std::string::npos)
      << error;
}

TEST(DataLimits, DataFirstLoadedDuringPlayIsLoggedAndTheGameGoesOn) {
  Content content;
  content.tmpl("Damaged", R"({"components": [{"kind": "NoSuchKind"}]})");
  content.tmpl("Broken", "{\"name\": ");
  content.tmpl("Loop", R"({"children": [{"template": "Loop"}]})");
  // The first object is sound and the second has a number for its tag, so reading fails after
  // something good has already been read.
  content.scene("HalfGood", R"({"objects": [{"name": "First"}, {"name": "Bad", "tag": 3}]})");
  World w(content.path());
  w.loadSceneNow("Good");
  // These are an unknown component kind, JSON that stops early, a template inside itself, a file
  // that does not exist and a path in place of a name. "Damaged" must stay first, because
  // errors()[0] is checked for it below.
  for (const char* name : {"Damaged", "Broken", "Loop", "Missing", "../scenes/Good"}) {
    SCOPED_TRACE(name);
    const size_t before = w.log().errors().size();
    TemplateRef t = w.resources().loadTemplate(name);
    // The caller gets a template without a root, not an exception, so code that runs during play
    // has to test the root.
    EXPECT_FALSE(t.root);
    ASSERT_EQ(w.log().errors().size(), before + 1);
    EXPECT_NE(w.log().errors().back().find(name), std::string::npos) << w.log().errors().back();
  }
  EXPECT_NE(w.log().errors()[0].find("templates/Damaged.json"), std::string::npos);

  // A scene off the list is refused when asked for; the current one stays.
  w.loadScene("Nowhere");
  w.step(0.02);
  EXPECT_EQ(w.sceneName(), "Good");
  EXPECT_TRUE(w.findByName("Keeper"));
  EXPECT_NE(w.log().errors().back().find("no scene \"Nowhere\""), std::string::npos);

  // One that breaks while it is built goes whole: nothing half-read runs.
  w.loadScene("HalfGood");
  w.step(0.02);
  EXPECT_NE(w.log().errors().back().find("HalfGood.json"), std::string::npos);
  EXPECT_FALSE(w.findByName("First"));
  EXPECT_FALSE(w.findByName("Keeper"));
  // The old scene is not brought back either, so the world is left empty. It must still step, and
  // load a sound scene afterwards.
  EXPECT_EQ(w.objectCount(), 0u);
  w.step(0.02);
  w.loadSceneNow("Good");
  EXPECT_TRUE(w.findByName("Keeper"));
}

TEST(DataLimits, AFrameRunsBoundedFixedStepsAndSaysSoOnce) {
  Content content;
  World w(content.path());
  w.loadSceneNow("Good");
  w.setTimeScale(1e30f);
  EXPECT_EQ(w.time().timeScale, World::kMaxTimeScale);
  // NaN must not get through, since it compares false with every number and would spoil the sums
  // made with it. The scale stays at the maximum set just before.
  w.setTimeScale(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(w.time().timeScale, World::kMaxTimeScale);
  const int cap = w.fixedStepCap();
  EXPECT_EQ(cap, 18);  // ceil(0.3333 / 0.02) + 1
  w.step(0.1);         // 10 game seconds: 500 steps asked
  // Only 18 of the 500 steps run, so game time falls behind in place of the frame taking ever
  // longer.
  EXPECT_EQ(w.time().fixedStepCount, static_cast<uint64_t>(cap));
  ASSERT_EQ(w.log().errors().size(), 1u);
  EXPECT_NE(w.log().errors()[0].find("fixed steps"), std::string::npos);
  w.step(0.1);
  EXPECT_EQ(w.time().fixedStepCount, static_cast<uint64_t>(2 * cap));
  EXPECT_EQ(w.log().errors().size(), 1u) << "logged once";
  // At time scale 1 the longest frame fits under the cap.
  w.setTimeScale(1);
  const uint64_t before = w.time().fixedStepCount;
  w.step(10);
  // The 10 seconds are cut to 0.3333, which holds 16 whole steps of 0.02. Had the steps skipped
  // above been kept for later, this frame would have reached the cap of 18.
  EXPECT_EQ(w.time().fixedStepCount - before, 16u);
}

TEST(DataLimits, JsonPreviewIsShortWhateverTheValue) {
  Json deep = Json::array();
  // Points at the innermost array, which is the only one that grows. Its parent is not touched
  // again, so the pointer stays valid, and the tree is built without recursion.
  Json* cur = &deep;
  for (int i = 0; i < 5000; ++i) {
    cur->push_back(Json::array());
    cur = &cur->back();
  }
  EXPECT_LE(jsonPreview(deep).size(), 60u);
  // A value that fits is given in full, with no dots.
  EXPECT_EQ(jsonPreview(Json::parse(R"({"a":[1,2.5,"x"]})")), R"({"a":[1,2.5,"x"]})");
  // The quote and 18 letters of 3 bytes take 55 bytes; the 57th is mid-letter, so the cut
  // backs off to a whole one.
  const std::string cut = jsonPreview(Json(repeat("影", 100)));
  // The dots need 3 of the 60 bytes, which leaves 57 for the text; the result is 55 + 3 = 58.
  EXPECT_EQ(cut, "\"" + repeat("影", 18) + "...");
  EXPECT_EQ(cut.substr(cut.size() - 3), "...");
  // Brackets inside a string do not count. The object is level 1 and the two arrays of "b" are 2
  // and 3.
  EXPECT_EQ(jsonTextDepth(R"({"a": "[[[[", "b": [[1]]})", 100), 3);
  // The number is too large for a double and is refused, so it cannot come through as infinity.
  EXPECT_THROW(parseJson("[1e999]", "f.json"), DataError);
}

TEST(DataLimits, LabelsDrawABoundedText) {
  EXPECT_EQ(drawnText("Ann"), "Ann");
  // The limit counts code points, not bytes: this text takes three bytes for each letter and is
  // still drawn unchanged.
  const std::string atLimit = repeat("影", kMaxDrawnCodePoints);
  EXPECT_EQ(drawnText(atLimit), atLimit);
  const std::string long1 = drawnText(std::string(100000, 'a'));
  // The ellipsis takes the last of the allowed places, so the cut text is never longer than the
  // limit.
  EXPECT_EQ(long1, std::string(kMaxDrawnCodePoints - 1, 'a') + "\u2026");
  const std::string long2 = drawnText(repeat("影", kMaxDrawnCodePoints + 1));
  // One letter too many costs two: the extra one and the one that makes room for the ellipsis. The
  // cut falls between letters, never inside one.
  EXPECT_EQ(long2, repeat("影", kMaxDrawnCodePoints - 1) + "\u2026");
}

}  // namespace
