// A text label (screen space) and a 3D text label (world space, at its object's position).
#pragma once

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

class Text : public Widget {
  ENGINE_KIND(Text)
 public:
  std::string text;
  Color color = Color::white();
  int fontSize = 24;
  TextAlign align = TextAlign::Left;
  template <class A>
  void fields(A& a) {
    Widget::fields(a);
    a("text", text);
    a("color", color);
    a("fontSize", fontSize);
    a("align", align);
  }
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
