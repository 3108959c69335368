/*
 * Turns script text into frame-ordered steps, feeds them to Input as frames come up, and writes
 * applied events back as script lines. Parse splits the text, ParseLine reads one line into a
 * Step, and Add files it as an input event, a frame time or the quit frame. Feed then walks the
 * sorted steps with one forward-moving index, and Apply resolves each step to a queued event.
 * Reading and writing share the command table, so what the writers produce uses the spelling the
 * parser accepts.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/core/CharConv.h"
#include "platform/core/NumberText.h"
#include "platform/input/Input.h"
#include "platform/input/InputNames.h"
#include "platform/input/PointResolver.h"
#include "platform/log/Log.h"

namespace tg {

namespace {

// Newline is left out because Parse has already split on it; '\r' is included so that lines ending
// in "\r\n" parse the same.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Walks a line token by token; Rest() hands over the remainder as one piece
// for the forms that take a name with spaces.
class Tokens {
 public:
  // rest_ is kept trimmed, here and after each token, so it starts with a token or is empty, and
  // AtEnd need not look for stray spaces.
  explicit Tokens(std::string_view text) : rest_(Trim(text)) {}
  // Returns an empty token at the end of the line, which callers treat as a missing argument.
  std::string_view Next() {
    const auto end = std::find_if(rest_.begin(), rest_.end(), IsSpace);
    const std::string_view token(rest_.data(), static_cast<std::size_t>(end - rest_.begin()));
    rest_ = Trim(rest_.substr(token.size()));
    return token;
  }
  // Leaves nothing behind, so AtEnd holds afterwards and the named forms pass the trailing-text
  // check in ParseLine.
  std::string_view Rest() { return std::exchange(rest_, std::string_view()); }
  bool AtEnd() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.append(1, '"').append(text).append(1, '"');
  return quoted;
}

// Succeeds only if the number takes up the whole token: "12x" stops at the x and is refused.
template <class Number>
bool ParseWhole(std::string_view token, Number& out) {
  const auto [end, error] = FromChars(token.data(), token.data() + token.size(), out);
  return error == std::errc() && end == token.data() + token.size();
}

// Infinities and NaN are refused as well, since they would spread into pointer positions and frame
// lengths.
template <class Number>
bool ParseFinite(std::string_view token, Number& out) {
  return !token.empty() && ParseWhole(token, out) && std::isfinite(out);
}

// The fraction of `size` that reads back (Apply: fraction * size, rounded to
// float) as `pixel` exactly: double carries far more digits than float.
double Fraction(float pixel, float size) { return size > 0 ? static_cast<double>(pixel) / size : 0.0; }

}  // namespace

// Goes on after a malformed line so that one run collects the faults of the whole text; a single
// fault still discards the script. Text with no commands gives a valid, empty script.
std::optional<InputScript> InputScript::Parse(std::string_view text, std::string_view source,
                                              std::vector<std::string>& errors) {
  InputScript script;
  script.source_ = source;
  bool ok = true;
  int lineNumber = 0;
  while (!text.empty()) {
    const auto newline = text.find('\n');
    const std::string_view line = text.substr(0, newline);
    // The last line may lack a newline: find then returns npos, substr yields the rest, and the
    // whole text is consumed, which ends the loop.
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    ++lineNumber;

    const std::string_view content = Trim(line);
    if (content.empty() || content.front() == '#') continue;
    std::string reason;
    if (auto step = ParseLine(content, reason)) {
      step->line = lineNumber;
      script.Add(std::move(*step));
    } else {
      errors.push_back(script.source_ + ":" + std::to_string(lineNumber) + ": " + reason + ": " + Quoted(content));
      ok = false;
    }
  }
  if (!ok) return std::nullopt;
  // Feed relies on this order. The sort must be stable: lines for frames 20, 12, 20 become 12, 20,
  // 20 with the two frame-20 events still in file order.
  std::stable_sort(script.steps_.begin(), script.steps_.end(),
                   [](const Step& a, const Step& b) { return a.frame < b.frame; });
  return script;
}

// When two lines give a time for the same frame, the later line wins.
void InputScript::Add(Step step) {
  if (step.action == Action::FrameTime) {
    frameTimes_[step.frame] = step.amount;
  } else if (step.action == Action::Quit) {
    // The first quit line is compared with itself; after that the smaller frame stays, so 900
    // followed by 600 gives 600.
    quitFrame_ = std::min(quitFrame_.value_or(step.frame), step.frame);
  } else {
    steps_.push_back(std::move(step));
  }
}

std::optional<float> InputScript::FrameTime(int64_t frame) const {
  const auto it = frameTimes_.find(frame);
  return it == frameTimes_.end() ? std::nullopt : std::optional<float>(it->second);
}

// The inverse of ParseLine for input events. The screen size must be the one in force when the
// event was applied, or the fractions describe another point. Press-ui and press-world steps come
// out as plain press lines, because an applied event holds only its position.
std::string InputScript::Line(int64_t frame, const InputEvent& event, Vec2 screenSize) {
  const auto fractions = [&] {
    return std::string(" ")
        .append(ShortestText(Fraction(event.position.x, screenSize.x)))
        .append(" ")
        .append(ShortestText(Fraction(event.position.y, screenSize.y)));
  };
  const auto downUp = [&] { return std::string(event.down ? " down" : " up"); };
  switch (event.kind) {
    case InputEvent::Kind::PointerDown:
      return Start(frame, Action::Press) + fractions();
    case InputEvent::Kind::PointerMove:
      return Start(frame, Action::Move) + fractions();
    case InputEvent::Kind::PointerUp:
      return Start(frame, Action::Release);
    case InputEvent::Kind::Key:
      return Start(frame, Action::Key) + " " + std::string(KeyName(static_cast<Key>(event.code))) + downUp();
    case InputEvent::Kind::Button:
      return Start(frame, Action::Button) + " " +
             std::string(VirtualButtonName(static_cast<VirtualButton>(event.code))) + downUp();
    case InputEvent::Kind::Scroll:
      return Start(frame, Action::Scroll) + " " + ShortestText(event.scroll);
  }
  return {};
}

std::string InputScript::FrameTimeLine(int64_t frame, float seconds) {
  return Start(frame, Action::FrameTime) + " " + ShortestText(seconds);
}

std::string InputScript::QuitLine(int64_t frame) { return Start(frame, Action::Quit); }

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::vector<std::string>& errors) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    errors.push_back("cannot read input script " + file.string());
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file.string(), errors);
}

// The array length is fixed by CommandTable, so a new action needs both an entry here and a larger
// count there.
const InputScript::CommandTable& InputScript::Commands() {
  static constexpr CommandTable kCommands = {{
      {"press", Action::Press},
      {"move", Action::Move},
      {"release", Action::Release},
      {"press-ui", Action::PressUi},
      {"move-ui", Action::MoveUi},
      {"press-world", Action::PressWorld},
      {"move-world", Action::MoveWorld},
      {"key", Action::Key},
      {"button", Action::Button},
      {"scroll", Action::Scroll},
      {"frame-time", Action::FrameTime},
      {"quit", Action::Quit},
  }};
  return kCommands;
}

std::string InputScript::Start(int64_t frame, Action action) {
  // The result is used unchecked, which holds as long as each Action has an entry in the table.
  const auto command = std::find_if(Commands().begin(), Commands().end(),
                                    [action](const auto& entry) { return entry.second == action; });
  return std::to_string(frame) + " " + std::string(command->first);
}

// Reads frame, command and then the arguments that the command takes. On failure it fills `reason`
// and returns nothing; Parse adds the source, the line number and the quoted text.
std::optional<InputScript::Step> InputScript::ParseLine(std::string_view text, std::string& reason) {
  Tokens tokens(text);
  Step step;
  const std::string_view frame = tokens.Next();
  // The sign is checked separately because "-1" parses as a number.
  if (!ParseWhole(frame, step.frame) || step.frame < 0) {
    reason = Quoted(frame) + " is not a frame number";
    return std::nullopt;
  }
  const std::string_view name = tokens.Next();
  if (name.empty()) {
    reason = "missing command after the frame number";
    return std::nullopt;
  }
  // Command names must match exactly, case included, unlike key and button names.
  const auto command =
      std::find_if(Commands().begin(), Commands().end(), [&](const auto& entry) { return entry.first == name; });
  if (command == Commands().end()) {
    reason = "unknown command " + Quoted(name);
    return std::nullopt;
  }
  step.action = command->second;

  // Sets `reason` itself, so callers just return on false. A missing word is reported as not "".
  const auto readDownUp = [&](std::string_view token) {
    if (token == "down" || token == "up") {
      step.down = token == "down";
      return true;
    }
    reason = std::string(name) + " needs down or up, not " + Quoted(token);
    return false;
  };

  switch (step.action) {
    case Action::Press:
    case Action::Move: {
      const std::string_view x = tokens.Next();
      const std::string_view y = tokens.Next();
      if (!ParseFinite(x, step.fractionX) || !ParseFinite(y, step.fractionY)) {
        reason = std::string(name) + " needs two screen fractions X Y";
        return std::nullopt;
      }
      break;
    }
    case Action::Release:
    case Action::Quit:
      break;
    case Action::PressUi:
    case Action::MoveUi:
    case Action::PressWorld:
    case Action::MoveWorld:
      // Takes everything left on the line, inner spaces included: "press-ui Level 0" targets
      // "Level 0". A remark added at the end of such a line would become part of the name.
      step.target = tokens.Rest();
      if (step.target.empty()) {
        const bool ui = step.action == Action::PressUi || step.action == Action::MoveUi;
        reason = std::string(name) + (ui ? " needs a UI element name" : " needs an entity path");
        return std::nullopt;
      }
      break;
    case Action::Key: {
      const std::string_view keyName = tokens.Next();
      const auto key = KeyFromName(keyName);
      if (!key) {
        reason = "unknown key " + Quoted(keyName);
        return std::nullopt;
      }
      step.code = static_cast<int>(*key);
      if (!readDownUp(tokens.Next())) return std::nullopt;
      break;
    }
    case Action::Button: {
      const std::string_view buttonName = tokens.Next();
      const auto button = VirtualButtonFromName(buttonName);
      if (!button) {
        reason = "unknown button " + Quoted(buttonName) + " (Fire1 or Fire2)";
        return std::nullopt;
      }
      step.code = static_cast<int>(*button);
      if (!readDownUp(tokens.Next())) return std::nullopt;
      break;
    }
    case Action::Scroll:
      if (!ParseFinite(tokens.Next(), step.amount)) {
        reason = "scroll needs a number";
        return std::nullopt;
      }
      break;
    case Action::FrameTime:
      // Zero and negative lengths are refused, so FrameTime returns only positive values.
      if (!ParseFinite(tokens.Next(), step.amount) || step.amount <= 0) {
        reason = "frame-time needs the frame's length in seconds (more than 0)";
        return std::nullopt;
      }
      break;
  }
  // Leftover text is an error rather than ignored: "14 release now" fails with unexpected "now"
  // after release.
  if (!tokens.AtEnd()) {
    reason = "unexpected " + Quoted(tokens.Rest()) + " after " + std::string(name);
    return std::nullopt;
  }
  return step;
}

// next_ only moves forward, so a step is applied at most once, even if a frame is fed twice. With
// steps at frames 12, 13 and 20, feeding frame 15 applies the first two and leaves next_ at 2.
void InputScript::Feed(int64_t frame, const PointResolver& resolver, Input& input, Log& log) {
  for (; next_ < steps_.size() && steps_[next_].frame <= frame; ++next_) Apply(steps_[next_], resolver, input, log);
}

// The pointer forms work out a point and share the ending that queues a press or a move; the other
// actions queue their event and return early.
void InputScript::Apply(const Step& step, const PointResolver& resolver, Input& input, Log& log) const {
  std::optional<Vec2> point;
  bool press = false;
  // Only logs. The skipping itself happens at the check of `point` after the switch.
  auto skipUnless = [&](const char* what) {
    if (!point)
      log.Warning(source_ + ":" + std::to_string(step.line) + ": no " + what + " " + Quoted(step.target) +
                  "; event skipped");
  };
  switch (step.action) {
    case Action::Press:
    case Action::Move: {
      const Vec2 size = resolver.ScreenSize();
      // The product is formed in double and rounded to float once, which the exact read-back of
      // recorded pixels depends on. On a screen 1080 high, fraction 0.5 gives 540.
      point = Vec2(static_cast<float>(step.fractionX * size.x), static_cast<float>(step.fractionY * size.y));
      press = step.action == Action::Press;
      break;
    }
    case Action::PressUi:
    case Action::MoveUi:
      point = resolver.UiElementCenter(step.target);
      press = step.action == Action::PressUi;
      skipUnless("active UI element named");
      break;
    case Action::PressWorld:
    case Action::MoveWorld:
      point = resolver.WorldEntityScreenPoint(step.target);
      press = step.action == Action::PressWorld;
      skipUnless("screen point for entity");
      break;
    case Action::Release:
      input.QueuePointerUp();
      return;
    case Action::Key:
      input.QueueKey(static_cast<Key>(step.code), step.down);
      return;
    case Action::Button:
      input.QueueButton(static_cast<VirtualButton>(step.code), step.down);
      return;
    case Action::Scroll:
      input.QueueScroll(step.amount);
      return;
    case Action::FrameTime:
    case Action::Quit:
      return;  // kept apart by Add, never a step
  }
  if (!point) return;
  if (press) {
    input.QueuePointerDown(*point);
  } else {
    input.QueuePointerMove(*point);
  }
}

}  // namespace tg
