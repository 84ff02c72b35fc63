// The system's web browser. open(url) hands an http or https address (the scheme in any case)
// with a host to the platform's default browser. Anything else is refused, changes nothing
// and is logged as an error without the address (it may come from the deployment settings):
// another scheme, an empty text, ill-formed UTF-8, and anywhere in it a control (C0, DEL, C1
// such as U+0085), a format character (bidirectional marks such as U+202E, zero-width
// characters, ...), a line or paragraph separator (U+2028) or a space of any kind. Without a
// backend nothing opens.
#pragma once

#include <memory>
#include <string>

#include "../core/world.h"

namespace engine {

class BrowserBackend {
 public:
  virtual ~BrowserBackend() = default;
  virtual bool open(const std::string& url) = 0;
};

class Browser : public Service {
 public:
  explicit Browser(World& world) : world_(world) {}
  void setBackend(std::unique_ptr<BrowserBackend> b) { backend_ = std::move(b); }
  BrowserBackend* backend() const { return backend_.get(); }
  // False when refused or when it could not be opened.
  bool open(const std::string& url);
  static bool isWebAddress(const std::string& url);
  // Why the text is no address to open (for the log), or nullptr when it is one.
  static const char* refusal(const std::string& url);

 private:
  World& world_;
  std::unique_ptr<BrowserBackend> backend_;
};

}  // namespace engine
