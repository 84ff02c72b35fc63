/*
 * Reduces each match to a Sums and computes every measure from Sums alone, so a resampling only
 * adds up per-seed sums and never walks the kill logs again. The same measure functions serve the
 * whole run and each resampling. Sorting the resampled differences gives the interval of each row.
 * Rows come out by variant, then in the order measures() lists them.
 */
#include "app/balance/variant_table.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <stdexcept>

namespace balance {

namespace {

constexpr size_t kKinds = MatchStats::kKinds;

// What the measures are made of, summed over some seeds (a seed drawn twice counts twice).
struct Sums {
  std::array<double, kKinds> kills{};  // deaths by each kind's hit, from the kill log
  std::array<double, kKinds> ttk{};    // their times to kill, added up
  double ttkAll = 0;
  double killsPerMinute = 0;  // added up over the matches
  double matches = 0;

  // Summed from the kinds, so it covers exactly the kills the arrays hold.
  double all() const {
    double n = 0;
    for (double k : kills) n += k;
    return n;
  }
  // Each field must be added here: one left out would stay zero in both the totals and the
  // resamplings.
  void add(const Sums& s) {
    for (size_t k = 0; k < kKinds; ++k) {
      kills[k] += s.kills[k];
      ttk[k] += s.ttk[k];
    }
    ttkAll += s.ttkAll;
    killsPerMinute += s.killsPerMinute;
    matches += s.matches;
  }
};

Sums sumsOf(const MatchRecord& m) {
  Sums s;
  for (const KillRecord& k : m.killLog) {
    const auto i = static_cast<size_t>(k.kind);
    // A kind beyond the arrays is skipped before any sum is touched, which keeps ttkAll and all()
    // about the same kills.
    if (i >= kKinds) continue;
    s.kills[i] += 1;
    s.ttk[i] += k.timeToKill;
    s.ttkAll += k.timeToKill;
  }
  // Each match's rate is added with a weight of 1, so matches at 10 and 20 kills per minute
  // average 15.
  s.killsPerMinute = m.killsPerMinute();
  s.matches = 1;
  return s;
}

// One kind of row: its two labels, the printf format of its numbers and the function that computes
// it from sums.
struct Measure {
  std::string measure, weapon;
  const char* format;
  std::function<double(const Sums&)> of;
};

// Yields 0 when there is nothing to divide by, as for a weapon kind without kills in a resampling.
double ratio(double a, double b) { return b > 0 ? a / b : 0; }

std::vector<Measure> measures() {
  std::vector<Measure> list;
  // The enum's names are indexed by the same number that indexes the arrays in Sums.
  const auto kind = [](size_t k) { return std::string(engine::EnumNames<DropsType>::names[k]); };
  for (size_t k = 0; k < kKinds; ++k)
    list.push_back({"kills", kind(k), "%.0f", [k](const Sums& s) { return s.kills[k]; }});
  list.push_back({"kills", "all", "%.0f", [](const Sums& s) { return s.all(); }});
  for (size_t k = 0; k < kKinds; ++k)
    list.push_back(
        {"kill_share", kind(k), "%.4f", [k](const Sums& s) { return ratio(s.kills[k], s.all()); }});
  for (size_t k = 0; k < kKinds; ++k)
    list.push_back({"ttk_mean_s", kind(k), "%.3f",
                    [k](const Sums& s) { return ratio(s.ttk[k], s.kills[k]); }});
  list.push_back(
      {"ttk_mean_s", "all", "%.3f", [](const Sums& s) { return ratio(s.ttkAll, s.all()); }});
  list.push_back({"kills_per_minute", "all", "%.3f",
                  [](const Sums& s) { return ratio(s.killsPerMinute, s.matches); }});
  return list;
}

// A value in the measure's format, without the sign of a value that rounds to zero.
std::string shown(const char* format, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v);
  std::string text = buf;
  // "-0.000" holds nothing but minus, zeros and the point, so it loses its sign; "-0.010" keeps
  // it.
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

// splitmix64: a small generator of fixed output, so the intervals are the same on every machine.
struct Draw {
  uint64_t state;
  uint64_t next() {
    // Unsigned arithmetic wraps at 2^64 by definition, and the generator relies on that here and
    // in the multiplications.
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0..n-1; the remainder's bias is below n / 2^64, nothing for the seeds of a run.
  size_t below(size_t n) { return static_cast<size_t>(next() % n); }
};

}  // namespace

std::string variantTable(const std::vector<std::string>& names,
                         const std::vector<std::vector<MatchRecord>>& records) {
  if (names.size() != records.size() || names.empty())
    throw std::invalid_argument("variantTable: one list of matches per variant");
  const size_t seeds = records[0].size();
  for (const auto& list : records) {
    if (list.size() != seeds) throw std::invalid_argument("variantTable: the seeds differ");
    // Seeds must agree position by position, because the resampling uses one index for the same
    // seed in every variant.
    for (size_t s = 0; s < seeds; ++s)
      if (list[s].seed != records[0][s].seed)
        throw std::invalid_argument("variantTable: the seeds differ");
  }
  const std::vector<Measure> list = measures();
  const size_t variants = names.size();

  std::vector<std::vector<Sums>> perSeed(variants);
  std::vector<Sums> whole(variants);
  for (size_t v = 0; v < variants; ++v)
    for (const MatchRecord& m : records[v]) {
      perSeed[v].push_back(sumsOf(m));
      whole[v].add(perSeed[v].back());
    }

  // diffs[v][measure]: the difference from the first variant in each resampling.
  std::vector<std::vector<std::vector<double>>> diffs(
      variants, std::vector<std::vector<double>>(list.size()));
  // With one variant or no seeds, diffs stays empty and the rows leave their last columns blank.
  // The test also keeps below(0), a remainder by zero, from being reached.
  if (seeds > 0 && variants > 1) {
    Draw draw{0x5eed5eed5eed5eedull};
    std::vector<size_t> picked(seeds);
    std::vector<Sums> drawn(variants);
    for (int b = 0; b < kResamplings; ++b) {
      // As many draws as there are seeds, with repeats: of 4 seeds the picks may be 2, 0, 2, 3,
      // where index 2 counts twice and index 1 not at all.
      for (size_t& i : picked) i = draw.below(seeds);
      // All variants use the same picks. Drawing anew for each would add the spread between seeds
      // to the differences and widen the intervals.
      for (size_t v = 0; v < variants; ++v) {
        drawn[v] = {};
        for (size_t i : picked) drawn[v].add(perSeed[v][i]);
      }
      for (size_t v = 1; v < variants; ++v)
        for (size_t m = 0; m < list.size(); ++m)
          diffs[v][m].push_back(list[m].of(drawn[v]) - list[m].of(drawn[0]));
    }
  }

  std::string out = "variant,measure,weapon,value,diff,diff_low,diff_high,beyond_spread\n";
  for (size_t v = 0; v < variants; ++v)
    for (size_t m = 0; m < list.size(); ++m) {
      const Measure& measure = list[m];
      const double value = measure.of(whole[v]);
      out += names[v] + "," + measure.measure + "," + measure.weapon + "," +
             shown(measure.format, value) + ",";
      if (v == 0 || diffs[v][m].empty()) {
        // Three commas after the one already written leave four empty columns.
        out += ",,,\n";
        continue;
      }
      std::vector<double>& d = diffs[v][m];
      std::sort(d.begin(), d.end());
      // With 2000 differences tail is 50, so the bounds are d[50] and d[1949], with 50 values
      // outside on each side.
      const size_t tail = d.size() / 40;  // 2.5 % on each side
      const double low = d[tail], high = d[d.size() - 1 - tail];
      // The difference shown comes from the whole run, not from the resamplings. The verdict uses
      // the unrounded bounds, so a bound printed as 0.0000 can still go with "yes".
      out += shown(measure.format, value - measure.of(whole[0])) + "," +
             shown(measure.format, low) + "," + shown(measure.format, high) + "," +
             (low > 0 || high < 0 ? "yes" : "no") + "\n";
    }
  return out;
}

}  // namespace balance
