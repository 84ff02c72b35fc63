#include "app/game/art_sheet.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/render/sprite_catalogue.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sprite_art.h"
#include "platform/sdl/text_cache.h"

namespace {
constexpr int kCell = 150, kImage = 110, kColumns = 8;
}  // namespace

int writeArtSheet(const std::string& contentDir, const std::string& file) {
  engine::Log log;
  log.setEcho(true);
  engine::SpriteCatalogue catalogue = engine::SpriteCatalogue::forContent(contentDir, &log);
  const std::string artDir = contentDir + "/resources/art";
  // At least one, so an empty catalogue still gives a sheet one row high instead of a surface of
  // height zero.
  const int count = std::max<int>(1, static_cast<int>(catalogue.looks().size()));
  // Rounds up: 17 looks give (17 + 7) / 8 = 3 rows.
  const int rows = (count + kColumns - 1) / kColumns;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, kColumns * kCell, rows * kCell, 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = sheet ? SDL_CreateSoftwareRenderer(sheet) : nullptr;
  if (!r) {
    std::fprintf(stderr, "arena: no surface for the art sheet: %s\n", SDL_GetError());
    // The surface may exist although its renderer could not be made.
    if (sheet) SDL_FreeSurface(sheet);
    return 1;
  }
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, 40, 40, 46, 255);
  SDL_RenderClear(r);
  int status = 0;
  {
    // Lives in a block of its own so that the cache is gone before the renderer it was given is
    // destroyed below.
    platform::TextCache text(r, platform::kDefaultFontFile);
    int i = 0;
    for (const auto& [name, look] : catalogue.looks()) {
      int x = (i % kColumns) * kCell, y = (i / kColumns) * kCell;
      ++i;
      // A checker behind each image shows where it is see-through.
      for (int cy = 0; cy < kImage; cy += 10)
        for (int cx = 0; cx < kImage; cx += 10) {
          Uint8 v = ((cx + cy) / 10) % 2 ? 70 : 90;
          SDL_SetRenderDrawColor(r, v, v, v, 255);
          SDL_Rect cell{x + 20 + cx, y + 8 + cy, 10, 10};
          SDL_RenderFillRect(r, &cell);
        }
      SDL_Surface* art = platform::loadArtFile(artDir, name);
      if (!art) art = platform::drawStandInArt(look);
      if (art) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, art);
        // Scales the longer side to kImage: a 220 by 100 image gets k = 0.5, becomes 110 by 50 and
        // is centred with 30 pixels above it.
        float k = static_cast<float>(kImage) / static_cast<float>(std::max(art->w, art->h));
        int w = static_cast<int>(std::lround(art->w * k)),
            h = static_cast<int>(std::lround(art->h * k));
        SDL_Rect dst{x + 20 + (kImage - w) / 2, y + 8 + (kImage - h) / 2, w, h};
        if (t) {
          SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
          SDL_RenderCopy(r, t, nullptr, &dst);
          SDL_DestroyTexture(t);
        }
        SDL_FreeSurface(art);
      }
      platform::TextCache::Rendered label =
          text.get(name, 14, kCell - 6, engine::TextAlign::Center);
      if (label.texture) {
        SDL_Rect dst{x + (kCell - label.width) / 2, y + kImage + 14, label.width, label.height};
        SDL_RenderCopy(r, label.texture, nullptr, &dst);
      }
    }
    // SDL may queue drawing calls, so they are flushed here before the pixels of `sheet` are read
    // for saving.
    SDL_RenderPresent(r);
  }
  if (std::string error; !platform::saveImage(sheet, file, &error)) {
    std::fprintf(stderr, "arena: cannot save %s: %s\n", file.c_str(), error.c_str());
    status = 1;
  } else {
    std::fprintf(stderr, "arena: %d looks drawn to %s\n", count, file.c_str());
  }
  // The renderer draws into `sheet`, so it goes first.
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(sheet);
  return status;
}
