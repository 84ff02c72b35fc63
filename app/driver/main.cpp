// arena-driver [--content DIR] FILE...: runs scenario files headless, each in a fresh world
// over the content folder DIR (the game's own by default); "-" reads standard input. Stops at
// the first bad line (status 1).
// arena-driver [--content DIR] --replay FILE: plays a replay headless and prints its state hash.
// `arena-driver --help` lists the options; a bad option or a missing file is status 2 or 1.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "app/driver/driver.h"
#include "app/driver/replay_run.h"
#include "app/options/command_line.h"
#include "app/options/option_values.h"

namespace {

constexpr int kBadOption = 2;

bool isFolder(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

// Every scenario file is looked at before the first runs, so a slip in the last name does not
// cost the runs before it.
bool scenariosReadable(const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    if (file == "-") continue;
    if (isFolder(file)) {
      std::cerr << file << ": a folder, not a scenario file\n";
      return false;
    }
    if (!std::ifstream(file)) {
      std::cerr << file << ": cannot open\n";
      return false;
    }
  }
  return true;
}

int runScenario(const std::string& file, const std::string& content) {
  driver::Driver d(content);
  if (file == "-") return d.run(std::cin, std::cout, std::cerr);
  std::ifstream in(file);
  if (!in) {
    std::cerr << file << ": cannot open\n";
    return 1;
  }
  return d.run(in, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  std::string content = ARENA_CONTENT_DIR;
  std::string replay;
  std::vector<std::string> files;
  CLI::App cli("Runs scenario files (one JSON command a line) headless.", "arena-driver");
  app::setUpCommandLine(
      cli, {"Several scenario files run one after another, each in a fresh world, until the",
            "first bad line (status 1)."});
  app::addValue(cli, "--content", "DIR", "the content folder (default: the game's own)",
                {"a folder", [&content](const std::string& v) {
                   if (!isFolder(v)) return false;
                   content = v;
                   return true;
                 }});
  CLI::Option* replayOption = app::addValue(
      cli, "--replay", "FILE", "play a replay headless instead and print its state hash",
      app::nonEmptyText(replay, "a file"));
  cli.add_option("FILE", files, "a scenario file, - for standard input")
      ->type_name("")
      ->excludes(replayOption);
  if (auto status = app::parseCommandLine(cli, argc, argv, std::cout, std::cerr, kBadOption))
    return *status;

  if (!replay.empty()) return driver::runReplayFile(replay, content, std::cout, std::cerr);
  if (files.empty()) {
    std::cerr << "arena-driver: no scenario file\n" << cli.help();
    return kBadOption;
  }
  if (!scenariosReadable(files)) return 1;
  for (const std::string& file : files) {
    const int status = runScenario(file, content);
    if (status != 0) {
      if (files.size() > 1) std::cerr << "stopped in " << file << "\n";
      return status;
    }
  }
  return 0;
}
