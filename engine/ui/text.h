// A text label (screen space) and a 3D text label (world space, at its object's position).
//
// A label's text is wrapped at its rectangle's width and aligned in it horizontally by `align`
// and vertically by `valign` (a caption in its button: "middle"). `fontSize` is in units of the
// label's canvas, like its size (pixels under no canvas).
#pragma once

#include <cmath>
#include <string>

#include "engine/ui/widget.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
template <>
struct EnumNames<TextAlign> {
  static constexpr const char* names_[] = {"left", "center", "right"};
  static constexpr const char* const* names = names_;
  static constexpr int count = 3;
};

enum class VerticalAlign { Top, Middle };
template <>
struct EnumNames<VerticalAlign> {
  static constexpr const char* names_[] = {"top", "middle"};
  static constexpr const char* const* names = names_;
  static constexpr int count = 2;
};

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

class TextMesh : public Component {
  ENGINE_KIND(TextMesh)
 public:
  std::string text;
  Color color = Color::white();
  float characterSize = 1;
  template <class A>
  void fields(A& a) {
    a("text", text);
    a("color", color);
    a("characterSize", characterSize);
  }
};

}  // namespace engine
