// What a test's spies heard, in order. It belongs to one world (an engine system created on
// first use), so two tests, or two worlds of one test, never share a journal.
#pragma once

#include <string>
#include <vector>

#include "engine/api/world.h"

class SpyJournal : public engine::System {
 public:
  explicit SpyJournal(engine::World&) {}
  std::vector<std::string>& lines() { return lines_; }
  const std::vector<std::string>& lines() const { return lines_; }
  // The lines joined by single spaces.
  std::string joined() const;
  // The lines that start with `prefix` ("KivAdsShow.ShowNow"), in order.
  std::vector<std::string> startingWith(const std::string& prefix) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
};
