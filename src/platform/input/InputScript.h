// The --input script: input events by frame, for tests and reproducible runs.
//
//   # comment lines and blank lines are ignored
//   12 press 0.5 0.9          pointer down at screen fractions (origin top-left)
//   13 move 0.5 0.5           pointer moves (held or not)
//   14 release                pointer up where it is
//   20 press-ui item_Cannon   pointer down on the centre of a UI element
//   24 move-world Player/slots/slot   pointer to a world entity's screen point
//   30 key LeftShift down     a key by name (see InputNames.h), down or up
//   31 button Fire1 up        a virtual button, down or up
//   40 scroll -1              vertical wheel movement
//   41 frame-time 0.0173      frame 41 lasts this long (a recorded window session)
//   900 quit                  the run ends after frame 900, as if the window closed
//
// The forms press-ui, move-ui, press-world and move-world take the rest of
// the line as the name or path, so names may contain spaces ("Level 0").
// Lines may come in any frame order; events of one frame apply in file order.
// A frame the app never feeds (it started later) is applied at the next fed
// frame. Named targets are looked up when their frame is fed; one that cannot
// be found is logged and its event skipped.
//
// Frame times replace the fixed frame step (or the real time in a window)
// for the frames they name; the earliest quit line ends the run unless
// --frames ends it sooner. Line() and the other writers give the lines a
// session recording writes (--record): pointer events as screen fractions
// written so that they read back to the very same pixel, keys and buttons
// by name.
//
// Parse never throws: every malformed line is reported as
// "<source>:<line>: <reason>: \"<text>\"" and the script is refused.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace tg {

class Input;
class Log;
struct InputEvent;
class PointResolver;

class InputScript {
 public:
  // `source` names the script in messages (usually its file name). On a
  // malformed line returns nothing and appends one line per fault to `errors`.
  static std::optional<InputScript> Parse(std::string_view text, std::string_view source,
                                          std::vector<std::string>& errors);
  static std::optional<InputScript> Load(const std::filesystem::path& file, std::vector<std::string>& errors);

  // Queues on `input` every event up to `frame` that is not queued yet; call
  // before Input::BeginFrame of that frame.
  void Feed(int64_t frame, const PointResolver& resolver, Input& input, Log& log);

  // The recorded length of that frame, if the script gives one.
  std::optional<float> FrameTime(int64_t frame) const;
  // The frame after which the run ends, if the script says.
  std::optional<int64_t> QuitFrame() const { return quitFrame_; }

  // "<frame> press 0.25 0.5" ...: the script line of an applied event, its
  // pointer position given as fractions of `screenSize`.
  static std::string Line(int64_t frame, const InputEvent& event, Vec2 screenSize);
  static std::string FrameTimeLine(int64_t frame, float seconds);
  static std::string QuitLine(int64_t frame);

 private:
  enum class Action {
    Press, Move, Release, PressUi, MoveUi, PressWorld, MoveWorld, Key, Button, Scroll, FrameTime, Quit
  };
  struct Step {
    int64_t frame = 0;
    int line = 0;
    Action action = Action::Release;
    double fractionX = 0, fractionY = 0;  // Press, Move: read in double, so a recorded pixel reads back exactly
    std::string target;  // UI element name or world entity path
    int code = 0;        // Key or VirtualButton
    bool down = false;
    float amount = 0;    // Scroll: the wheel movement; FrameTime: seconds
  };

  using CommandTable = std::array<std::pair<std::string_view, Action>, 12>;
  static const CommandTable& Commands();
  static std::optional<Step> ParseLine(std::string_view text, std::string& reason);
  // "<frame> <command>", the start of a written line.
  static std::string Start(int64_t frame, Action action);
  void Add(Step step);
  void Apply(const Step& step, const PointResolver& resolver, Input& input, Log& log) const;

  std::string source_;
  std::vector<Step> steps_;  // sorted by frame, file order within a frame; input events only
  std::size_t next_ = 0;
  std::map<int64_t, float> frameTimes_;
  std::optional<int64_t> quitFrame_;
};

}  // namespace tg
