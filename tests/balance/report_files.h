// Reading what a lab run wrote, for the lab's tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace lab_test {

inline std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The CSV files below `dir`, by path from it.
inline std::map<std::string, std::string> csvBelow(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".csv")
      files[std::filesystem::relative(e.path(), dir).string()] = readFile(e.path());
  return files;
}

}  // namespace lab_test
