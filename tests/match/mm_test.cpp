// The main menu on the game's own content: the nickname field, the start control, the loading
// panel, and the trip to the match and back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/store.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "match/gm.h"
#include "match/mm.h"
#include "match/nickname.h"
#include "shop_stand_ins.h"

namespace {

struct Menu {
  engine::World world;
  explicit Menu(const char* storedName = nullptr) {
    if (storedName) world.store().setString("name", storedName);
    world.loadSceneNow("Menu");
    world.step(0.02);
  }
  engine::InputField& field() {
    return *world.findByPath("Canvas/NickField")->getComponent<engine::InputField>();
  }
  bool start() { return world.findByPath("Canvas/Start")->getComponent<engine::Button>()->click(); }
  bool loadingShown() { return world.findByPath("Canvas/LoadPnl")->activeSelf(); }
};

}  // namespace

TEST(MainMenu, IsFirstInTheBuildOrder) {
  engine::World w;
  EXPECT_EQ(w.sceneIndex("Menu"), 0);
  EXPECT_GT(w.sceneIndex("Game"), 0);
}

TEST(MainMenu, FirstRunShowsAnEmptyFieldAndStartingPutsTheDefaultName) {
  Menu m;
  EXPECT_EQ(m.field().text, "");
  EXPECT_FALSE(m.world.store().hasKey("name")) << "opening the menu stores nothing";
  EXPECT_FALSE(m.loadingShown());
  auto* analytics = m.world.create("Analytics")->addComponent<ShopAnalytics>();
  ASSERT_TRUE(m.start());
  EXPECT_EQ(m.field().text, "玩家");
  // The field's change notification reaches SetNick, so the default is the stored name.
  EXPECT_EQ(m.world.store().getString("name"), "玩家");
  EXPECT_TRUE(m.loadingShown()) << "the panel shows until the match scene replaces the menu";
  EXPECT_EQ(m.world.sceneName(), "Menu");
  EXPECT_EQ(analytics->events, std::vector<std::string>{"Start Game"});
  m.world.step(0.02);
  EXPECT_EQ(m.world.sceneName(), "Game");
  EXPECT_NE(GM::Inst(m.world), nullptr);
}

TEST(MainMenu, ShowsTheStoredNameAndStoresWhatIsTyped) {
  {
    Menu m("Ann");
    EXPECT_EQ(m.field().text, "Ann");
    m.field().type("Вася Пупкин");
    EXPECT_EQ(m.world.store().getString("name"), "Вася Пупкин");
    ASSERT_TRUE(m.start());
    EXPECT_EQ(m.field().text, "Вася Пупкин") << "a name is kept, not replaced";
  }
  {
    // An empty field stores the empty text, which exists as a key.
    Menu m("Ann");
    m.field().type("");
    m.field().endEdit();
    EXPECT_TRUE(m.world.store().hasKey("name"));
    EXPECT_EQ(m.world.store().getString("name"), "");
  }
}

TEST(MainMenu, TypedNamesAreStoredCleanAndShort) {
  Menu m;
  // Straight through the field: its own limit of 16 code points, then the width budget.
  m.field().type("一二三四五六七八九十");
  EXPECT_EQ(m.world.store().getString("name"), "一二三四五六七八");
  EXPECT_EQ(m.field().text, "一二三四五六七八");
  m.field().type("line\none\xff");
  EXPECT_EQ(m.world.store().getString("name"), "lineone\uFFFD");
  EXPECT_EQ(m.field().text, "lineone\uFFFD");
  // The field's own cut keeps a joined emoji sequence whole: 3 families of 5 code points and a
  // fourth past its 16.
  const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
  m.field().type(family + family + family + family);
  EXPECT_EQ(m.world.store().getString("name"), family + family + family);
  // Spaces stay while typing: the field is written back after every change.
  m.field().type("Ann ");
  EXPECT_EQ(m.field().text, "Ann ");
  m.field().type("  ");
  EXPECT_EQ(m.world.store().getString("name"), "  ");
}

TEST(MainMenu, AStoredNameShowsCleanWithoutBeingStored) {
  Menu m("\u202Eevil\u200B");
  EXPECT_EQ(m.field().text, "evil");
  EXPECT_EQ(m.world.store().getString("name"), "\u202Eevil\u200B");
}

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(Nickname, CleaningKeepsOneLineOfVisibleTextWithinTheWidth) {
  const std::string kFamily = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
  struct Case {
    std::string in, out;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"Нагибатор_Вася", "Нагибатор_Вася"},
      {"玩家", "玩家"},
      {"abcdefghijklmnopq", "abcdefghijklmnop"},   // 17 letters: the 17th goes
      {"一二三四五六七八九", "一二三四五六七八"},  // 9 wide characters: 18 columns
      {"abcdefghijklmno一", "abcdefghijklmno"},    // a wide character does not fit in one column
      {"tab\there", "tabhere"},
      {"a\r\nb", "ab"},
      {"x\xe2\x80\xa8y", "xy"},  // line separator
      {"x\xc2\x85y", "xy"},      // next line, a C1 control
      // Ill-formed UTF-8 reads as U+FFFD, one per maximal subpart, as the store keeps it.
      {"bad\xc3", "bad\uFFFD"},
      {"\xc0\xafslash", "\uFFFD\uFFFDslash"},  // overlong form of '/'
      {"\xed\xa0\x80", "\uFFFD\uFFFD\uFFFD"},  // a surrogate
      {"ok\x80\x80ok", "ok\uFFFD\uFFFDok"},    // stray continuation bytes
      // Bidirectional controls: overrides, embeddings, isolates, marks.
      {"\u202Eevil", "evil"},
      {"\u202Bab\u202C", "ab"},
      {"\u2066a\u2069\u2067b\u2068c", "abc"},
      {"a\u200Eb\u200Fc\u061Cd", "abcd"},
      // Zero-width characters and the byte-order mark, alone or inside.
      {"a\u200Bb\u200Cc\u2060d", "abcd"},
      {"\uFEFF", ""},
      {"\uFEFFAnn", "Ann"},
      {"\u200B\u200B", ""},
      // The joiner stays where it joins, and nowhere else.
      {kFamily, kFamily},
      {"\u200D", ""},
      {"\u200D\u200Da\u200D", "a"},
      {"\U0001F468\u200D\u200D\U0001F469", "\U0001F468\u200D\U0001F469"},  // joins once
      // Spaces stay, also alone.
      {"   ", "   "},
      {" a ", " a "},
      // 16 columns, cut only between characters: a joined family, an accent, a flag stay whole.
      {repeat("😀", 9), repeat("😀", 8)},  // emoji are wide
      {repeat("😀", 7) + kFamily, repeat("😀", 7) + kFamily},
      {repeat("😀", 7) + "a" + kFamily, repeat("😀", 7) + "a"},
      {"abcdefghijklmnoe\u0301", "abcdefghijklmnoe\u0301"},
      {"abcdefghijklmn\U0001F1E9\U0001F1EA!", "abcdefghijklmn\U0001F1E9\U0001F1EA"},
      {repeat("\u2764\uFE0F", 9), repeat("\u2764\uFE0F", 8)},
      // A character of a pile of marks ends the name before it.
      {"oke\u0301a" + repeat("\u0301", 40), "oke\u0301"},
  };
  for (const Case& c : cases) EXPECT_EQ(cleanNickname(c.in), c.out) << c.in;
}

TEST(MainMenu, TheMatchAndBackAgainFindTheNewManager) {
  Menu m;
  m.field().type("Ann");
  ASSERT_TRUE(m.start());
  m.world.step(0.02);
  ASSERT_EQ(m.world.sceneName(), "Game");
  m.world.step(0.02);
  GM* first = GM::Inst(m.world);
  ASSERT_NE(first, nullptr);
  engine::ObjectRef firstObject = first->object();
  EXPECT_TRUE(first->call("Menu"));
  m.world.step(0.02);
  ASSERT_EQ(m.world.sceneName(), "Menu");
  EXPECT_FALSE(firstObject) << "the match went with its scene";
  EXPECT_EQ(GM::Inst(m.world), nullptr);
  m.world.step(0.02);
  EXPECT_EQ(m.field().text, "Ann");
  ASSERT_TRUE(m.start());
  m.world.step(0.02);
  m.world.step(0.02);
  GM* second = GM::Inst(m.world);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->object(), firstObject);
  EXPECT_EQ(second, m.world.findObjectOfType<GM>());
}
