#include "platform/web/PagePause.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/scene/Engine.h"
#include "platform/web/WebSaves.h"

namespace tg {

namespace {

// Every OpenAL context of the page plays through a Web Audio context.
EM_JS(void, SetSoundRunning, (int running), {
  if (typeof AL == 'undefined' || !AL.contexts) return;
  for (var id in AL.contexts) {
    var context = AL.contexts[id];
    if (!context || !context.audioCtx) continue;
    if (running) context.audioCtx.resume().catch(function () {});
    else context.audioCtx.suspend().catch(function () {});
  }
});

// The first gesture starts the sound; the browser allows it from then on.
EM_JS(void, StartSoundAtFirstGesture, (), {
  var start = function () {
    if (document.hidden) return;
    ['pointerdown', 'touchend', 'keydown'].forEach(function (name) { window.removeEventListener(name, start, true); });
    _tgResumeSound();
  };
  ['pointerdown', 'touchend', 'keydown'].forEach(function (name) { window.addEventListener(name, start, true); });
});

bool soundAllowed = false;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void tgResumeSound() {
  soundAllowed = true;
  SetSoundRunning(1);
}

PagePause::PagePause(Engine& engine) : engine_(engine) {
  emscripten_set_visibilitychange_callback(this, true, [](int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    auto& pause = *static_cast<PagePause*>(self);
    if (event->hidden) {
      pause.Hide();
    } else {
      pause.Show();
    }
    return EM_FALSE;
  });
  StartSoundAtFirstGesture();
}

PagePause::~PagePause() { emscripten_set_visibilitychange_callback(nullptr, true, nullptr); }

void PagePause::Hide() {
  if (paused_) return;
  paused_ = true;
  timeScale_ = engine_.time.timeScale;
  engine_.time.timeScale = 0;
  SetSoundRunning(0);
  WebSaves::Persist();
}

void PagePause::Show() {
  if (!paused_) return;
  paused_ = false;
  // Whatever the game set meanwhile (an event between two frames) wins.
  if (engine_.time.timeScale == 0) engine_.time.timeScale = timeScale_;
  if (soundAllowed) SetSoundRunning(1);
}

}  // namespace tg
