/*
 * Builds copies of the recorded lines, joined or filtered by prefix, so a later clear() leaves
 * results already taken intact.
 */
#include "support/journal.h"

std::string SpyJournal::joined() const {
  std::string s;
  for (const std::string& l : lines_) s += (s.empty() ? "" : " ") + l;
  return s;
}

std::vector<std::string> SpyJournal::startingWith(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const std::string& l : lines_)
    if (l.rfind(prefix, 0) == 0) out.push_back(l);
  return out;
}
