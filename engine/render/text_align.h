// How a text is placed in its box: horizontally by TextAlign, vertically by VerticalAlign (a
// caption in its button: "middle"). Labels on the screen and in the world, and the draw
// commands that show them, share these.
#pragma once

#include "../core/archive.h"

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

}  // namespace engine
