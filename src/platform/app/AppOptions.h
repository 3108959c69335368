// AppOptions: the command line of the trackguard executable.
//
//   trackguard [--headless] [--screen WxH] [--frames N] [--dt S] [--seed N]
//              [--data DIR] [--save-dir DIR] [--scene NAME] [--level N]
//              [--input FILE] [--state-out FILE] [--state-at F[,F...]]
//              [--publisher-delay S] [--autoplay [STYLE]] [--levels N] [--help]
//              [--record FILE] [--check-data [DIR]] [--version]
//
// CommandLineHelp() is the full description (also in README.md). Values may
// follow as the next argument or after "=" ("--frames=600"). The parsed
// options are published as an engine service, so that game code and engine
// modules read what concerns them (engine.FindService<AppOptions>()).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tg {

struct AppOptions {
  bool headless = false;
  std::optional<int> screenWidth, screenHeight;   // default: 1080x1920 headless, 540x960 in a window
  std::optional<int64_t> frames;                  // quit after this many frames
  std::optional<float> dt;                        // fixed frame time; default 1/60 s headless, real time in a window
  std::optional<uint32_t> seed;                   // of the one random generator; default: from the system
  std::optional<std::filesystem::path> dataDir;   // default: found by FindDataFolder
  std::optional<std::filesystem::path> saveDir;   // default: DefaultSaveDirectory()
  std::string scene = "Main";
  std::optional<int> level;                       // applied by the game when the first scene loads
  std::optional<std::filesystem::path> inputFile;
  std::optional<std::filesystem::path> recordFile;  // the session's input, written as a replayable script
  std::optional<std::filesystem::path> stateOut;
  std::vector<int64_t> stateAt;                   // frames at which the dump is also written
  std::optional<float> publisherDelay;            // seconds until the publisher stand-in is ready
  bool autoplay = false;                          // the bot plays
  bool checkData = false;                         // report every mistake of the data folder and quit
  std::string autoplayStyle = "full";             // how: "full" or "novice"
  std::optional<int> levels;                      // levels the bot plays before it quits

  static constexpr int kHeadlessWidth = 1080, kHeadlessHeight = 1920;
  static constexpr int kWindowWidth = 540, kWindowHeight = 960;
  static constexpr float kHeadlessDt = 1.0f / 60.0f;
  int ScreenWidth() const { return screenWidth.value_or(headless ? kHeadlessWidth : kWindowWidth); }
  int ScreenHeight() const { return screenHeight.value_or(headless ? kHeadlessHeight : kWindowHeight); }
};

struct ParsedCommandLine {
  AppOptions options;
  bool help = false;
  bool version = false;
  std::vector<std::string> errors;  // one line per bad argument
};

// Parses the arguments after the program name.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

std::string CommandLineHelp();

}  // namespace tg
