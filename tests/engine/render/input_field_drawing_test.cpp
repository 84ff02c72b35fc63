// How an input field is drawn: its text off the border by a margin that grows with the field,
// on one line, and a caret after it while the field is typed into.
#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/render/sprite_catalogue.h"
#include "engine/ui/input_field.h"
#include "engine/ui/widget_drawing.h"
#include "support/test_world.h"

using namespace engine;

namespace {

TEST(InputFieldDrawing, TextKeepsOffTheBorderOnOneLineWithACaretWhileTypedInto) {
  TestWorld t;
  World& w = t.world;
  auto* field = w.create("Field")->addComponent<InputField>();
  field->size = {520, 84};  // centred on the 1280 x 720 screen: x 380..900
  auto textOf = [&]() -> std::vector<DrawCommand> {
    std::vector<DrawCommand> out;
    for (DrawCommand& c : buildDrawList(w, SpriteCatalogue::parse(R"({"sprites": {}})")).commands)
      if (c.source == field->object() && c.kind == DrawCommand::Kind::Text) out.push_back(c);
    return out;
  };
  EXPECT_TRUE(textOf().empty());  // empty and not typed into: the bare field

  field->text = "Ann";
  std::vector<DrawCommand> idle = textOf();
  ASSERT_EQ(idle.size(), 1u);
  EXPECT_FALSE(idle[0].caret);
  EXPECT_TRUE(idle[0].singleLine);
  EXPECT_FLOAT_EQ(idle[0].box.x, 380 + 21);  // a quarter of the height in from each side
  EXPECT_FLOAT_EQ(idle[0].box.width, 520 - 42);
  EXPECT_EQ(idle[0].fontSize, 50);

  // Pressed: typed into, with the caret, also once the text is gone.
  w.input().pointerDown(0, {640, 360});
  w.input().pointerUp(0, {640, 360});
  t.frames(1);
  std::vector<DrawCommand> typing = textOf();
  ASSERT_EQ(typing.size(), 1u);
  EXPECT_TRUE(typing[0].caret);
  field->text.clear();
  typing = textOf();
  ASSERT_EQ(typing.size(), 1u);
  EXPECT_TRUE(typing[0].caret);
  EXPECT_EQ(typing[0].text, "");

  // Return ends the edit and the caret goes.
  field->text = "Ann";
  w.input().pressKey("Return");
  t.frames(1);
  ASSERT_EQ(textOf().size(), 1u);
  EXPECT_FALSE(textOf()[0].caret);
}

}  // namespace
