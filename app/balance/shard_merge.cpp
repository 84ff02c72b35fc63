/*
 * Reads every .records file of a folder, checks it against the run's options and variant names,
 * and files its matches in one map per variant, keyed by seed. The maps become lists only after
 * all files have passed. The first check that fails throws, so a caller gets the whole run or
 * nothing.
 */
#include "app/balance/shard_merge.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

#include "app/balance/match_records.h"
#include "app/balance/run_note.h"
#include "engine/replay/replay.h"

namespace balance {

namespace fs = std::filesystem;

namespace {

std::string fileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

std::vector<std::vector<MatchRecord>> readShards(const std::string& folder, const BalanceOptions& o,
                                                 const std::vector<std::string>& names) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec))
    if (e.path().extension() == ".records") files.push_back(e.path());
  // A folder that cannot be opened gives an empty iteration, so the error shows only here, after
  // the loop.
  if (ec) throw std::runtime_error("cannot read " + folder + ": " + ec.message());
  // Directory order is unspecified; sorting makes the file named in an error the same each time.
  std::sort(files.begin(), files.end());
  std::vector<std::map<uint64_t, MatchRecord>> bySeed(names.size());
  for (const fs::path& file : files) {
    RecordsHeader header;
    std::vector<MatchRecord> records = readRecords(fileText(file), file.string(), header);
    if (header.version != engine::gameVersion())
      throw std::runtime_error(file.string() + ": played by another build of the game (" +
                               header.version + "; this one is " + engine::gameVersion() + ")");
    if (header.seconds != o.seconds)
      throw std::runtime_error(file.string() + ": matches of another length");
    const auto v = std::find(names.begin(), names.end(), header.variant);
    if (v == names.end())
      throw std::runtime_error(file.string() + ": a variant the sweep does not have: \"" +
                               header.variant + "\"");
    auto& seen = bySeed[static_cast<size_t>(v - names.begin())];
    for (MatchRecord& m : records) {
      // Subtracting avoids the overflow that seedFrom + matches could have, and the first test
      // keeps the subtraction from wrapping. From seed 5 with 3 matches, 7 passes (2 < 3) and 8 is
      // refused.
      if (m.seed < o.seedFrom || m.seed - o.seedFrom >= static_cast<uint64_t>(o.matches))
        throw std::runtime_error(file.string() + ": seed " + std::to_string(m.seed) +
                                 " is not one of the run's, " + seedRange(o));
      // Copied first, because the message below still needs the seed after m has been moved from.
      const uint64_t seed = m.seed;
      if (!seen.emplace(seed, std::move(m)).second)
        throw std::runtime_error(file.string() + ": seed " + std::to_string(seed) + " comes twice" +
                                 (header.variant.empty() ? "" : " for " + header.variant));
    }
  }
  std::vector<std::vector<MatchRecord>> byVariant;
  for (size_t v = 0; v < names.size(); ++v) {
    // Seeds here are in range and unique, so the size alone tells whether the set is complete.
    if (bySeed[v].size() != static_cast<size_t>(o.matches))
      throw std::runtime_error(
          folder + ": " + std::to_string(static_cast<size_t>(o.matches) - bySeed[v].size()) +
          " of the run's matches have no record" + (names[v].empty() ? "" : " for " + names[v]));
    auto& list = byVariant.emplace_back();
    // The map iterates by ascending seed, which gives the list its order whatever shard a match
    // came from.
    for (auto& [seed, m] : bySeed[v]) list.push_back(std::move(m));
  }
  return byVariant;
}

}  // namespace balance
