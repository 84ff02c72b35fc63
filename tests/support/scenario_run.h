// Runs a driver scenario file from tests/scenarios in-process and keeps its dumps in order.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/driver/driver.h"

struct ScenarioRun {
  int status = 0;
  std::string err;
  std::vector<driver::Json> dumps;  // {"dump": asked, "value": v}, in the file's order

  // The value of the i-th dump of the file.
  const driver::Json& operator[](size_t i) const { return dumps.at(i).at("value"); }
  size_t size() const { return dumps.size(); }
};

inline ScenarioRun runScenarioFile(const std::string& relative) {
  std::ifstream in(std::filesystem::path(ARENA_TEST_DIR) / "scenarios" / relative);
  EXPECT_TRUE(in) << relative;
  std::ostringstream out, err;
  driver::Driver d;
  ScenarioRun r;
  r.status = d.run(in, out, err);
  r.err = err.str();
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) r.dumps.push_back(driver::Json::parse(line));
  return r;
}

// Paths of the objects in a dump of objects.
inline std::vector<std::string> pathsOf(const driver::Json& objects) {
  std::vector<std::string> out;
  for (const driver::Json& o : objects) out.push_back(o.at("path").get<std::string>());
  return out;
}
