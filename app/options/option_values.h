// The values the programs' options take and their bounds. CLI11 finds the option and hands over
// its text; the value says whether it takes it. A value refused stops the parse with
// "--name: TEXT is not WHAT IT EXPECTS". The readers are the programs' own rather than CLI11's
// conversions, which read "010" as octal and let "nan" through a range.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <optional>
#include <string>

namespace app {

struct OptionValue {
  std::string expects;  // what a good value is, for the error: "a number from 1 to 16"
  std::function<bool(const std::string&)> take;  // stores the value and says yes, or says no
};

// Adds option `name` ("--seconds") to `cli`; the help shows it with `meta` ("S") and `help`.
CLI::Option* addValue(CLI::App& cli, const std::string& name, const std::string& meta,
                      const std::string& help, OptionValue value);

// A finite decimal number within [low, high]; with `openLow` the low bound itself is refused.
std::optional<double> readNumber(const std::string& text, double low, double high,
                                 bool openLow = false);
// A whole number within [low, high]: decimal digits with an optional minus sign, nothing else.
std::optional<long long> readInteger(const std::string& text, long long low, long long high);

// Values that store what readNumber and readInteger accept into `out`.
OptionValue number(double& out, double low, double high, bool openLow = false);
OptionValue integer(long long& out, long long low, long long high);
// Any text but an empty one; `expects` names it ("a folder").
OptionValue nonEmptyText(std::string& out, std::string expects);

}  // namespace app
