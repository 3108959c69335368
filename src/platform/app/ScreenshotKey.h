// ScreenshotKey: a key that saves a screenshot, for scenes that do not carry
// the game's managers (test scenes, content previews).
//
//   {"type": "ScreenshotKey", "key": "F12", "file": "Screenshot.png", "superSize": 4}
//
// When the key goes down the Screen is asked for `file` at `superSize` times
// the screen resolution, written at the end of that frame (a relative path
// is taken from the working directory; headless runs write nothing and log
// so). The game's own F12 is read by GameManager; this component does the
// same for any scene. A key name the input does not know is one log line
// when the component starts, and the component then does nothing.
#pragma once

#include <optional>
#include <string>

#include "platform/input/InputNames.h"
#include "platform/scene/Component.h"

namespace tg {

class ScreenshotKey : public Component {
  TG_COMPONENT(ScreenshotKey)

 public:
  std::string key = "F12";
  std::string file = "Screenshot.png";
  int superSize = 4;

  void OnStarted() override;
  void OnFrame() override;

 private:
  std::optional<Key> key_;
};

}  // namespace tg
