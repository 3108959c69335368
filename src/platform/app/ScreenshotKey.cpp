/*
 * Looks up the configured key name once at start and then watches for that key every frame.
 */
#include "platform/app/ScreenshotKey.h"

#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"

namespace tg {

void ScreenshotKey::Describe(TypeBuilder<ScreenshotKey>& t) {
  t.Name("ScreenshotKey")
      .Field("key", &ScreenshotKey::key)
      .Field("file", &ScreenshotKey::file)
      .Field("superSize", &ScreenshotKey::superSize);
}

void ScreenshotKey::OnStarted() {
  // Changing `key` after the start has no effect, since OnFrame reads only this result.
  key_ = KeyFromName(key);
  if (!key_)
    GetEngine().LogWarning("ScreenshotKey on \"" + GetEntity().Path() + "\": no key named \"" + key +
                           "\"; no screenshots from it");
}

void ScreenshotKey::OnFrame() {
  const Input* input = GetEngine().FindService<Input>();
  // GetKeyDown rather than a held test, so holding the key asks for one screenshot.
  if (!key_ || !input || !input->GetKeyDown(*key_)) return;
  if (Screen* screen = GetEngine().FindService<Screen>()) screen->SaveScreenshot(file, superSize);
}

}  // namespace tg
