/*
 * Keeps a run's facts as an ordered list of key and value pairs and renders them as text.
 * startNote settles the order of the lines and puts placeholders where the timings go. finishNote
 * later sets those same two keys, so the values change in place and no line moves.
 */
#include "app/balance/run_note.h"

#include <cstdio>

namespace balance {

namespace {
std::string formatted(const char* format, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}
}  // namespace

void RunNote::set(const std::string& key, const std::string& value) {
  for (auto& [k, v] : lines_)
    if (k == key) {
      v = value;
      return;
    }
  lines_.emplace_back(key, value);
}

void RunNote::erase(const std::string& key) {
  std::erase_if(lines_, [&](const auto& line) { return line.first == key; });
}

std::string RunNote::text() const {
  std::string out;
  for (const auto& [k, v] : lines_) out += k + ": " + v + "\n";
  return out;
}

std::string seedRange(const BalanceOptions& o) {
  // The last seed is included: seedFrom 5 with 3 matches gives "5..7".
  return std::to_string(o.seedFrom) + ".." +
         std::to_string(o.seedFrom + static_cast<uint64_t>(o.matches - 1));
}

RunNote startNote(const BalanceOptions& o, const std::string& jobs, const std::string& load) {
  RunNote note;
  note.set("matches", std::to_string(o.matches));
  note.set("seconds per match", formatted("%g", o.seconds));
  note.set("seeds", seedRange(o));
  note.set("jobs", jobs);
  note.set("wall seconds", "(running)");
  note.set("matches per second", "(running)");
  note.set("load average at the start", load);
  return note;
}

void finishNote(RunNote& note, double wallSeconds, size_t played) {
  note.set("wall seconds", formatted("%.2f", wallSeconds));
  // A wall time of zero yields 0.00 rather than a division by zero.
  note.set("matches per second",
           formatted("%.2f", wallSeconds > 0 ? static_cast<double>(played) / wallSeconds : 0));
}

}  // namespace balance
