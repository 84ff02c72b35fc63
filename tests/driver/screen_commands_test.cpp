// The driver's safe_area line and its layout dump: rectangles in the pointer line's pixels, the
// safe area moving what sits at the top of a canvas, and a bad inset refused.
#include <gtest/gtest.h>

#include <string>

#include "app/driver/driver.h"
#include "app/driver/scenario_error.h"
#include "engine/core/game_object.h"

namespace {

using driver::Json;

const Json* entry(const Json& layout, const std::string& path) {
  for (const Json& e : layout)
    if (e.at("path") == path) return &e;
  ADD_FAILURE() << "no " << path << " in the layout";
  return nullptr;
}

TEST(ScreenCommands, TheLayoutIsInThePointersPixelsAndFollowsTheSafeArea) {
  driver::Driver d;
  auto line = [&](const std::string& json) { d.runLine(Json::parse(json)); };
  line(R"({"screen": [854, 480]})");
  line(R"({"load": "Menu"})");
  line(R"({"frames": 1})");
  Json layout = d.dumpWords().at("layout")(d);
  const Json* label = entry(layout, "Canvas/Start/Label");
  const Json* button = entry(layout, "Canvas/SettingsBtn");
  ASSERT_TRUE(label && button);
  EXPECT_EQ(label->at("kind"), "Text");
  EXPECT_EQ(label->at("text"), "开始游戏");
  EXPECT_EQ(label->at("font"), 29);  // 44 units at 2/3 of a pixel each
  EXPECT_FALSE(button->contains("text"));

  // A press at the centre of the dumped rectangle clicks that button.
  const Json& r = button->at("rect");
  const double x = r[0].get<double>() + r[2].get<double>() / 2;
  const double y = r[1].get<double>() + r[3].get<double>() / 2;
  d.runLine({{"pointer", {{"id", 1}, {"down", {x, y}}, {"up", {x, y}}}}});
  line(R"({"frames": 1})");
  EXPECT_TRUE(d.world().findByPath("Canvas/Settings/Panel")->activeSelf());

  // A notch on the left: the top of the canvas moves right by half of it; the backdrop stays.
  const double titleX = entry(layout, "Canvas/Title")->at("rect")[0].get<double>();
  line(R"({"safe_area": [100, 0, 0, 0]})");
  layout = d.dumpWords().at("layout")(d);
  EXPECT_DOUBLE_EQ(entry(layout, "Canvas/Title")->at("rect")[0].get<double>(), titleX + 50);
  const Json* backdrop = entry(layout, "Canvas/Settings/Panel");
  ASSERT_TRUE(backdrop);
  EXPECT_EQ(backdrop->at("rect"), Json::parse("[0, 0, 854, 480]"));
  EXPECT_EQ(backdrop->at("fullScreen"), true);
  EXPECT_EQ(backdrop->at("overlap"), "over");

  for (const char* bad : {R"({"safe_area": [10, 0, 0]})", R"({"safe_area": [10, -1, 0, 0]})",
                          R"({"safe_area": "10,0,0,0"})"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(line(bad), driver::ScenarioError);
  }
}

}  // namespace
