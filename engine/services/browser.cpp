#include "engine/services/browser.h"

#include <algorithm>
#include <cctype>

namespace engine {

bool Browser::isWebAddress(const std::string& url) {
  std::string lower = url.substr(0, 8);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  size_t rest;
  if (lower.rfind("https://", 0) == 0)
    rest = 8;
  else if (lower.rfind("http://", 0) == 0)
    rest = 7;
  else
    return false;
  if (url.size() <= rest || url[rest] == '/') return false;  // needs a host
  return std::none_of(url.begin(), url.end(),
                      [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

bool Browser::open(const std::string& url) {
  if (!isWebAddress(url) || !backend_) return false;
  try {
    return backend_->open(url);
  } catch (...) {
    return false;
  }
}

}  // namespace engine
