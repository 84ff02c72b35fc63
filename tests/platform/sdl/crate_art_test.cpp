// The pickups' crates: each kind is drawn, round-cornered and solid in the middle, and each
// shows its own weapon: drawn in one colour, any two kinds differ over a good share of the lid.
#include "platform/sdl/crate_art.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/sprite_catalogue.h"

namespace {

struct Surface {
  SDL_Surface* s;
  ~Surface() {
    if (s) SDL_FreeSurface(s);
  }
  const uint8_t* at(int x, int y) const {
    return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + 4 * x;
  }
};

engine::SpriteLook crate(const std::string& kind) {
  engine::SpriteLook l;
  l.shape = "crate_" + kind;
  l.color = {0.8f, 0.35f, 0.2f, 1};
  return l;
}

}  // namespace

TEST(CrateArt, EachKindShowsItsOwnWeapon) {
  const std::vector<std::string> kinds = {"pistol", "uzi", "galil", "ak", "rg", "flash", "grenade"};
  std::vector<std::vector<bool>> ink;  // where the silhouette is, pixel by pixel
  for (const std::string& kind : kinds) {
    SCOPED_TRACE(kind);
    Surface c{platform::drawCrateArt(crate(kind))};
    ASSERT_NE(c.s, nullptr);
    ASSERT_EQ(c.s->format->format, SDL_PIXELFORMAT_RGBA32);
    EXPECT_EQ(c.at(0, 0)[3], 0);
    EXPECT_EQ(c.at(64, 64)[3], 255);
    std::vector<bool> dark(static_cast<size_t>(c.s->w * c.s->h));
    int count = 0;
    for (int y = 0; y < c.s->h; ++y)
      for (int x = 0; x < c.s->w; ++x) {
        const uint8_t* p = c.at(x, y);
        // The silhouette is the darkest shade; the crate's rim is lighter than it.
        const bool d = p[3] == 255 && p[0] + p[1] + p[2] < 150;
        dark[static_cast<size_t>(y * c.s->w + x)] = d;
        count += d;
      }
    EXPECT_GT(count, 128 * 128 / 25) << "a silhouette large enough to make out";
    ink.push_back(std::move(dark));
  }
  for (size_t a = 0; a < kinds.size(); ++a)
    for (size_t b = a + 1; b < kinds.size(); ++b) {
      int differ = 0;
      for (size_t i = 0; i < ink[a].size(); ++i) differ += ink[a][i] != ink[b][i];
      EXPECT_GT(differ, 128 * 128 / 30) << kinds[a] << " and " << kinds[b] << " look alike";
    }
  EXPECT_EQ(platform::drawCrateArt(crate("bazooka")), nullptr);
  engine::SpriteLook plain;
  plain.shape = "crate";
  EXPECT_EQ(platform::drawCrateArt(plain), nullptr);
}

TEST(CrateArt, TheGameCataloguesPickupsAreCratesThatShowTheirWeapon) {
  const auto catalogue = engine::SpriteCatalogue::forContent(ARENA_CONTENT_DIR);
  for (const char* kind : {"pistol", "uzi", "galil", "ak", "rg", "flash", "grenade"}) {
    const engine::SpriteLook& look = catalogue.look(std::string("drop_") + kind);
    EXPECT_EQ(look.shape, std::string("crate_") + kind);
    Surface s{platform::drawCrateArt(look)};
    EXPECT_NE(s.s, nullptr) << kind;
  }
}
