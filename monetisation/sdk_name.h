// An SDK's name in capital letters, as the start-up log lines show it.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>

inline std::string upperName(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return name;
}
