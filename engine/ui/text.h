// A text label on the screen (a 3D text label in the world is a TextMesh, engine/render).
//
// A label's text is wrapped at its rectangle's width and aligned in it horizontally by `align`
// and vertically by `valign` (a caption in its button: "middle"). `fontSize` is in units of the
// label's canvas, like its size (pixels under no canvas).
#pragma once

#include <cmath>
#include <string>

#include "../render/text_align.h"
#include "widget.h"

namespace engine {

class Text : public Widget {
  ENGINE_KIND(Text)
 public:
  std::string text;
  Color color = Color::white();
  int fontSize = 24;
  TextAlign align = TextAlign::Left;
  VerticalAlign valign = VerticalAlign::Top;
  template <class A>
  void fields(A& a) {
    Widget::fields(a);
    a("text", text);
    a("color", color);
    a("fontSize", fontSize);
    a("align", align);
    a("valign", valign);
  }
  // The font's size in whole pixels on the world's current screen (not held to any bound).
  float screenFontSize() const { return std::round(static_cast<float>(fontSize) * canvasScale()); }
};

}  // namespace engine
