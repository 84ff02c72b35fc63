// Every scenario file of the monetisation and screen behaviours, checked against the
// expectations it carries: a comment line "#= JSON" gives the value the dump line before it
// must print, and "#~ TEXT" a piece of text its compact JSON must contain. A line "# content: DIR"
// (from the repository root) picks the content folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "app/driver/driver.h"

namespace {
// Empty when the run succeeded and every expectation held; otherwise what went wrong.
std::string checkScenario(const std::string& file) {
  std::ifstream in(file);
  if (!in) return "cannot open " + file;
  std::string text((std::istreambuf_iterator<char>(in)), {});
  std::string content = ARENA_CONTENT_DIR;
  std::map<int, std::pair<int, driver::Json>> expected;      // dump index -> (line, value)
  std::multimap<int, std::pair<int, std::string>> contains;  // dump index -> (line, text)
  int dumps = 0, lineNumber = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    ++lineNumber;
    if (line.rfind("# content: ", 0) == 0) {
      content = std::string(ARENA_TEST_DIR) + "/../" + line.substr(11);
    } else if (line.rfind("#=", 0) == 0) {
      expected[dumps - 1] = {lineNumber, driver::Json::parse(line.substr(2))};
    } else if (line.rfind("#~ ", 0) == 0) {
      contains.insert({dumps - 1, {lineNumber, line.substr(3)}});
    } else if (line.rfind("{", 0) == 0) {
      driver::Json j = driver::Json::parse(line, nullptr, false);
      if (j.is_object() && j.contains("dump")) ++dumps;
    }
  }
  std::istringstream run(text);
  std::ostringstream out, err;
  driver::Driver d(content);
  if (d.run(run, out, err) != 0) return "driver stopped: " + err.str();
  std::vector<driver::Json> values;
  std::istringstream printed(out.str());
  for (std::string line; std::getline(printed, line);)
    values.push_back(driver::Json::parse(line)["value"]);
  std::string problems;
  for (const auto& [index, want] : expected) {
    if (index < 0 || index >= static_cast<int>(values.size())) {
      problems += "line " + std::to_string(want.first) + ": no dump to compare\n";
    } else if (values[index] != want.second) {
      problems += "line " + std::to_string(want.first) + ": expected " + want.second.dump() +
                  "\n    got " + values[index].dump() + "\n";
    }
  }
  for (const auto& [index, want] : contains) {
    if (index < 0 || index >= static_cast<int>(values.size())) {
      problems += "line " + std::to_string(want.first) + ": no dump to compare\n";
    } else if (values[index].dump().find(want.second) == std::string::npos) {
      problems += "line " + std::to_string(want.first) + ": expected to contain " + want.second +
                  "\n    got " + values[index].dump() + "\n";
    }
  }
  return problems;
}

std::vector<std::string> scenarioFiles() {
  std::vector<std::string> files;
  for (const char* dir : {"/scenarios/monetisation", "/scenarios/ui"}) {
    std::filesystem::path p = std::string(ARENA_TEST_DIR) + dir;
    if (!std::filesystem::exists(p)) continue;
    for (const auto& e : std::filesystem::directory_iterator(p))
      if (e.path().extension() == ".jsonl") files.push_back(e.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

class Scenario : public testing::TestWithParam<std::string> {};

TEST_P(Scenario, DumpsMatchTheirExpectations) { EXPECT_EQ(checkScenario(GetParam()), ""); }

INSTANTIATE_TEST_SUITE_P(Files, Scenario, testing::ValuesIn(scenarioFiles()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = std::filesystem::path(info.param).stem().string();
                           std::replace_if(
                               name.begin(), name.end(), [](char c) { return !isalnum(c); }, '_');
                           return name;
                         });
}  // namespace
