// The pickups' crates, each showing what it holds: shape "crate_KIND" (pistol, uzi, galil, ak, rg,
// flash, grenade) is a crate in the look's colour, so the colours the shop teaches still hold,
// with a pale lid and the weapon's silhouette on it in a dark shade of that colour, pointing
// right as the guns do in the hand. Each silhouette has an outline of its own (length, magazine,
// stock, tube, round body), so the kinds tell apart at the size of a phone's thumbnail.
#pragma once

#include <SDL.h>

#include "engine/render/sprite_catalogue.h"

namespace platform {

// A 128 x 128 RGBA image for a "crate_KIND" look; null for any other shape or kind.
SDL_Surface* drawCrateArt(const engine::SpriteLook& look);

}  // namespace platform
