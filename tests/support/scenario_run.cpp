/*
 * Feeds scenario text or a scenario file to a fresh driver and parses each line it prints as one
 * JSON dump. Both entry points share run(), so they differ only in where the input comes from.
 */
#include "support/scenario_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {
ScenarioRun run(std::istream& in) {
  driver::Driver d;
  std::ostringstream out, err;
  ScenarioRun r;
  r.status = d.run(in, out, err);
  r.err = err.str();
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) r.dumps.push_back(driver::Json::parse(line));
  return r;
}
}  // namespace

driver::Json ScenarioRun::value(const driver::Json& asked, size_t n) const {
  size_t left = n;
  for (const driver::Json& d : dumps)
    if (d.at("dump") == asked && left-- == 0) return d.at("value");
  ADD_FAILURE() << "no dump " << n << " of " << asked.dump();
  return nullptr;
}

std::vector<driver::Json> ScenarioRun::values() const {
  std::vector<driver::Json> out;
  for (const driver::Json& d : dumps) out.push_back(d.at("value"));
  return out;
}

ScenarioRun runScenarioText(const std::string& lines) {
  std::istringstream in(lines);
  return run(in);
}

ScenarioRun runScenarioFile(const std::string& name) {
  const std::string path = std::string(ARENA_TEST_DIR) + "/scenarios/" + name;
  std::ifstream in(path);
  if (!in) {
    ADD_FAILURE() << "cannot open " << path;
    return ScenarioRun{1, "cannot open " + path, {}};
  }
  return run(in);
}

std::vector<std::string> pathsOf(const driver::Json& objects) {
  std::vector<std::string> out;
  for (const driver::Json& o : objects) out.push_back(o.at("path").get<std::string>());
  return out;
}

// A file that cannot be opened gives an empty string, with no test failure recorded.
std::string readTextFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
