// Kind of a weapon or pickup. Guns share one shot sound; flash and grenade are thrown and their
// projectiles explode; health is a pickup kind only, never a weapon.
#pragma once

#include <cstdint>

#include "engine/api/world.h"

enum class DropsType : int32_t {
  pistol = 0,
  uzi = 1,
  galil = 2,
  ak = 3,
  rg = 4,
  flash = 5,
  grenade = 6,
  health = 7
};

template <>
struct engine::EnumNames<DropsType> {
  static constexpr const char* names_[] = {"pistol", "uzi",   "galil",   "ak",
                                           "rg",     "flash", "grenade", "health"};
  static constexpr const char* const* names = names_;
  static constexpr int count = 8;
};

inline bool isGun(DropsType t) { return static_cast<int32_t>(t) <= 4; }
