// The executables' option parser: values land where they were declared, and every bad option
// or value stops with the program's status, its name and the usage.
#include "app/options/options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// What one parse left behind: the bound variables, the returned status and both streams as text.
// The initializers double as the defaults, so a field whose option is absent must still hold its
// initial value.
struct Parsed {
  std::optional<int> status;
  std::string out, err;
  bool mute = false;
  std::string scene = "Game";
  double seconds = 0;
  long long roster = 0;
  std::string size;
};

// Builds a fresh parser per call, so no case sees another's values. The options are bound to p's
// members by reference, so p has to outlive the parse. The list is taken by value because the
// program name is inserted into it.
Parsed parse(std::vector<const char*> args) {
  Parsed p;
  app::Options o("prog", "does things", 7);
  o.flag("--mute", "no sound", p.mute);
  o.text("--scene", "NAME", "scene to load", p.scene);
  // The final true opens the low bound: 0 itself is refused, as is 100.5 above the high one.
  o.number("--seconds", "S", "how long", p.seconds, 0, 100, true);
  o.integer("--roster", "N", "how many", p.roster, 1, 50);
  // Returning false makes the parser report a bad value. The check comes before the assignment, so
  // "640" leaves size empty.
  o.custom("--size", "WxH", "window size", [&p](const std::string& v) {
    if (v.find('x') == std::string::npos) return false;
    p.size = v;
    return true;
  });
  o.note("a closing line");
  args.insert(args.begin(), "prog");
  std::ostringstream out, err;
  p.status = o.parse(static_cast<int>(args.size()), args.data(), out, err);
  p.out = out.str();
  p.err = err.str();
  return p;
}

TEST(Options, ValuesLandWhereDeclared) {
  Parsed p = parse(
      {"--mute", "--scene", "Menu", "--seconds", "2.5", "--roster", "12", "--size", "640x480"});
  EXPECT_FALSE(p.status.has_value()) << p.err;
  EXPECT_TRUE(p.mute);
  EXPECT_EQ(p.scene, "Menu");
  EXPECT_EQ(p.seconds, 2.5);
  EXPECT_EQ(p.roster, 12);
  EXPECT_EQ(p.size, "640x480");
  EXPECT_EQ(p.err, "");

  Parsed none = parse({});
  EXPECT_FALSE(none.status.has_value());
  EXPECT_EQ(none.scene, "Game") << "defaults stay";
}

TEST(Options, HelpPrintsTheUsageAndStopsWithZero) {
  for (const char* help : {"--help", "-h"}) {
    // The unknown option after the help flag must go unreported: parsing ends at help.
    Parsed p = parse({"--mute", help, "--nonsense"});
    EXPECT_EQ(p.status, 0);
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(p.out.rfind("usage: prog [options]\ndoes things\n", 0), 0u) << p.out;
    // Descriptions line up at column 22: two spaces, then "--roster N" (10 characters) plus 10
    // spaces, or "--mute" (6) plus 14.
    EXPECT_NE(p.out.find("  --roster N          how many\n"), std::string::npos) << p.out;
    EXPECT_NE(p.out.find("  --mute              no sound\n"), std::string::npos) << p.out;
    EXPECT_NE(p.out.find("a closing line\n"), std::string::npos) << p.out;
    EXPECT_EQ(p.err, "");
  }
}

// The 20-digit roster is beyond a long long, whose maximum is about 9.2e18, and nan compares false
// with both bounds, so each needs refusing in its own way. In the last case the repeated flag is
// accepted; the stray word fails because parse() declares no operands.
TEST(Options, BadOptionsAndValuesStopWithTheProgramsStatus) {
  struct Case {
    std::vector<const char*> args;
    const char* message;
  } cases[] = {
      {{"--jump"}, "prog: unknown option --jump"},
      {{"--scene"}, "prog: --scene needs a value (NAME)"},
      {{"--seconds", "0"}, "prog: bad value for --seconds: 0"},  // the low bound is open
      {{"--seconds", "100.5"}, "prog: bad value for --seconds: 100.5"},
      {{"--seconds", "2s"}, "prog: bad value for --seconds: 2s"},
      {{"--seconds", "nan"}, "prog: bad value for --seconds: nan"},
      {{"--seconds", ""}, "prog: bad value for --seconds: "},
      {{"--roster", "0"}, "prog: bad value for --roster: 0"},
      {{"--roster", "2.5"}, "prog: bad value for --roster: 2.5"},
      {{"--roster", "-"}, "prog: bad value for --roster: -"},
      {{"--roster", "99999999999999999999"}, "prog: bad value for --roster: 99999999999999999999"},
      {{"--size", "640"}, "prog: bad value for --size: 640"},
      {{"--mute", "--mute", "Menu"}, "prog: unknown option Menu"},
  };
  for (const Case& c : cases) {
    Parsed p = parse(c.args);
    EXPECT_EQ(p.status, 7) << c.message;
    EXPECT_EQ(p.err.rfind(std::string(c.message) + "\nusage: prog", 0), 0u) << p.err;
    EXPECT_EQ(p.out, "");
  }
}

// A lone "-" counts as an operand despite its dash, while "--jump" is still an unknown option.
TEST(Options, OperandsCollectInOrderAmongTheOptions) {
  app::Options o("prog", "", 7);
  bool mute = false;
  std::vector<std::string> files;
  o.flag("--mute", "no sound", mute);
  o.operands("FILE...", files);
  const char* args[] = {"prog", "a.jsonl", "--mute", "-", "b.jsonl"};
  std::ostringstream out, err;
  EXPECT_FALSE(o.parse(5, args, out, err).has_value()) << err.str();
  EXPECT_TRUE(mute);
  EXPECT_EQ(files, (std::vector<std::string>{"a.jsonl", "-", "b.jsonl"}));
  // The prefix check below also needs the successful parse to have written nothing to out.
  o.usage(out);
  EXPECT_EQ(out.str().rfind("usage: prog [options] FILE...\n", 0), 0u) << out.str();
  const char* unknown[] = {"prog", "a.jsonl", "--jump"};
  EXPECT_EQ(o.parse(3, unknown, out, err), 7);
  EXPECT_EQ(err.str().rfind("prog: unknown option --jump\n", 0), 0u) << err.str();
}

}  // namespace
