// The system browser through SDL. The engine's Browser service has already refused anything
// but a plain http or https address; the backend checks again, so no other caller hands the
// desktop's opener anything else.
#pragma once

#include "engine/services/browser.h"

namespace platform {

class SdlBrowser : public engine::BrowserBackend {
 public:
  bool open(const std::string& url) override;
};

}  // namespace platform
