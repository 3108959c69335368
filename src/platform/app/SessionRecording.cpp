/*
 * Formats each event through InputScript and passes every line, opening comments included, through
 * Write, which alone handles failure.
 */
#include "platform/app/SessionRecording.h"

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/log/Log.h"

namespace tg {

std::unique_ptr<SessionRecording> SessionRecording::Open(const std::filesystem::path& file,
                                                         const std::vector<std::string>& comments, Log& log) {
  std::unique_ptr<SessionRecording> recording(new SessionRecording(file, log));
  // The constructor opens the file; a stream that failed to open tests false here.
  if (!recording->out_) {
    log.Error("cannot write the session recording " + file.string());
    return nullptr;
  }
  for (const std::string& comment : comments) recording->Write("# " + comment);
  return recording;
}

void SessionRecording::Event(int64_t frame, const InputEvent& event, Vec2 screenSize) {
  Write(InputScript::Line(frame, event, screenSize));
}

void SessionRecording::FrameTime(int64_t frame, float seconds) { Write(InputScript::FrameTimeLine(frame, seconds)); }

void SessionRecording::Quit(int64_t lastFrame) { Write(InputScript::QuitLine(lastFrame)); }

void SessionRecording::Write(const std::string& line) {
  if (failed_) return;
  out_ << line << '\n';
  // Flushing each line hands it to the system before the next event. It also brings a buffered
  // write's failure to light now, which is why the stream is tested only afterwards.
  out_.flush();
  if (out_) return;
  failed_ = true;
  log_.Error("writing the session recording " + file_.string() + " failed; the rest of the session is not recorded");
}

}  // namespace tg
