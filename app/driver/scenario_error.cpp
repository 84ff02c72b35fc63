/*
 * Checks the JSON values of a scenario line and converts them to C++ types. A value of the wrong
 * type or range throws a ScenarioError that names it and quotes it through shown.
 */
#include "app/driver/scenario_error.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/json_text.h"

namespace driver {

std::string shown(const nlohmann::json& v) { return engine::jsonPreview(v, 60); }

std::string textArg(const nlohmann::json& v, const std::string& what) {
  if (!v.is_string()) throw ScenarioError(what + ": expected a text, got " + shown(v));
  return v.get<std::string>();
}

int64_t integerArg(const nlohmann::json& v, const std::string& what, int64_t min, int64_t max) {
  // A float without a fraction counts as an integer: 3.0 passes, 2.5 does not. The isfinite test
  // is needed because floor leaves an infinity equal to itself.
  bool integral = v.is_number_integer() || (v.is_number_float() && std::isfinite(v.get<double>()) &&
                                            std::floor(v.get<double>()) == v.get<double>());
  if (!integral) throw ScenarioError(what + ": expected an integer, got " + shown(v));
  // Compare as double first so huge values and unsigned ones cannot wrap.
  double d = v.get<double>();
  if (d < static_cast<double>(min) || d > static_cast<double>(max))
    throw ScenarioError(what + ": " + shown(v) + " is out of range " + std::to_string(min) + ".." +
                        std::to_string(max));
  return v.is_number_unsigned() ? static_cast<int64_t>(v.get<uint64_t>()) : v.get<int64_t>();
}

double numberArg(const nlohmann::json& v, const std::string& what) {
  // is_number is false for strings and booleans, so "5" and true are refused, not converted.
  if (!v.is_number() || !std::isfinite(v.get<double>()))
    throw ScenarioError(what + ": expected a number, got " + shown(v));
  return v.get<double>();
}

float floatArg(const nlohmann::json& v, const std::string& what) {
  const double d = numberArg(v, what);
  constexpr double kMax = std::numeric_limits<float>::max();
  // 1e39 is a finite double and passes numberArg, but lies above the float limit of about 3.4e38,
  // so it is refused before the cast.
  if (std::fabs(d) > kMax) {
    char range[64];
    std::snprintf(range, sizeof range, "%g..%g", -kMax, kMax);
    throw ScenarioError(what + ": " + shown(v) + " is out of range " + range);
  }
  return static_cast<float>(d);
}

const nlohmann::json& objectArg(const nlohmann::json& v, const std::string& what) {
  if (!v.is_object()) throw ScenarioError(what + ": expected a JSON object, got " + shown(v));
  // This is the caller's own value, not a copy, so the reference lasts only as long as that value
  // does.
  return v;
}

}  // namespace driver
