// PagePause: the game stops while its page is hidden.
//
// When the browser hides the page (another tab, the phone's home screen, a
// locked screen) the game's time scale goes to 0 and the Web Audio output is
// suspended, and the save folder is copied to the browser at once; when the
// page shows again both come back as they were, so the game resumes where it
// stopped. Sound is silent until the player's first touch, click or key
// (browsers refuse to play sound before a gesture); that gesture starts it,
// quietly, unless the page is hidden.
#pragma once

namespace tg {

class Engine;

class PagePause {
 public:
  explicit PagePause(Engine& engine);
  ~PagePause();
  PagePause(const PagePause&) = delete;
  PagePause& operator=(const PagePause&) = delete;

  bool Paused() const { return paused_; }

 private:
  void Hide();
  void Show();

  Engine& engine_;
  bool paused_ = false;
  float timeScale_ = 1;  // the game's time scale when the page was hidden
};

}  // namespace tg
