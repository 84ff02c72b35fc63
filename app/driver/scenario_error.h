// A bad scenario line, and the checks that turn a line's JSON values into arguments.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace driver {

class ScenarioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A value as an error message quotes it: compact JSON, cut short when long.
std::string shown(const nlohmann::json& v);

// `what` names the value in the error ("frames", "dt").
std::string textArg(const nlohmann::json& v, const std::string& what);
int64_t integerArg(const nlohmann::json& v, const std::string& what, int64_t min, int64_t max);
// A finite number.
double numberArg(const nlohmann::json& v, const std::string& what);
// A number a float holds (finite, of magnitude at most FLT_MAX, as numbers in scene files are):
// coordinates, angles and axis values. Anything larger would turn into an infinity.
float floatArg(const nlohmann::json& v, const std::string& what);
const nlohmann::json& objectArg(const nlohmann::json& v, const std::string& what);

}  // namespace driver
