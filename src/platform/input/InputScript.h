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
//
// The forms press-ui, move-ui, press-world and move-world take the rest of
// the line as the name or path, so names may contain spaces ("Level 0").
// Lines may come in any frame order; events of one frame apply in file order.
// A frame the app never feeds (it started later) is applied at the next fed
// frame. Named targets are looked up when their frame is fed; one that cannot
// be found is logged and its event skipped.
//
// Parse never throws: every malformed line is reported as
// "<source>:<line>: <reason>: \"<text>\"" and the script is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace tg {

class Input;
class Log;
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

 private:
  enum class Action { Press, Move, Release, PressUi, MoveUi, PressWorld, MoveWorld, Key, Button, Scroll };
  struct Step {
    int64_t frame = 0;
    int line = 0;
    Action action = Action::Release;
    Vec2 fraction{0};    // Press, Move
    std::string target;  // UI element name or world entity path
    int code = 0;        // Key or VirtualButton
    bool down = false;
    float scroll = 0;
  };

  static std::optional<Step> ParseLine(std::string_view text, std::string& reason);
  void Apply(const Step& step, const PointResolver& resolver, Input& input, Log& log) const;

  std::string source_;
  std::vector<Step> steps_;  // sorted by frame, file order within a frame
  std::size_t next_ = 0;
};

}  // namespace tg
