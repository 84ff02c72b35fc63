// The main menu on the game's own content: the nickname field, the start control, the loading
// panel, and the trip to the match and back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/services/store.h"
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
  EXPECT_NE(GM::Find(m.world), nullptr);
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
  m.field().type("line\none\xff\xfe");
  EXPECT_EQ(m.world.store().getString("name"), "lineone");
  EXPECT_EQ(m.field().text, "lineone");
}

TEST(Nickname, CleaningKeepsOneLineOfValidTextWithinTheWidth) {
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
      {"x\xe2\x80\xa8y", "xy"},    // line separator
      {"bad\xc3", "bad"},          // cut sequence at the end
      {"\xc0\xafslash", "slash"},  // overlong form of '/'
      {"\xed\xa0\x80sur", "sur"},  // a surrogate
      {"\xf4\x90\x80\x80"
       "big",
       "big"},                    // above U+10FFFF
      {"ok\x80\x80ok", "okok"},   // stray continuation bytes
      {"😀😀😀😀😀😀😀😀😀", "😀😀😀😀😀😀😀😀"},  // emoji are wide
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
  GM* first = GM::Find(m.world);
  ASSERT_NE(first, nullptr);
  engine::ObjectRef firstObject = first->object();
  EXPECT_TRUE(first->call("Menu"));
  m.world.step(0.02);
  ASSERT_EQ(m.world.sceneName(), "Menu");
  EXPECT_FALSE(firstObject) << "the match went with its scene";
  EXPECT_EQ(GM::Find(m.world), nullptr);
  m.world.step(0.02);
  EXPECT_EQ(m.field().text, "Ann");
  ASSERT_TRUE(m.start());
  m.world.step(0.02);
  m.world.step(0.02);
  GM* second = GM::Find(m.world);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->object(), firstObject);
  EXPECT_EQ(second, m.world.findObjectOfType<GM>());
}
