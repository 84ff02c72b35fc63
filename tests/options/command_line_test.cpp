// The programs' shared command-line set-up over CLI11: values land where they were declared (the
// last of an option given twice), --help prints the help and stops with zero, and every bad
// option or value stops with the program's status, a message naming the option, and the help.
#include "app/options/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/options/option_values.h"

namespace {

// Runs a small set of options through the shared set-up and compares where the values, messages
// and status end up. Each parse call builds a new CLI11 app, binds its options to the fields of a
// Parsed and returns that with the captured output. An empty status means the program should carry
// on, 0 that help was printed, and 7, the status handed in here, that the arguments were bad. The
// field initialisers serve as the option defaults.
struct Parsed {
  std::optional<int> status;
  std::string out, err;
  bool mute = false;
  std::string scene = "Game";
  double seconds = 0;
  long long roster = 0;
  std::vector<std::string> files;
};

// The options write through references into p, so p is declared before the app and outlives it.
// Without withFiles no operand is declared, and a stray word counts as an error.
Parsed parse(std::vector<const char*> args, bool withFiles = false) {
  Parsed p;
  CLI::App cli("does things", "prog");
  app::setUpCommandLine(cli, {"a closing line", "and another"});
  cli.add_flag("--mute", p.mute, "no sound");
  cli.add_option("--scene", p.scene, "scene to load")->type_name("NAME");
  // The final true opens the low bound: 0 is refused while 100 is accepted.
  app::addValue(cli, "--seconds", "S", "how long", app::number(p.seconds, 0, 100, true));
  app::addValue(cli, "--roster", "N", "how many", app::integer(p.roster, 1, 50));
  if (withFiles) cli.add_option("FILE", p.files, "files to read");
  // By the argv convention the first element is the program's name, not an argument.
  args.insert(args.begin(), "prog");
  std::ostringstream out, err;
  // 7 is distinct from the zero of help, so a test can tell that the caller's own status came
  // back.
  p.status = app::parseCommandLine(cli, static_cast<int>(args.size()), args.data(), out, err, 7);
  p.out = out.str();
  p.err = err.str();
  return p;
}

TEST(CommandLine, ValuesLandWhereDeclaredAndTheLastOfTwoStays) {
  Parsed p = parse({"--mute", "--scene", "Menu", "--seconds", "2.5", "--roster", "12"});
  EXPECT_FALSE(p.status.has_value()) << p.err;
  EXPECT_TRUE(p.mute);
  EXPECT_EQ(p.scene, "Menu");
  EXPECT_EQ(p.seconds, 2.5);
  EXPECT_EQ(p.roster, 12);
  EXPECT_EQ(p.err, "");

  Parsed none = parse({});
  EXPECT_FALSE(none.status.has_value());
  EXPECT_EQ(none.scene, "Game") << "defaults stay";

  // Scripts put their defaults first and the caller's arguments after them.
  Parsed twice = parse({"--seconds", "5", "--scene", "A", "--seconds", "2", "--scene", "B",
                        "--mute", "--mute", "--seconds=3"});
  EXPECT_FALSE(twice.status.has_value()) << twice.err;
  // Given as 5, then 2, then 3, the last wins, and the "=" spelling counts as the same option.
  EXPECT_EQ(twice.seconds, 3);
  EXPECT_EQ(twice.scene, "B");
  // Repeating a flag neither toggles it back nor counts as an error.
  EXPECT_TRUE(twice.mute);
}

TEST(CommandLine, HelpPrintsEveryOptionAndTheNotesAndStopsWithZero) {
  for (const char* help : {"--help", "-h"}) {
    // Help wins over the unknown option after it: the status is 0 and nothing goes to the error
    // stream.
    Parsed p = parse({"--mute", help, "--nonsense"});
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.out.rfind("does things\n", 0), 0u) << p.out;
    for (const char* line : {"--roster N ", "how many", "--mute ", "no sound", "--scene NAME ",
                             "a closing line\nand another"})
      EXPECT_NE(p.out.find(line), std::string::npos) << line << " in\n" << p.out;
    EXPECT_EQ(p.err, "");
  }
}

TEST(CommandLine, BadOptionsAndValuesStopWithTheProgramsStatusNamingTheOption) {
  struct Case {
    std::vector<const char*> args;
    const char* message;
  } cases[] = {
      {{"--jump"}, "prog: not expected: --jump"},
      {{"--scene"}, "prog: --scene: 1 required NAME missing"},
      {{"--seconds"}, "prog: --seconds: 1 required S missing"},
      {{"--seconds", "0"}, "prog: --seconds: 0 is not a number above 0 and up to 100"},
      {{"--seconds", "2s"}, "prog: --seconds: 2s is not a number above 0 and up to 100"},
      {{"--seconds", ""}, "prog: --seconds: an empty value is not a number above 0 and up to 100"},
      {{"--roster", "0"}, "prog: --roster: 0 is not a whole number from 1 to 50"},
      // A bad value stops the parse even when a good one follows.
      {{"--roster", "99", "--roster", "9"},
       "prog: --roster: 99 is not a whole number from 1 to 50"},
      {{"--mute", "--mute", "Menu"}, "prog: not expected: Menu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Parsed p = parse(c.args);
    EXPECT_EQ(p.status, 7);
    // The message comes first and the help follows in the same stream, while the normal output
    // stays empty.
    EXPECT_EQ(p.err.rfind(std::string(c.message) + "\ndoes things\nUsage: prog", 0), 0u) << p.err;
    EXPECT_EQ(p.out, "");
  }
  // A value of any length is shown only in part.
  const std::string huge(5000, '9');
  // The value is cut to 57 characters and three dots, 60 in all, so 5000 digits cannot flood the
  // message.
  Parsed p = parse({"--roster", huge.c_str()});
  EXPECT_EQ(p.status, 7);
  EXPECT_NE(p.err.find("--roster: " + std::string(57, '9') + "... is not"), std::string::npos)
      << p.err.substr(0, 200);
  EXPECT_LT(p.err.size(), 1000u);
}

TEST(CommandLine, OperandsCollectInOrderAmongTheOptions) {
  // A lone "-" is an operand. The "--" is dropped and ends the options, so "--c.jsonl" after it is
  // taken as a file in spite of its dashes.
  Parsed p = parse({"a.jsonl", "--mute", "-", "b.jsonl", "--", "--c.jsonl"}, true);
  EXPECT_FALSE(p.status.has_value()) << p.err;
  EXPECT_TRUE(p.mute);
  EXPECT_EQ(p.files, (std::vector<std::string>{"a.jsonl", "-", "b.jsonl", "--c.jsonl"}));
  // Accepting operands does not turn an unknown option into a file name.
  Parsed unknown = parse({"a.jsonl", "--jump"}, true);
  EXPECT_EQ(unknown.status, 7);
  EXPECT_EQ(unknown.err.rfind("prog: not expected: --jump\n", 0), 0u) << unknown.err;
}

}  // namespace
