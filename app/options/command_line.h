// How the programs (arena, arena-sim, arena-driver, arena-balance) read their command lines
// with CLI11, the same way each: the help opens with the program's summary, lists each option
// with the name of its value and its line, and closes with the program's notes; an option given
// twice keeps its last value (scripts put their defaults before the caller's arguments).
// --help (or -h) prints the help and stops with 0; a bad option or value prints
// "PROGRAM: problem", the problem naming the option, then the help, and stops with the
// program's own status.
#pragma once

#include <CLI/CLI.hpp>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Sets `cli` up as every program has it; `notes` close the help, one line each.
void setUpCommandLine(CLI::App& cli, const std::vector<std::string>& notes = {});

// Reads argv[1..] into the options declared on `cli`. Returns the exit status when the program
// should stop here (0 after --help, `badStatus` after a bad option or value), nothing when it
// should go on.
std::optional<int> parseCommandLine(CLI::App& cli, int argc, const char* const* argv,
                                    std::ostream& out, std::ostream& err, int badStatus);

}  // namespace app
