// The system's web browser. open(url) hands an http or https address to the platform's
// default browser; anything else (another scheme, an empty text, control characters) is
// refused and changes nothing. Without a backend nothing opens.
#pragma once

#include <memory>
#include <string>

#include "engine/core/world.h"

namespace engine {

class BrowserBackend {
 public:
  virtual ~BrowserBackend() = default;
  virtual bool open(const std::string& url) = 0;
};

class Browser : public System {
 public:
  explicit Browser(World&) {}
  void setBackend(std::unique_ptr<BrowserBackend> b) { backend_ = std::move(b); }
  BrowserBackend* backend() const { return backend_.get(); }
  // False when refused or when it could not be opened.
  bool open(const std::string& url);
  static bool isWebAddress(const std::string& url);

 private:
  std::unique_ptr<BrowserBackend> backend_;
};

}  // namespace engine
