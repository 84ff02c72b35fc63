// The headless scenario driver: runs a file of JSON lines, one command per line, against one
// world. Empty lines and lines starting with # or // are skipped. Each dump prints exactly one
// line {"dump": <what was asked>, "value": <JSON>} to `out`. The first bad line stops the run
// with "LINE N: problem" on `err` and status 1.
//
// Commands are registered by name, so later layers (the host stand-in, the SDK stand-ins) add
// their own lines and dump words without touching the engine's.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/data.h"
#include "engine/core/world.h"

namespace driver {

using Json = engine::Json;

class Driver {
 public:
  // `value` is the command's own value; `line` the whole line, for its optional keys.
  using Command = std::function<void(Driver&, const Json& value, const Json& line)>;
  using Dump = std::function<Json(Driver&)>;

  explicit Driver(std::string contentDir = ARENA_CONTENT_DIR);
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // 0 when every line ran, 1 at the first bad line.
  int run(std::istream& in, std::ostream& out, std::ostream& err);
  // Runs one parsed line; throws ScenarioError (or the engine's DataError) when it is bad.
  void runLine(const Json& line);

  // `options` are the other keys a line of this command may carry ("dt", "arg").
  void addCommand(const std::string& name, Command command, std::set<std::string> options = {});
  // A dump of a plain word: {"dump": "log"}.
  void addDump(const std::string& word, Dump dump);

  engine::World& world() { return *world_; }
  // Prints one dump line.
  void printDump(const Json& asked, const Json& value);
  // A remark that is not an error (goes to the error stream, never to the dump output).
  void note(const std::string& text);
  // Whether a scene has been loaded by this run.
  bool sceneLoaded() const { return sceneLoaded_; }
  void setSceneLoaded() { sceneLoaded_ = true; }
  const std::map<std::string, Dump>& dumpWords() const { return dumps_; }

 private:
  struct Entry {
    Command command;
    std::set<std::string> options;
  };
  std::unique_ptr<engine::World> world_;
  std::map<std::string, Entry> commands_;
  std::map<std::string, Dump> dumps_;
  std::ostream* out_ = nullptr;
  std::ostream* err_ = nullptr;
  int lineNumber_ = 0;
  bool sceneLoaded_ = false;
};

// The engine's own lines: store, set_int, set_text, seed, load, frames, seconds, timescale,
// axis, key, click, input, call, send, set.
void addEngineCommands(Driver& driver);
// The dump line and its engine words: log, sounds, store, time.
void addEngineDumps(Driver& driver);
// Recording stand-ins for behaviours looked up by kind name: stand_in, and the dump word
// stand_in_calls.
void addStandInCommands(Driver& driver);
// Lines that put things in the arena: spawn (a template copy), place (an object moved).
void addObjectCommands(Driver& driver);
// The host activity, the service SDKs, the browser and the deployment settings, with
// recording stand-ins behind them: host, host_reply, sdk, screen, deployment; dumps host_calls,
// ad_mediation_calls, analytics_calls, audio_ads_calls, audience_calls, browser_calls, errors.
void addHostCommands(Driver& driver);
// The screen's safe area (safe_area) and the dump word layout: every widget drawn this frame
// with its path, kind and rectangle in screen pixels, y up, and a label's text and font size.
void addScreenCommands(Driver& driver);

}  // namespace driver
