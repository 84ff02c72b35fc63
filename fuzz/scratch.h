// A private folder for one fuzz process: the readers under test take files, so each input is
// written to a file here first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

class Scratch {
 public:
  explicit Scratch(const std::string& what);
  ~Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const std::string& dir() const { return dir_; }
  // Writes the bytes to DIR/NAME (replacing it) and returns the path.
  std::string write(const std::string& name, const uint8_t* data, size_t size) const;
  // Removes every file in the folder (not the folder itself).
  void clear() const;

 private:
  std::string dir_;
};

}  // namespace fuzz
