/*
 * Turns an option's text into a checked value. addValue hooks an OptionValue's take function into
 * CLI11, which runs it during the parse; number and integer build such functions over readNumber
 * and readInteger, while nonEmptyText needs no reader. The targets are held by reference, so they
 * must outlive the parse, and a refused text leaves them as they were.
 */
#include "app/options/option_values.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace app {

namespace {

// A bound as people write it: 86400, 0.001, 1000000000.
std::string bound(double v) {
  char text[32];
  // Whole values avoid %g, which would print 1000000000 as 1e+09; 0.001 is not whole and %g prints
  // it as 0.001.
  if (v == std::floor(v) && std::fabs(v) < 1e15)
    std::snprintf(text, sizeof text, "%.0f", v);
  else
    std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// The value as the error shows it: only in part, as it may be any length.
std::string shown(const std::string& v) {
  if (v.empty()) return "an empty value";
  return v.size() > 60 ? v.substr(0, 57) + "..." : v;
}

}  // namespace

CLI::Option* addValue(CLI::App& cli, const std::string& name, const std::string& meta,
                      const std::string& help, OptionValue value) {
  CLI::Option* option = cli.add_option(name, help);
  option->type_name(meta);
  // Each value given is taken in turn, so the last one stays (a bad one stops the parse).
  option->each([value = std::move(value)](const std::string& text) {
    if (!value.take(text)) throw CLI::ValidationError(shown(text) + " is not " + value.expects);
  });
  return option;
}

std::optional<double> readNumber(const std::string& text, double low, double high, bool openLow) {
  char* end = nullptr;
  // strtod never clears errno, so an ERANGE left by an earlier call would refuse a good number.
  errno = 0;
  const double d = std::strtod(text.c_str(), &end);
  // strtod also reads "nan", and every comparison with it is false, so the range test below would
  // let it through without isfinite.
  if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(d)) return std::nullopt;
  if (d < low || d > high || (openLow && d == low)) return std::nullopt;
  return d;
}

std::optional<long long> readInteger(const std::string& text, long long low, long long high) {
  // A leading minus is left out of the count: "-5" has one digit and is searched from index 1,
  // while "-" alone has none and is refused.
  const size_t digits = text.size() - (text.rfind('-', 0) == 0 ? 1 : 0);
  if (digits == 0 ||
      text.find_first_not_of("0123456789", text.size() - digits) != std::string::npos)
    return std::nullopt;
  errno = 0;
  const long long n = std::strtoll(text.c_str(), nullptr, 10);
  // strtoll clamps an overflowing value to the end of long long's range, which could still lie
  // within the bounds; ERANGE tells the two apart.
  if (errno == ERANGE || n < low || n > high) return std::nullopt;
  return n;
}

OptionValue number(double& out, double low, double high, bool openLow) {
  return {"a number " +
              (openLow ? "above " + bound(low) + " and up to " : "from " + bound(low) + " to ") +
              bound(high),
          [&out, low, high, openLow](const std::string& text) {
            const std::optional<double> d = readNumber(text, low, high, openLow);
            if (d) out = *d;
            return d.has_value();
          }};
}

OptionValue integer(long long& out, long long low, long long high) {
  return {"a whole number from " + std::to_string(low) + " to " + std::to_string(high),
          [&out, low, high](const std::string& text) {
            const std::optional<long long> n = readInteger(text, low, high);
            if (n) out = *n;
            return n.has_value();
          }};
}

OptionValue nonEmptyText(std::string& out, std::string expects) {
  return {std::move(expects), [&out](const std::string& text) {
            if (text.empty()) return false;
            out = text;
            return true;
          }};
}

}  // namespace app
