// Runs a scenario through the driver, in-process, and keeps what it printed: the exit status,
// the error stream and every dump line, parsed.
#pragma once

#include <string>
#include <vector>

#include "app/driver/driver.h"

struct ScenarioRun {
  int status = 0;
  std::string err;
  std::vector<driver::Json> dumps;  // {"dump": asked, "value": value} per output line

  // The value of the n-th dump of `asked` (0: the first); a test failure and null when absent.
  driver::Json value(const driver::Json& asked, size_t n = 0) const;
  // Every dump's value, in order.
  std::vector<driver::Json> values() const;
  // The value of the i-th dump of the run.
  const driver::Json& operator[](size_t i) const { return dumps.at(i).at("value"); }
  size_t size() const { return dumps.size(); }
};

// Runs scenario lines given as text.
ScenarioRun runScenarioText(const std::string& lines);
// Runs a scenario file of tests/scenarios/ ("combat/dies_once.jsonl").
ScenarioRun runScenarioFile(const std::string& name);
// Paths of the objects in a dump of objects.
std::vector<std::string> pathsOf(const driver::Json& objects);
// The whole text of a file.
std::string readTextFile(const std::string& path);
