/*
 * Keeps a list of declared options and runs the arguments against it. Options with a value all go
 * through custom, which stores a take function that checks the text and writes the caller's
 * variable; flag stores a pointer instead. parse walks the arguments once, and usage prints from
 * the same list, so declarations must come before either. The caller's variables are held by
 * reference or pointer and must outlive the parse.
 */
#include "app/options/options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ostream>

namespace app {

Options::Options(std::string program, std::string summary, int badStatus)
    : program_(std::move(program)), summary_(std::move(summary)), badStatus_(badStatus) {}

void Options::flag(std::string name, std::string help, bool& out) {
  // The empty take is never called: parse sees the flag pointer first and moves on without reading
  // a value.
  options_.push_back({std::move(name), "", std::move(help), {}, &out});
}

void Options::text(std::string name, std::string meta, std::string help, std::string& out) {
  custom(std::move(name), std::move(meta), std::move(help), [&out](const std::string& v) {
    out = v;
    return true;
  });
}

void Options::number(std::string name, std::string meta, std::string help, double& out, double low,
                     double high, bool openLow) {
  custom(std::move(name), std::move(meta), std::move(help),
         [&out, low, high, openLow](const std::string& v) {
           char* end = nullptr;
           errno = 0;
           const double d = std::strtod(v.c_str(), &end);
           // The end pointer refuses trailing text such as "5x", and isfinite refuses "nan", which
           // the comparisons below would let through.
           if (v.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(d)) return false;
           if (d < low || d > high || (openLow && d == low)) return false;
           out = d;
           return true;
         });
}

void Options::integer(std::string name, std::string meta, std::string help, long long& out,
                      long long low, long long high) {
  custom(std::move(name), std::move(meta), std::move(help),
         [&out, low, high](const std::string& v) {
           const size_t digits = v.size() - (v.rfind('-', 0) == 0 ? 1 : 0);
           // For "-5" the search starts at index 1, past the sign; a lone "-" leaves no digits and
           // is refused.
           if (digits == 0 ||
               v.find_first_not_of("0123456789", v.size() - digits) != std::string::npos)
             return false;
           errno = 0;
           const long long n = std::strtoll(v.c_str(), nullptr, 10);
           if (errno == ERANGE || n < low || n > high) return false;
           out = n;
           return true;
         });
}

void Options::custom(std::string name, std::string meta, std::string help,
                     std::function<bool(const std::string&)> take) {
  options_.push_back({std::move(name), std::move(meta), std::move(help), std::move(take)});
}

void Options::operands(std::string meta, std::vector<std::string>& out) {
  operandsMeta_ = std::move(meta);
  // A non-null pointer is what makes parse accept operands.
  operands_ = &out;
}

void Options::note(std::string line) { notes_.push_back(std::move(line)); }

// Arguments take effect from left to right, so values read before a bad argument or --help have
// already been stored.
std::optional<int> Options::parse(int argc, const char* const* argv, std::ostream& out,
                                  std::ostream& err) const {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      usage(out);
      return 0;
    }
    // When no operands are declared, a plain word falls through to the lookup and is reported as
    // an unknown option.
    if (operands_ && (arg.empty() || arg[0] != '-' || arg == "-")) {
      operands_->push_back(arg);
      continue;
    }
    const Option* option = nullptr;
    for (const Option& o : options_)
      if (o.name == arg) option = &o;
    if (!option) {
      err << program_ << ": unknown option " << arg << "\n";
      usage(err);
      return badStatus_;
    }
    if (option->flag) {
      *option->flag = true;
      continue;
    }
    if (i + 1 >= argc) {
      err << program_ << ": " << arg << " needs a value (" << option->meta << ")\n";
      usage(err);
      return badStatus_;
    }
    // The next argument is taken whatever it looks like, so "-5" can be a value, and so can
    // "--help".
    const std::string value = argv[++i];
    if (!option->take(value)) {
      // The value is echoed only in part: it may be any length.
      err << program_ << ": bad value for " << arg << ": "
          << (value.size() > 60 ? value.substr(0, 57) + "..." : value) << "\n";
      usage(err);
      return badStatus_;
    }
  }
  return std::nullopt;
}

void Options::usage(std::ostream& to) const {
  to << "usage: " << program_ << " [options]" << (operands_ ? " " + operandsMeta_ : "") << "\n";
  if (!summary_.empty()) to << summary_ << "\n";
  for (const Option& o : options_) {
    std::string left = "  " + o.name + (o.meta.empty() ? "" : " " + o.meta);
    // Help texts line up at column 22: "  --seconds S" has 13 characters and gets 9 spaces. A left
    // part of 22 or more gets two spaces instead, so it never touches its help.
    if (left.size() < 22)
      left.resize(22, ' ');
    else
      left += "  ";
    to << left << o.help << "\n";
  }
  for (const std::string& n : notes_) to << n << "\n";
}

}  // namespace app
