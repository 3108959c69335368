// SessionRecording: --record FILE, the session's input as an input script
// that replays it (see InputScript.h for the lines).
//
// The file opens with comment lines that say how to replay it (the app
// gives the command: the seed and the options that shape the game) and the
// store the session started from. Then, as frames run, every input event a
// frame applied, whoever queued it (the window, an --input script, the
// bot), stamped with its frame; when frames run on real time (a window
// without --dt), each frame's length too; last, the quit line at the frame
// the session ended:
//
//   # trackguard session recorded with --record
//   # replay: trackguard --headless --seed 42 --screen 540x960 --input FILE
//   # store at start: {"coins":120,"level":2}
//   1 frame-time 0.016666668
//   5 press 0.5 0.90625
//   6 release
//   611 quit
//
// Lines go out as they come, so a session that crashes still leaves what
// led up to it (without the quit line). A write that fails is logged once
// and the recording stops; the game goes on.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace tg {

class Log;
struct InputEvent;

class SessionRecording {
 public:
  // Null (one error line) when the file cannot be written.
  static std::unique_ptr<SessionRecording> Open(const std::filesystem::path& file,
                                                const std::vector<std::string>& comments, Log& log);

  void Event(int64_t frame, const InputEvent& event, Vec2 screenSize);
  void FrameTime(int64_t frame, float seconds);
  void Quit(int64_t lastFrame);

 private:
  SessionRecording(const std::filesystem::path& file, Log& log) : file_(file), log_(log), out_(file) {}
  void Write(const std::string& line);

  std::filesystem::path file_;
  Log& log_;
  std::ofstream out_;
  bool failed_ = false;
};

}  // namespace tg
