/*
 * Feeds argument lists to ParseCommandLine and checks the options, the help and version flags and
 * the error texts that come back in one ParsedCommandLine. Nothing is run or opened on behalf of
 * the options, so paths in the arguments need not exist. The help text serves as the list of
 * options: one test looks for known names in it, and another takes each option out of it and looks
 * for that in the README. A new option therefore has to appear in both texts.
 */
#include "platform/app/AppOptions.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

namespace tg {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Mixes the two spellings, "--name value" and "--name=value", in one command line, so both forms
// must give the same kind of result.
TEST(AppOptions, EveryOptionIsReadWithItsValue) {
  ParsedCommandLine p = ParseCommandLine(std::vector<std::string>{
      "--headless", "--screen", "720x1280", "--frames", "600", "--dt=0.02", "--seed", "42", "--data", "tests/d",
      "--save-dir", "/tmp/s", "--scene", "Arena", "--level", "3", "--input", "in.txt", "--state-out", "out/state.json",
      "--state-at", "10,20", "--state-at=30", "--publisher-delay", "1.5", "--autoplay", "--levels", "4"});
  // The streamed message is evaluated only when the assertion fails, so front() is not called on
  // an empty list.
  ASSERT_TRUE(p.errors.empty()) << p.errors.front();
  const AppOptions& o = p.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.ScreenWidth(), 720);
  EXPECT_EQ(o.ScreenHeight(), 1280);
  EXPECT_EQ(o.frames, 600);
  EXPECT_FLOAT_EQ(*o.dt, 0.02f);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.dataDir, "tests/d");
  EXPECT_EQ(o.saveDir, std::filesystem::path("/tmp/s"));
  EXPECT_EQ(o.scene, "Arena");
  EXPECT_EQ(o.level, 3);
  EXPECT_EQ(o.inputFile, std::filesystem::path("in.txt"));
  EXPECT_EQ(o.stateOut, std::filesystem::path("out/state.json"));
  // Both forms add to one list: "10,20" gives two frames and the later "--state-at=30" appends a
  // third instead of replacing them.
  EXPECT_THAT(o.stateAt, ElementsAre(10, 20, 30));
  EXPECT_FLOAT_EQ(*o.publisherDelay, 1.5f);
  EXPECT_TRUE(o.autoplay);
  EXPECT_EQ(o.levels, 4);
  EXPECT_FALSE(p.help);
}

// The style is optional: the next word when it is not another option.
TEST(AppOptions, AutoplayTakesAnOptionalStyle) {
  struct Case {
    std::vector<std::string> args;
    const char* style;
  };
  // The last two cases guard the lookahead: "--levels" after "--autoplay" must not be taken as a
  // style, and a repeated "--autoplay novice" overrides the "full" left by the first one.
  for (const Case& c : {Case{{"--autoplay"}, "full"}, Case{{"--autoplay", "novice"}, "novice"},
                        Case{{"--autoplay=novice"}, "novice"}, Case{{"--autoplay", "--levels", "1"}, "full"},
                        Case{{"--autoplay", "--autoplay", "novice"}, "novice"}}) {
    ParsedCommandLine p = ParseCommandLine(c.args);
    ASSERT_TRUE(p.errors.empty()) << p.errors.front();
    EXPECT_TRUE(p.options.autoplay);
    EXPECT_EQ(p.options.autoplayStyle, c.style) << testing::PrintToString(c.args);
  }
}

TEST(AppOptions, DefaultsDependOnHeadless) {
  AppOptions o = ParseCommandLine(std::vector<std::string>{}).options;
  EXPECT_FALSE(o.headless);
  EXPECT_EQ(o.ScreenWidth(), 540);
  EXPECT_EQ(o.ScreenHeight(), 960);
  EXPECT_EQ(o.scene, "Main");
  // Tests whether the options are set, not their values: an optional holding 0 would count as set
  // and fail here.
  EXPECT_FALSE(o.frames || o.dataDir || o.dt || o.seed || o.saveDir || o.level || o.inputFile || o.stateOut || o.publisherDelay);
  // Changing the flag after parsing still changes the size from 540x960 to 1080x1920, so the
  // default must be worked out when it is asked for, not stored by the parser.
  o.headless = true;
  EXPECT_EQ(o.ScreenWidth(), 1080);
  EXPECT_EQ(o.ScreenHeight(), 1920);
}

TEST(AppOptions, HelpIsAskedFor) {
  EXPECT_TRUE(ParseCommandLine(std::vector<std::string>{"--help"}).help);
  EXPECT_TRUE(ParseCommandLine(std::vector<std::string>{"-h"}).help);
  EXPECT_TRUE(ParseCommandLine(std::vector<std::string>{"--version"}).version);
  for (const char* option : {"--version", "--headless", "--screen", "--frames", "--dt", "--seed", "--data", "--save-dir", "--level",
                             "--input", "--state-out", "--state-at", "--publisher-delay", "--autoplay", "--levels"})
    EXPECT_THAT(CommandLineHelp(), HasSubstr(option));
}

TEST(AppOptions, TheReadmeDescribesEveryOption) {
  std::ifstream in(TG_SOURCE_DIR "/README.md");
  std::stringstream readme;
  readme << in.rdbuf();
  std::stringstream help(CommandLineHelp());
  for (std::string line; std::getline(help, line);)
    if (line.rfind("  --", 0) == 0) {
      // Takes the text between the two-space indent and the next double space, so "  --frames N
      // text" would yield "--frames N". The README must hold that whole string, argument name
      // included. Without a second double space the rest of the line is taken.
      std::string option = line.substr(2, line.find("  ", 2) - 2);
      EXPECT_THAT(readme.str(), HasSubstr(option)) << "README.md lacks " << option;
    }
}

// Each case must yield exactly one error, so a bad value may not set off a follow-up message. That
// is why the "1,,2" case also passes --state-out: without it, the rule that --state-at needs
// --state-out could apply too.
TEST(AppOptions, BadArgumentsAreOneLineEach) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  for (const Case& c : {
           Case{{"--fast"}, "unknown option \"--fast\""},
           Case{{"--frames"}, "--frames needs a value"},
           Case{{"--frames", "ten"}, "--frames expects a frame count (0 or more), got \"ten\""},
           Case{{"--frames", "-1"}, "--frames expects a frame count"},
           Case{{"--dt", "0"}, "--dt expects a frame time in seconds"},
           Case{{"--dt", "inf"}, "--dt expects a frame time in seconds"},
           Case{{"--screen", "1080"}, "--screen expects WIDTHxHEIGHT"},
           Case{{"--screen", "0x10"}, "--screen expects WIDTHxHEIGHT"},
           Case{{"--seed", "-3"}, "--seed expects a whole number"},
           Case{{"--levels", "0"}, "--levels expects a level count (1 or more)"},
           Case{{"--headless=yes"}, "--headless takes no value"},
           Case{{"--state-out", "s.json", "--state-at", "1,,2"}, "--state-at expects frame numbers"},
           Case{{"--state-at", "5"}, "--state-at needs --state-out"},
           Case{{"--autoplay", "expert"}, "--autoplay expects the style full or novice, got \"expert\""},
       }) {
    ParsedCommandLine p = ParseCommandLine(c.args);
    // An ASSERT, because the next line reads errors[0].
    ASSERT_EQ(p.errors.size(), 1u) << c.args.front();
    EXPECT_THAT(p.errors[0], HasSubstr(c.says));
  }
}

}  // namespace
}  // namespace tg
