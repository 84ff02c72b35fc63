// Images made from code keep the bytes std::lround gave them: every channel value at and beside
// each rounding boundary of the 256 levels, and values outside 0..1 clamped.
#include "platform/sdl/pixel_paint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

TEST(PixelPaint, ChannelsRoundAsLroundDoes) {
  std::vector<float> values = {-1, -0.0f, 0, 1, 2, std::nextafter(1.0f, 2.0f)};
  for (int k = 0; k < 255; ++k) {
    const float boundary = (static_cast<float>(k) + 0.5f) / 255;
    values.insert(values.end(),
                  {std::nextafter(boundary, 0.0f), boundary, std::nextafter(boundary, 1.0f)});
  }
  const int w = static_cast<int>(values.size());
  SDL_Surface* s = platform::paintSurface(w, 1, [&](float, float, int x, int, float) {
    const float v = values[static_cast<size_t>(x)];
    return platform::Rgba{v, 1 - v, v / 2, v};
  });
  ASSERT_NE(s, nullptr);
  const auto* row = static_cast<const uint8_t*>(s->pixels);
  auto expected = [](float v) { return static_cast<int>(std::lround(platform::clamp01(v) * 255)); };
  for (int x = 0; x < w; ++x) {
    const float v = values[static_cast<size_t>(x)];
    SCOPED_TRACE(v);
    EXPECT_EQ(row[4 * x + 0], expected(v));
    EXPECT_EQ(row[4 * x + 1], expected(1 - v));
    EXPECT_EQ(row[4 * x + 2], expected(v / 2));
    EXPECT_EQ(row[4 * x + 3], expected(v));
  }
  SDL_FreeSurface(s);
}

}  // namespace
