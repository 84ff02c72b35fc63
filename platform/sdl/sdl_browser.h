// The system browser through SDL (the engine's Browser service has already refused anything
// but http and https).
#pragma once

#include "engine/services/browser.h"

namespace platform {

class SdlBrowser : public engine::BrowserBackend {
 public:
  bool open(const std::string& url) override;
};

}  // namespace platform
