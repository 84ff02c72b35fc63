// Images for sprites and textures by name: CONTENT/resources/art/NAME.bmp when there is one,
// otherwise a stand-in drawn from the catalogue's shape and colour. The caller owns the surface.
#pragma once

#include <SDL.h>

#include <string>

#include "engine/render/sprite_catalogue.h"

namespace platform {

// The image file of a name, or null when there is none (or it cannot be read).
SDL_Surface* loadArtFile(const std::string& artDir, const std::string& name);

// A stand-in image for a look (RGBA, transparent around its shape). Shapes: rect, panel, disc,
// dot, ring, body, face, gun, crate, cross, burst, arrow, tiles, the shop's (shop_art.h) and the
// pickups' crates that show their weapon (crate_art.h); an unknown shape is a rect.
SDL_Surface* drawStandInArt(const engine::SpriteLook& look);

}  // namespace platform
