/*
 * Turns the argument words into an AppOptions by way of a table. Specs maps an option's name to
 * how it takes a value and to a setter, which checks the text, writes the member and returns an
 * error text or an empty string. ParseCommandLine walks the words once from left to right, decides
 * which word is the value and collects the errors instead of stopping, so that the user sees them
 * together. A repeated option overwrites its earlier value, except --state-at, which adds to its
 * list.
 */
#include "platform/app/AppOptions.h"

#include "platform/core/CharConv.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <string_view>

namespace tg {
namespace {

// The whole text must be the number: "12px" fails because reading ends before the p, and an empty
// text fails too.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  auto [end, ec] = FromChars(text.data(), text.data() + text.size(), out);
  // Infinity and NaN are valid text for a float parser but useless as times. NaN would also slip
  // past the minimum test in Number, since comparing it with anything is false.
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(out)) return false;
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

using Setter = std::function<std::string(AppOptions&, std::string_view)>;  // error text or empty

// Builds a setter for one numeric member. The minimum itself is accepted, and the member is
// written only after both tests, so a refused value leaves it as it was. The text in what
// completes the message: expects a level count (1 or more), got "0".
template <class T>
Setter Number(std::optional<T> AppOptions::*member, T min, const char* what) {
  return [member, min, what](AppOptions& o, std::string_view v) -> std::string {
    T n{};
    if (!ParseNumber(v, n) || n < min) return std::string("expects ") + what + ", got \"" + std::string(v) + "\"";
    o.*member = n;
    return {};
  };
}

// Takes the text as it is; whether the path exists is left to the code that opens it.
Setter Path(std::optional<std::filesystem::path> AppOptions::*member) {
  return [member](AppOptions& o, std::string_view v) -> std::string {
    o.*member = std::filesystem::path(v);
    return {};
  };
}

// Splits at the first x: "1080x1920" has it at index 4, giving 1080 and 1920. "800x600x2" is
// refused because the second part, "600x2", is not wholly a number. Both sides must be at least 1,
// and neither is stored unless both pass.
std::string SetScreen(AppOptions& o, std::string_view v) {
  size_t x = v.find('x');
  int w = 0, h = 0;
  if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) || w < 1 ||
      h < 1)
    return "expects WIDTHxHEIGHT in pixels, got \"" + std::string(v) + "\"";
  o.screenWidth = w;
  o.screenHeight = h;
  return {};
}

std::string SetStateAt(AppOptions& o, std::string_view v) {
  // Frames gather here first, so a list with one bad entry adds nothing to the options.
  std::vector<int64_t> frames;
  size_t start = 0;
  // The test is <= so that a trailing comma still yields an empty last piece, which is refused: in
  // "10," the second round starts at 3, the text's length. For "10,120" the pieces start at 0 and
  // 3, and the next start, 7, ends the loop.
  while (start <= v.size()) {
    size_t comma = v.find(',', start);
    if (comma == std::string_view::npos) comma = v.size();
    int64_t f = 0;
    if (!ParseNumber(v.substr(start, comma - start), f) || f < 0)
      return "expects frame numbers separated by commas, got \"" + std::string(v) + "\"";
    frames.push_back(f);
    start = comma + 1;
  }
  o.stateAt.insert(o.stateAt.end(), frames.begin(), frames.end());
  return {};
}

// Nothing refuses a value given with "=". Value needs one and takes the next word whatever it
// looks like. OptionalWord takes the next word only if it does not begin with a dash.
enum class Takes { Nothing, Value, OptionalWord };

// For an option that takes nothing, the setter is called with an empty text, which it ignores.
struct OptionSpec {
  Takes takes;
  Setter set;
};

// An empty text means the option stood alone or ended in "=". The bot is then switched on and the
// style already in the options stays, "full" by default.
std::string SetAutoplay(AppOptions& o, std::string_view v) {
  o.autoplay = true;
  if (v.empty()) return {};
  if (v != "full" && v != "novice") return "expects the style full or novice, got \"" + std::string(v) + "\"";
  o.autoplayStyle = std::string(v);
  return {};
}

// The table is built once, at the first call. std::less<> lets find compare a string_view
// directly, without making a std::string for each lookup. An option added here also needs its text
// in CommandLineHelp, which is not derived from the table.
const std::map<std::string, OptionSpec, std::less<>>& Specs() {
  static const std::map<std::string, OptionSpec, std::less<>> specs = {
      {"--headless", {Takes::Nothing, [](AppOptions& o, std::string_view) { o.headless = true; return std::string(); }}},
      {"--autoplay", {Takes::OptionalWord, SetAutoplay}},
      {"--screen", {Takes::Value, SetScreen}},
      {"--frames", {Takes::Value, Number<int64_t>(&AppOptions::frames, 0, "a frame count (0 or more)")}},
      {"--dt", {Takes::Value, Number<float>(&AppOptions::dt, 1e-6f, "a frame time in seconds (more than 0)")}},
      {"--seed", {Takes::Value, Number<uint32_t>(&AppOptions::seed, 0, "a whole number 0..4294967295")}},
      {"--data", {Takes::Value, Path(&AppOptions::dataDir)}},
      {"--save-dir", {Takes::Value, Path(&AppOptions::saveDir)}},
      {"--scene", {Takes::Value, [](AppOptions& o, std::string_view v) {
         if (v.empty()) return std::string("expects a scene name");
         o.scene = std::string(v);
         return std::string();
       }}},
      {"--level", {Takes::Value, Number<int>(&AppOptions::level, 0, "a level number (0 or more)")}},
      {"--input", {Takes::Value, Path(&AppOptions::inputFile)}},
      {"--record", {Takes::Value, Path(&AppOptions::recordFile)}},
      {"--state-out", {Takes::Value, Path(&AppOptions::stateOut)}},
      {"--state-at", {Takes::Value, SetStateAt}},
      {"--publisher-delay", {Takes::Value, Number<float>(&AppOptions::publisherDelay, 0.0f, "seconds (0 or more)")}},
      {"--levels", {Takes::Value, Number<int>(&AppOptions::levels, 1, "a level count (1 or more)")}},
  };
  return specs;
}

}  // namespace

// Options are filled in even when there are errors, so a caller must look at errors before using
// them, as App::Main does.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine out;
  for (size_t i = 0; i < args.size(); ++i) {
    // The views point into args, which outlives the loop; setters that keep text copy it.
    std::string_view arg = args[i];
    if (arg == "--help" || arg == "-h") {
      out.help = true;
      continue;
    }
    if (arg == "--version") {
      out.version = true;
      continue;
    }
    // Handled before the table because its folder is optional and goes into dataDir, the member
    // --data also sets; the later of the two wins. Calling rfind with position 0 tests whether the
    // word starts with the prefix.
    if (arg == "--check-data" || arg.rfind("--check-data=", 0) == 0) {
      // The folder is optional: the next argument when it is no option.
      out.options.checkData = true;
      if (const size_t eq = arg.find('='); eq != std::string_view::npos) out.options.dataDir = std::string(arg.substr(eq + 1));
      else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) out.options.dataDir = args[++i];
      continue;
    }
    std::string_view name = arg, value;
    bool inlineValue = false;
    // Only the first "=" splits, so "--data=a=b" gives the name --data and the value a=b. A word
    // without leading dashes is not split.
    if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      inlineValue = true;
    }
    auto option = Specs().find(name);
    // Words that belong to no option land here too, since the program takes no positional
    // arguments.
    if (option == Specs().end()) {
      out.errors.push_back("unknown option \"" + std::string(arg) + "\"");
      continue;
    }
    if (option->second.takes == Takes::Nothing) {
      if (inlineValue) out.errors.push_back(std::string(name) + " takes no value");
      else option->second.set(out.options, {});
      continue;
    }
    // An optional value is the next word unless that is another option.
    if (option->second.takes == Takes::OptionalWord && !inlineValue && i + 1 < args.size() &&
        args[i + 1].rfind("-", 0) != 0)
      value = args[++i];
    // Handled apart from the options below because a missing value is no error here; the setter
    // receives an empty text instead.
    if (option->second.takes == Takes::OptionalWord) {
      if (std::string error = option->second.set(out.options, value); !error.empty())
        out.errors.push_back(std::string(name) + " " + error);
      continue;
    }
    if (!inlineValue) {
      if (i + 1 >= args.size()) {
        out.errors.push_back(std::string(name) + " needs a value");
        continue;
      }
      // The next word is taken even if it begins with a dash, so "--level -1" gets the message
      // about level numbers. In "--frames --dt 1" the word --dt is refused as a frame count, and 1
      // is then reported as an unknown option.
      value = args[++i];
    }
    if (std::string error = option->second.set(out.options, value); !error.empty())
      out.errors.push_back(std::string(name) + " " + error);
  }
  // Checked after the loop, so the two options may come in either order.
  if (!out.options.stateAt.empty() && !out.options.stateOut)
    out.errors.push_back("--state-at needs --state-out, whose file name the dumps take");
  return out;
}

// Skips argv[0], the program's name, so the other overload sees arguments alone.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return ParseCommandLine(args);
}

// The defaults are written out by hand here, so a change to the constants in AppOptions, such as
// the 1080x1920 headless size, must be made in this text as well.
std::string CommandLineHelp() {
  return R"(Usage: trackguard [options]

Runs the game: in a window, or headless with --headless (also when no
display or window is available).

  --headless             no window and no audio device; a virtual screen
  --screen WxH           screen size in pixels (default 1080x1920 headless,
                         540x960 in a window)
  --frames N             run N frames, then quit cleanly
  --dt S                 fixed frame time in seconds (default 1/60 headless,
                         the real frame time in a window)
  --seed N               seed of the random generator (default: from the system;
                         the state dump shows the seed used)
  --data DIR             data folder with scenes/, templates/, resources/ and
                         settings.json (default: data/ beside the program or
                         one folder up, else the installed share/trackguard)
  --save-dir DIR         folder for saved progress, the log and the service
                         record (default: $XDG_DATA_HOME/trackguard)
  --scene NAME           first scene to load (default: Main)
  --level N              start at level N (set on the game manager as the first
                         scene loads)
  --input FILE           scripted input events by frame (see docs/architecture.md)
  --record FILE          write the session's input to FILE as an input script
                         that replays it (its first lines say how)
  --state-out FILE       write a JSON dump of the game's state at exit
  --state-at F[,F...]    also write the dump after those frames, to FILE with the
                         frame number before its extension (state.json ->
                         state.120.json)
  --publisher-delay S    seconds the publisher service takes to become ready
  --autoplay [STYLE]     let the bot play: full (the default) builds and
                         upgrades all it can; novice installs the two
                         weapons drawing the least energy and nothing else
  --levels N             levels the bot plays before it quits
  --check-data [DIR]     load every scene and template of DIR (default: the data
                         folder) and print each mistake on one line; exit 1 if
                         there is any
  --help                 this text
  --version              the game's version

Frames are numbered from 1; frame N of an input script is applied at the start
of the N-th frame. The exit code is 0 after a clean quit, 1 when the data
cannot be loaded, 2 for a bad command line or input script, or a recording
that cannot be written.
)";
}

}  // namespace tg
