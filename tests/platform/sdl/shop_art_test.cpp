// The generated shop art: every sticker, ground and piece of the catalogue is drawn, stickers
// are round (clear corners, solid middle) and tell apart from one another, grounds are solid;
// shapes of the family it does not know are left to the other stand-ins (null).
#include "platform/sdl/shop_art.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/render/sprite_catalogue.h"

namespace {

struct Surface {
  SDL_Surface* s;
  ~Surface() {
    if (s) SDL_FreeSurface(s);
  }
  uint8_t alpha(int x, int y) const {
    return static_cast<const uint8_t*>(s->pixels)[y * s->pitch + 4 * x + 3];
  }
  std::string bytes() const {
    return std::string(static_cast<const char*>(s->pixels), static_cast<size_t>(s->pitch * s->h));
  }
};

engine::SpriteLook look(const std::string& shape) {
  engine::SpriteLook l;
  l.shape = shape;
  l.color = {0.9f, 0.7f, 0.4f, 1};
  return l;
}

}  // namespace

TEST(ShopArt, DrawsEveryShopShapeAndNothingElse) {
  std::set<std::string> stickers;
  for (const char* kind :
       {"smile", "cool", "angry", "wink", "surprised", "cat", "alien", "skull"}) {
    Surface a{platform::drawShopArt(look(std::string("sticker_") + kind))};
    ASSERT_NE(a.s, nullptr) << kind;
    EXPECT_EQ(a.alpha(0, 0), 0) << kind;
    EXPECT_EQ(a.alpha(a.s->w / 2, a.s->h / 2), 255) << kind;
    stickers.insert(a.bytes());
  }
  EXPECT_EQ(stickers.size(), 8u) << "each sticker looks different";
  for (const char* kind : {"sand", "grass", "snow", "stone", "menu"}) {
    Surface g{platform::drawShopArt(look(std::string("ground_") + kind))};
    ASSERT_NE(g.s, nullptr) << kind;
    EXPECT_EQ(g.alpha(0, 0), 255) << kind;
  }
  for (const char* piece : {"check", "coin", "lock", "tab", "card", "button", "lock_cover"}) {
    Surface p{platform::drawShopArt(look(piece))};
    EXPECT_NE(p.s, nullptr) << piece;
  }
  EXPECT_EQ(platform::drawShopArt(look("disc")), nullptr);
  EXPECT_EQ(platform::drawShopArt(look("sticker")), nullptr) << "no kind: not a sticker";
  EXPECT_EQ(platform::drawShopArt(look("sticker_nobody")), nullptr);
  EXPECT_EQ(platform::drawShopArt(look("ground_lava")), nullptr);
}

TEST(ShopArt, TheGameCatalogueNamesOnlyShapesThatAreDrawn) {
  const auto catalogue = engine::SpriteCatalogue::forContent(ARENA_CONTENT_DIR);
  for (const auto& [name, l] : catalogue.looks()) {
    if (l.shape.rfind("sticker_", 0) != 0 && l.shape.rfind("ground_", 0) != 0) continue;
    Surface s{platform::drawShopArt(l)};
    EXPECT_NE(s.s, nullptr) << name;
  }
}
