// The command-line options of the executables (arena, arena-sim, arena-driver): each option is
// declared once with its help line and where its value goes; parse reads the arguments, and
// --help (or -h) prints the usage built from the same declarations.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace app {

class Options {
 public:
  // `badStatus`: the exit status after a bad option or value (the usage goes to the error
  // stream).
  Options(std::string program, std::string summary, int badStatus);

  void flag(std::string name, std::string help, bool& out);
  void text(std::string name, std::string meta, std::string help, std::string& out);
  // A number within [low, high]; with `openLow` the low bound itself is refused.
  void number(std::string name, std::string meta, std::string help, double& out, double low,
              double high, bool openLow = false);
  // A whole number within [low, high] (digits, with an optional minus sign).
  void integer(std::string name, std::string meta, std::string help, long long& out, long long low,
               long long high);
  // Any other value: `take` returns false when the text is not one it accepts.
  void custom(std::string name, std::string meta, std::string help,
              std::function<bool(const std::string&)> take);
  // Arguments that are not options ("-" included) go to `out` in order; without this call
  // any such argument is an error. `meta` names them in the usage line ("FILE...").
  void operands(std::string meta, std::vector<std::string>& out);
  // A line printed after the options in the usage.
  void note(std::string line);

  // Reads argv[1..]. Returns the exit status when the program should stop here (0 after
  // --help), nothing when it should go on.
  std::optional<int> parse(int argc, const char* const* argv, std::ostream& out,
                           std::ostream& err) const;
  void usage(std::ostream& to) const;

 private:
  struct Option {
    std::string name, meta, help;
    std::function<bool(const std::string&)> take;  // empty for a flag
    bool* flag = nullptr;
  };
  std::string program_, summary_;
  int badStatus_;
  std::vector<Option> options_;
  std::string operandsMeta_;
  std::vector<std::string>* operands_ = nullptr;
  std::vector<std::string> notes_;
};

}  // namespace app
