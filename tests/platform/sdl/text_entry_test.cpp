// The nickname field typed through SDL's text input on the dummy video driver: text input is on
// only while the field takes the typing, the composition shows under the field until it is
// committed, and committed text reaches the field and the store.
#include "platform/sdl/text_entry.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/store.h"
#include "engine/core/world.h"
#include "engine/ui/input_field.h"
#include "platform/sdl/dummy_window.h"
#include "platform/sdl/sdl_input.h"

namespace {

struct TextEntryTest : DummyWindowTest {
  static SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event text(Uint32 type, const char* s) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_TEXTEDITING)
      std::strncpy(e.edit.text, s, sizeof e.edit.text - 1);
    else
      std::strncpy(e.text.text, s, sizeof e.text.text - 1);
    return e;
  }
};

TEST_F(TextEntryTest, TheNicknameIsComposedAndCommittedWhileTheFieldTakesTheTyping) {
  engine::World w;
  platform::SdlInput input(window, renderer);
  input.syncScreen(w.input());
  platform::TextEntry entry(window, renderer);
  w.loadSceneNow("Menu");
  w.step(0.02);
  entry.sync(w);
  EXPECT_FALSE(entry.active());
  EXPECT_FALSE(SDL_IsTextInputActive());

  auto& field = *w.findByPath("Canvas/NickField")->getComponent<engine::InputField>();
  const engine::Rect r = field.screenRect();
  const int x = static_cast<int>(r.x + r.width / 2);
  const int y = 720 - static_cast<int>(r.y + r.height / 2);  // window y counts down
  input.handle(mouse(SDL_MOUSEBUTTONDOWN, x, y), w.input());
  input.handle(mouse(SDL_MOUSEBUTTONUP, x, y), w.input());
  w.step(0.02);
  entry.sync(w);
  ASSERT_TRUE(entry.active());
  EXPECT_TRUE(SDL_IsTextInputActive());

  entry.handle(text(SDL_TEXTEDITING, "wan"));
  EXPECT_EQ(entry.composition(), "wan");
  engine::DrawList list;
  entry.decorate(list);
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_EQ(list.commands[1].text, "wan");
  EXPECT_LT(list.commands[1].box.y, r.y) << "under the field";

  SDL_Event committed = text(SDL_TEXTINPUT, "玩家");
  entry.handle(committed);
  input.handle(committed, w.input());
  EXPECT_EQ(entry.composition(), "");
  w.step(0.02);
  EXPECT_EQ(field.text, "玩家");
  EXPECT_EQ(w.store().getString("name"), "玩家");

  SDL_Event enter{};
  enter.type = SDL_KEYDOWN;
  enter.key.keysym.sym = SDLK_RETURN;
  input.handle(enter, w.input());
  w.step(0.02);
  entry.sync(w);
  EXPECT_FALSE(entry.active());
  EXPECT_FALSE(SDL_IsTextInputActive());
}

}  // namespace
