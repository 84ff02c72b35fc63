#include "app/options/command_line.h"

#include <memory>
#include <ostream>

namespace app {

namespace {

// CLI11's help as it is, but an option shows only the name of its value ("--seconds S"): which
// options go together is said in the options' own lines and checked when parsing.
class HelpLayout : public CLI::Formatter {
 public:
  std::string make_option_opts(const CLI::Option* opt) const override {
    if (opt->get_type_size() == 0 || opt->get_type_name().empty()) return "";
    return " " + opt->get_type_name();
  }
};

std::string joinedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

std::string joinedWords(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

}  // namespace

void setUpCommandLine(CLI::App& cli, const std::vector<std::string>& notes) {
  cli.formatter(std::make_shared<HelpLayout>());
  cli.set_help_flag("-h,--help", "print this help and stop");
  cli.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  if (!notes.empty()) cli.footer(joinedLines(notes));
}

std::optional<int> parseCommandLine(CLI::App& cli, int argc, const char* const* argv,
                                    std::ostream& out, std::ostream& err, int badStatus) {
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << cli.help();
    return 0;
  } catch (const CLI::ExtrasError&) {
    // In the order given (CLI11 2.1 lists them backwards).
    const std::vector<std::string> extra = cli.remaining();
    err << cli.get_name() << ": not expected: " << joinedWords(extra) << "\n" << cli.help();
    return badStatus;
  } catch (const CLI::ParseError& e) {
    err << cli.get_name() << ": " << e.what() << "\n" << cli.help();
    return badStatus;
  }
  return std::nullopt;
}

}  // namespace app
