// The publisher ad bridge as the screens reach it: the game-over screen asks it for the
// publisher's interstitial, the loading image follows its store build. The bridge itself is
// monetisation's AdEmpty, which registers as its world's one bridge when it is created (the first
// wins and is kept across scene loads); the screens find it here without knowing that kind.
#pragma once

#include <cstdint>

#include "engine/api/singletons.h"
#include "engine/api/world.h"

// The publisher's store build.
enum class platformName : int32_t { VIVO = 0, MI = 1, OPPO = 2 };

template <>
struct engine::EnumNames<platformName> {
  static constexpr const char* names_[] = {"VIVO", "MI", "OPPO"};
  static constexpr const char* const* names = names_;
  static constexpr int count = 3;
};

class PublisherBridge : public engine::Component {
  ENGINE_KIND(PublisherBridge)
 public:
  // The world's one live bridge, or null.
  static PublisherBridge* Instance(const engine::World& world) {
    return world.singletons().registered<PublisherBridge>();
  }
  // The store build of the live bridge (VIVO without one).
  static platformName CurrentPlatform(const engine::World& world) {
    const PublisherBridge* bridge = Instance(world);
    return bridge ? bridge->platform() : platformName::VIVO;
  }

  virtual platformName platform() const = 0;
  // The publisher's interstitial (a native advertisement on the OPPO build).
  virtual void ADShowChaPing() = 0;
};
