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
#include "app/options/options.h"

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
  app::Options options("arena-driver", "Runs scenario files (one JSON command a line) headless.",
                       kBadOption);
  options.custom("--content", "DIR", "the content folder (default: the game's own)",
                 [&content](const std::string& v) {
                   if (!isFolder(v)) return false;
                   content = v;
                   return true;
                 });
  options.custom("--replay", "FILE", "play a replay headless instead and print its state hash",
                 [&replay](const std::string& v) {
                   replay = v;
                   return !v.empty();
                 });
  options.operands("FILE...", files);
  options.note("FILE: a scenario file, - for standard input; several run one after another,");
  options.note("each in a fresh world, until the first bad line (status 1).");
  if (auto status = options.parse(argc, argv, std::cout, std::cerr)) return *status;

  if (!replay.empty()) {
    if (!files.empty()) {
      std::cerr << "arena-driver: --replay takes no scenario file (got " << files.front() << ")\n";
      options.usage(std::cerr);
      return kBadOption;
    }
    return driver::runReplayFile(replay, content, std::cout, std::cerr);
  }
  if (files.empty()) {
    std::cerr << "arena-driver: no scenario file\n";
    options.usage(std::cerr);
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
