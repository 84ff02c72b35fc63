// arena-driver [--content DIR] FILE...: runs scenario files headless, each in a fresh world
// over the content folder DIR (the game's own by default); "-" reads standard input. Stops at
// the first bad line (status 1).
// arena-driver [--content DIR] --replay FILE: plays a replay headless and prints its state hash.
#include <fstream>
#include <iostream>
#include <string>

#include "app/driver/driver.h"
#include "app/driver/replay_run.h"

int main(int argc, char** argv) {
  std::string content = ARENA_CONTENT_DIR;
  int first = 1;
  if (argc >= 3 && std::string(argv[1]) == "--content") {
    content = argv[2];
    first = 3;
  }
  if (argc == first + 2 && std::string(argv[first]) == "--replay")
    return driver::runReplayFile(argv[first + 1], content, std::cout, std::cerr);
  if (argc <= first || std::string(argv[first]) == "--replay") {
    std::cerr << "usage: arena-driver [--content DIR] FILE... (- for standard input)\n"
                 "       arena-driver [--content DIR] --replay FILE\n";
    return 2;
  }
  for (int i = first; i < argc; ++i) {
    std::string file = argv[i];
    driver::Driver d(content);
    int status = 0;
    if (file == "-") {
      status = d.run(std::cin, std::cout, std::cerr);
    } else {
      std::ifstream in(file);
      if (!in) {
        std::cerr << file << ": cannot open\n";
        return 1;
      }
      status = d.run(in, std::cout, std::cerr);
    }
    if (status != 0) {
      if (argc > first + 1) std::cerr << "stopped in " << file << "\n";
      return status;
    }
  }
  return 0;
}
