// The diagnostic log. One switch turns all output off (the publisher bridge does this at start).
// Lines are kept in memory so tests and the driver can read them; `echo` also prints them.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Log {
 public:
  void write(const std::string& line);
  bool enabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }
  void setEcho(bool on) { echo_ = on; }
  const std::vector<std::string>& lines() const { return lines_; }
  void clear() { lines_.clear(); }

 private:
  bool enabled_ = true;
  bool echo_ = false;
  std::vector<std::string> lines_;
};

}  // namespace engine
