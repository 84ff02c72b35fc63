/*
 * Reads scenario lines from a stream, parses each as JSON and passes it to the command registered
 * under one of its keys. The constructor builds the world and fills the command and dump tables;
 * run then sets the streams and line number that printDump and note rely on. Commands share one
 * world, so each line acts on what earlier lines left. Failures travel as exceptions up to run,
 * which reports the first and stops.
 */
#include "app/driver/driver.h"

#include <istream>
#include <ostream>

#include "app/driver/scenario_error.h"
#include "engine/core/data.h"
#include "engine/core/json_text.h"

namespace driver {

namespace {

// Blank lines and comment lines carry no command.
bool isSkipped(const std::string& line) {
  size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos) return true;
  return line[first] == '#' || line.compare(first, 2, "//") == 0;
}

}  // namespace

Driver::Driver(std::string contentDir)
    : world_(std::make_unique<engine::World>(std::move(contentDir))) {
  addEngineCommands(*this);
  addEngineDumps(*this);
  addStandInCommands(*this);
  addObjectCommands(*this);
  addHostCommands(*this);
  addScreenCommands(*this);
}

Driver::~Driver() = default;

void Driver::addCommand(const std::string& name, Command command, std::set<std::string> options) {
  commands_[name] = Entry{std::move(command), std::move(options)};
}

void Driver::addDump(const std::string& word, Dump dump) { dumps_[word] = std::move(dump); }

void Driver::printDump(const Json& asked, const Json& value) {
  Json line = {{"dump", asked}, {"value", value}};
  // Text from the game is UTF-8, but a broken byte must not end the run.
  if (out_) *out_ << line.dump(-1, ' ', false, Json::error_handler_t::replace) << std::endl;
}

void Driver::note(const std::string& text) {
  if (err_) *err_ << "LINE " << lineNumber_ << ": note: " << text << std::endl;
}

void Driver::runLine(const Json& line) {
  if (!line.is_object() || line.empty())
    throw ScenarioError("expected a JSON object with one command, got " + shown(line));
  const Entry* entry = nullptr;
  std::string name;
  // A key counts as the command if it is in the table, so an option must not share a command's
  // name. In {"frames": 10, "dt": 0.02} only "frames" is found, and "dt" is then checked against
  // its options.
  for (const auto& [key, value] : line.items()) {
    auto it = commands_.find(key);
    if (it == commands_.end()) continue;
    if (entry) throw ScenarioError("two commands on one line: " + name + " and " + key);
    entry = &it->second;
    name = key;
  }
  if (!entry) {
    if (line.size() == 1) throw ScenarioError("unknown command " + line.begin().key());
    throw ScenarioError("no known command in " + shown(line));
  }
  for (const auto& [key, value] : line.items())
    if (key != name && !entry->options.count(key))
      throw ScenarioError(name + ": unexpected key " + key);
  entry->command(*this, line.at(name), line);
}

int Driver::run(std::istream& in, std::ostream& out, std::ostream& err) {
  out_ = &out;
  err_ = &err;
  std::string text;
  lineNumber_ = 0;
  while (std::getline(in, text)) {
    // Skipped lines are counted too, so the reported number matches the line in the file.
    ++lineNumber_;
    if (isSkipped(text)) continue;
    try {
      Json line;
      try {
        // Nesting bounded and keys once per object, as in data files.
        line = engine::parseJson(text, "the line");
      } catch (const engine::DataError& e) {
        throw ScenarioError(e.what());
      }
      runLine(line);
    } catch (const std::exception& e) {
      err << "LINE " << lineNumber_ << ": " << e.what() << std::endl;
      return 1;
    }
  }
  return 0;
}

}  // namespace driver
