// The command line: one table feeds the parser, --help and the README.
#include "engine/app/Options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

namespace {

// Takes the arguments by value because it puts a program name in front, giving the parser the
// usual argv layout. A refusal comes back as an empty optional with the reason in error.
std::optional<engine::Options> Parse(std::vector<const char*> args, std::string& error) {
  args.insert(args.begin(), "game");
  return engine::ParseOptions(int(args.size()), args.data(), error);
}

// The README's table of runner options: the option each row is about, in order, and every
// option the rows name.
struct ReadmeTable {
  std::vector<std::string> rows;
  std::set<std::string> named;
};

ReadmeTable ReadmeOptions() {
  std::ifstream in(std::string(HARBOUR_SOURCE_DIR) + "/README.md");
  ReadmeTable table;
  // The capture leaves out the backtick and stops at the first character that is not a lowercase
  // letter or a hyphen, so a cell starting with `--at FRAME` gives --at.
  const std::regex option("`(--[a-z-]+)");
  for (std::string line; std::getline(in, line);) {
    // A row counts when its first cell opens with a backtick and a hyphen, which passes over the
    // heading, the separator and ordinary text.
    if (line.rfind("| `-", 0) != 0) continue;
    for (std::sregex_iterator it(line.begin(), line.end(), option), end; it != end; ++it) {
      // A fresh iterator equals the running one just at the first match, so the row is filed under
      // that option. Later matches in the same row go into the named set alone.
      if (it == std::sregex_iterator(line.begin(), line.end(), option)) table.rows.push_back((*it)[1]);
      table.named.insert((*it)[1]);
    }
  }
  return table;
}

TEST(Options, ReadmeHasOneRowPerOptionInTheTablesOrder) {
  ReadmeTable readme = ReadmeOptions();
  std::vector<std::string> table;
  for (const engine::OptionInfo& option : engine::OptionTable()) table.emplace_back(option.name);
  // Comparing whole vectors catches a missing, extra, repeated or misplaced row at once.
  EXPECT_EQ(readme.rows, table);
  // Options mentioned in passing inside another option's row must exist too.
  for (const std::string& name : readme.named)
    EXPECT_TRUE(std::find(table.begin(), table.end(), name) != table.end()) << "README.md names unknown " << name;
}

TEST(Options, HelpHasOneLinePerOption) {
  std::string help = engine::UsageText("boat");
  EXPECT_EQ(help.rfind("usage: boat [options]\n", 0), 0u);
  for (const engine::OptionInfo& option : engine::OptionTable()) {
    // An option without a value is looked up by its name alone, with no space and placeholder
    // after it.
    std::string line = "  " + std::string(option.name) + (option.value.empty() ? "" : " " + std::string(option.value));
    EXPECT_NE(help.find(line), std::string::npos) << option.name;
    EXPECT_NE(help.find(std::string(option.help)), std::string::npos) << option.name;
  }
}

TEST(Options, ScreenshotsTakeTheFrameThatFollowsThem) {
  std::string error;
  auto o = Parse(
      {"--screenshot", "a.png", "--screenshot", "b.png", "--seed", "3", "--at", "7", "--screenshot", "c.png"}, error);
  ASSERT_TRUE(o) << error;
  using Shot = std::pair<std::string, long long>;
  // The frame belongs to the latest screenshot even with --seed in between, so 7 goes to b.png.
  // The other two keep -1, the mark for no frame given.
  EXPECT_EQ(o->screenshots, (std::vector<Shot>{{"a.png", -1}, {"b.png", 7}, {"c.png", -1}}));
  EXPECT_EQ(o->seed, 3u);
}

TEST(Options, BadUsageIsNamed) {
  // The case with two --at options shows that a screenshot accepts one frame: the second is
  // refused as if no screenshot came before it.
  struct Case {
    std::vector<const char*> args;
    const char* message;
  } cases[] = {
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"--scene"}, "--scene needs a value"},
      {{"--at", "3"}, "--at FRAME (1 or more) must follow --screenshot FILE"},
      {{"--screenshot", "a.png", "--at", "3", "--at", "4"}, "--at FRAME (1 or more) must follow --screenshot FILE"},
      {{"--size", "12x9000"}, "--size takes WIDTHxHEIGHT in pixels, e.g. 1280x720"},
      {{"--pref", "=1"}, "--pref takes KEY=VALUE, got \"=1\""},
      {{"--ads", "maybe"}, "--ads takes videos, ready, none or fail"},
      {{"--dt", "0"}, "--dt takes seconds between 0.0001 and 1, got \"0\""},
      {{"--watch", "scene"}, "--watch needs --trace FILE"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Parse(c.args, error)) << c.message;
    // The error is compared whole, not searched, so any change of wording in the parser has to be
    // made here as well.
    EXPECT_EQ(error, c.message);
  }
  std::string error;
  auto o = Parse({"-h", "--size", "1170x540", "--set", "Class.field=3"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->help);
  EXPECT_EQ(o->width, 1170);
  EXPECT_EQ(o->sets.front(), (std::pair<std::string, std::string>{"Class.field", "3"}));
}

}  // namespace
