/*
 * Checks a web address and passes it to the platform's browser backend. open() asks refusal()
 * first and goes on only when that gives nullptr, the same test isWebAddress() makes. A refusal is
 * logged with its reason, while a missing backend or one that throws just gives false.
 */
#include "engine/services/browser.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/core/utf8.h"

namespace engine {

const char* Browser::refusal(const std::string& url) {
  std::string lower = url.substr(0, 8);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  size_t rest;
  if (lower.rfind("https://", 0) == 0)
    rest = 8;
  else if (lower.rfind("http://", 0) == 0)
    rest = 7;
  else
    return "not an http or https address";
  if (url.size() <= rest || url[rest] == '/') return "an address without a host";
  if (validUtf8(url) != url) return "an address of ill-formed UTF-8";
  // Invisible or reordering characters would make the address shown differ from the one opened.
  const std::u32string codePoints = decodeUtf8(url);
  if (std::any_of(codePoints.begin(), codePoints.end(),
                  [](char32_t cp) { return isControlOrFormat(cp) || isSpace(cp); }))
    return "an address with a control, format or space character";
  return nullptr;
}

bool Browser::isWebAddress(const std::string& url) { return refusal(url) == nullptr; }

bool Browser::open(const std::string& url) {
  if (const char* why = refusal(url)) {
    world_.log().error(std::string("browser: not opened, ") + why);
    return false;
  }
  if (!backend_) return false;
  try {
    return backend_->open(url);
  } catch (...) {
    return false;
  }
}

}  // namespace engine
