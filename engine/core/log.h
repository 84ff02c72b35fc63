// Two channels.
// - The game's diagnostic log (write): one switch turns it off for the whole game (the
//   publisher bridge does this when it starts). Lines are kept in memory so tests and the
//   driver can read them; `echo` also prints them to standard error.
// - The engine's error reports (error): damaged data, refused input, a failed save. The switch
//   never silences them: they always go to the error sink (standard error unless the platform
//   sets another, the platform log on a phone) and are kept in memory apart from the game's
//   lines, so a player's bug report still carries them.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Log {
 public:
  using Sink = std::function<void(const std::string&)>;

  void write(const std::string& line);
  bool enabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }
  void setEcho(bool on) { echo_ = on; }
  const std::vector<std::string>& lines() const { return lines_; }
  void clear() { lines_.clear(); }

  void error(const std::string& line);
  const std::vector<std::string>& errors() const { return errors_; }
  // Where error reports go besides memory; an empty sink means standard error.
  void setErrorSink(Sink sink) { errorSink_ = std::move(sink); }

 private:
  bool enabled_ = true;
  bool echo_ = false;
  std::vector<std::string> lines_;
  std::vector<std::string> errors_;
  Sink errorSink_;
};

}  // namespace engine
