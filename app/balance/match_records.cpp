/*
 * Turns match records into lines of text and back, refusing text that is cut short. Reader and
 * writer must change together, because the reader takes the words in exactly the order the writer
 * prints them. After the header, a match line opens a record, and the tally, kill and level lines
 * that follow belong to it until the next match or the end line. Each line is read through a
 * LineReader, whose errors name the source and the line.
 */
#include "app/balance/match_records.h"

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace balance {

namespace {

// The reader compares the whole first line with this, so text with any other first line is refused
// before a value is read.
constexpr const char* kMagic = "arena-balance records 1";

// Hexadecimal floating point is exact, so strtod gets the same bits back: 1.5 is written as
// 0x1.8p+0.
std::string hex(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%a", v);
  return buf;
}

// Reads the words of one line, each checked as it is taken.
class LineReader {
 public:
  // The line is copied into the stream, but `where` is kept by reference and must outlive the
  // reader.
  LineReader(const std::string& line, const std::string& where, size_t number)
      : in_(line), where_(where), number_(number) {}

  [[noreturn]] void fail(const std::string& problem) const {
    throw std::runtime_error(where_ + ": line " + std::to_string(number_) + ": " + problem);
  }
  std::string word() {
    std::string w;
    if (!(in_ >> w)) fail("too few values");
    return w;
  }
  double real() {
    const std::string w = word();
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // look like a failure.
    errno = 0;
    const double d = std::strtod(w.c_str(), &end);
    // The end check refuses trailing characters, as in "1.5x"; isfinite refuses "inf" and "nan",
    // which strtod accepts.
    if (*end != '\0' || errno == ERANGE || !std::isfinite(d)) fail("bad number " + w);
    return d;
  }
  uint64_t whole(int base = 10) {
    const std::string w = word();
    // strtoull accepts a minus sign and wraps: "-1" would become 18446744073709551615.
    if (w.empty() || w[0] == '-' || w[0] == '+') fail("bad whole number " + w);
    char* end = nullptr;
    errno = 0;
    const unsigned long long n = std::strtoull(w.c_str(), &end, base);
    if (*end != '\0' || errno == ERANGE) fail("bad whole number " + w);
    return n;
  }
  int64_t count() {
    const std::string w = word();
    char* end = nullptr;
    errno = 0;
    const long long n = std::strtoll(w.c_str(), &end, 10);
    if (w.empty() || *end != '\0' || errno == ERANGE) fail("bad integer " + w);
    return n;
  }
  // Checks the range before narrowing: 3000000000 fits in 64 bits but is refused here.
  int32_t small() {
    const int64_t n = count();
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
      fail("value out of range");
    return static_cast<int32_t>(n);
  }
  // To be called after a line's last value, as nothing else notices surplus words.
  void end() {
    std::string extra;
    if (in_ >> extra) fail("unexpected " + extra);
  }

 private:
  std::istringstream in_;
  const std::string& where_;
  size_t number_;
};

}  // namespace

// The version and the variant must each be one word without spaces, since the reader takes one
// word and then expects the line's end. An empty variant becomes "-" so that there is a word to
// read.
std::string writeRecords(const RecordsHeader& header, const std::vector<MatchRecord>& matches) {
  std::string out = std::string(kMagic) + "\nversion " + header.version + "\nvariant " +
                    (header.variant.empty() ? "-" : header.variant) + "\nseconds " +
                    hex(header.seconds) + "\n";
  char line[256];
  for (const MatchRecord& m : matches) {
    // The longest such line is under 120 characters, so the buffer does not cut it. The hash is in
    // hexadecimal and is read back in base 16.
    std::snprintf(line, sizeof line, "match %" PRIu64 " %s %" PRId64 " %016" PRIx64 " %s\n", m.seed,
                  hex(m.seconds).c_str(), m.kills, m.stateHash, hex(m.wallSeconds).c_str());
    out += line;
    for (size_t k = 0; k < m.tallies.size(); ++k) {
      const WeaponTally& t = m.tallies[k];
      std::snprintf(line, sizeof line,
                    "tally %zu %" PRId64 " %" PRId64 " %" PRId64 " %" PRId64 "\n", k, t.shots,
                    t.hits, t.damage, t.kills);
      out += line;
    }
    for (const KillRecord& k : m.killLog) {
      std::snprintf(line, sizeof line, "kill %s %d %s\n", hex(k.time).c_str(),
                    static_cast<int>(k.kind), hex(k.timeToKill).c_str());
      out += line;
    }
    for (const LevelSample& s : m.levels) {
      std::snprintf(line, sizeof line, "level %s %d %d %s %d\n", hex(s.time).c_str(), s.highest,
                    s.topAlive, hex(s.meanAlive).c_str(), s.alive);
      out += line;
    }
  }
  out += "end " + std::to_string(matches.size()) + "\n";
  return out;
}

std::vector<MatchRecord> readRecords(const std::string& text, const std::string& where,
                                     RecordsHeader& header) {
  std::istringstream lines(text);
  std::string line;
  size_t number = 0;
  const auto next = [&]() -> bool {
    if (!std::getline(lines, line)) return false;
    ++number;
    return true;
  };
  // Returns the reader already past the key, so the caller takes the value next.
  const auto headerLine = [&](const char* key) {
    if (!next()) throw std::runtime_error(where + ": cut short before \"" + key + "\"");
    LineReader r(line, where, number);
    if (r.word() != key) r.fail(std::string("expected \"") + key + "\"");
    return r;
  };
  if (!next() || line != kMagic) throw std::runtime_error(where + ": not a file of match records");
  {
    LineReader r = headerLine("version");
    header.version = r.word();
    r.end();
  }
  {
    LineReader r = headerLine("variant");
    header.variant = r.word();
    if (header.variant == "-") header.variant.clear();
    r.end();
  }
  {
    LineReader r = headerLine("seconds");
    header.seconds = r.real();
    r.end();
  }

  std::vector<MatchRecord> matches;
  size_t tallies = 0;  // of the match being read
  while (next()) {
    LineReader r(line, where, number);
    const std::string key = r.word();
    if (key == "end") {
      // The count shows whether whole matches were lost from the middle, which the end line alone
      // would not.
      if (r.whole() != matches.size()) r.fail("the count differs from the matches read");
      r.end();
      if (!matches.empty() && tallies != MatchStats::kKinds) r.fail("a weapon kind is missing");
      if (next()) throw std::runtime_error(where + ": text after the end");
      return matches;
    }
    if (key == "match") {
      // A match's tallies can be checked only when the next one begins; for the last match the end
      // line does it.
      if (!matches.empty() && tallies != MatchStats::kKinds) r.fail("a weapon kind is missing");
      MatchRecord& m = matches.emplace_back();
      m.seed = r.whole();
      m.seconds = r.real();
      m.kills = r.count();
      m.stateHash = r.whole(16);
      m.wallSeconds = r.real();
      r.end();
      tallies = 0;
      continue;
    }
    if (matches.empty()) r.fail("\"" + key + "\" before the first match");
    MatchRecord& m = matches.back();
    // Refuses a kind out of range before it is used as an index or cast to DropsType.
    const auto kind = [&r]() {
      const uint64_t k = r.whole();
      if (k >= MatchStats::kKinds) r.fail("no weapon kind " + std::to_string(k));
      return static_cast<size_t>(k);
    };
    if (key == "tally") {
      // Each kind must equal the number of tallies read so far. This also bounds the index: once
      // all are read, no valid kind equals the count, so a surplus tally fails.
      if (kind() != tallies) r.fail("weapon kinds out of order");
      WeaponTally& t = m.tallies[tallies++];
      t.shots = r.count();
      t.hits = r.count();
      t.damage = r.count();
      t.kills = r.count();
    } else if (key == "kill") {
      KillRecord& k = m.killLog.emplace_back();
      k.time = r.real();
      k.kind = static_cast<DropsType>(kind());
      k.timeToKill = r.real();
    } else if (key == "level") {
      LevelSample& s = m.levels.emplace_back();
      s.time = r.real();
      s.highest = r.small();
      s.topAlive = r.small();
      s.meanAlive = r.real();
      s.alive = r.small();
    } else {
      r.fail("unknown line \"" + key + "\"");
    }
    r.end();
  }
  // Reached when the text runs out before an end line, even if every line so far was good.
  throw std::runtime_error(where + ": cut short (no end line)");
}

}  // namespace balance
