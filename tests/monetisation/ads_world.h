// A world over the monetisation test content with recording stand-ins behind the host and
// every SDK.
#pragma once

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "platform/standin/recording_host.h"
#include "platform/standin/recording_sdks.h"

// Builds a world whose host backend and SDKs are recorders, so a test can step frames by hand and
// then read what reached them.
inline std::string adsTestContent() { return std::string(ARENA_TEST_DIR) + "/monetisation/data"; }

struct AdsWorld {
  engine::World world{adsTestContent()};
  // Borrowed: the Host system takes the unique_ptr, and replacing the backend leaves this pointer
  // stale.
  standin::RecordingHost* host = nullptr;
  standin::StandInRecords records;
  explicit AdsWorld(const std::string& platform = "") {
    auto backend = std::make_unique<standin::RecordingHost>();
    host = backend.get();
    if (!platform.empty()) host->setField("platformName", platform);
    world.system<engine::Host>().setBackend(std::move(backend));
    records.install(world);
  }
  void frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) world.step(dt);
  }
  // The path must exist, since the lookup is dereferenced unchecked.
  engine::GameObject& at(const std::string& path) { return *world.findByPath(path); }
};
