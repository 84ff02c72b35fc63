// arena-driver FILE...: runs scenario files headless, each in a fresh world; "-" reads standard
// input. Stops at the first bad line (status 1).
#include <fstream>
#include <iostream>
#include <string>

#include "app/driver/driver.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: arena-driver FILE... (- for standard input)\n";
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    std::string file = argv[i];
    driver::Driver d;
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
      if (argc > 2) std::cerr << "stopped in " << file << "\n";
      return status;
    }
  }
  return 0;
}
