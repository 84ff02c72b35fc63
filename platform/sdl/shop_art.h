// Generated art for the shop and the menu: face stickers (shapes "sticker_*"), arena grounds
// ("ground_*") and the shop's small pieces ("check", "coin", "lock", "tab", "card", "button").
// Everything is drawn from code, so the pictures can be rebuilt and changed here.
#pragma once

#include <SDL.h>

#include "engine/render/sprite_catalogue.h"

namespace platform {

// The picture for a look of one of these shapes; null for any other shape.
SDL_Surface* drawShopArt(const engine::SpriteLook& look);

}  // namespace platform
