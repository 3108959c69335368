/*
 * After each frame the store's values are compared with the snapshot taken at the last change, and
 * a difference starts an asynchronous copy of the file system to IndexedDB. The state of the copy
 * lives on the page's Module object, so calls from AfterFrame and direct calls to Persist share
 * it.
 */
#include "platform/web/WebSaves.h"

#include <emscripten.h>

#include <filesystem>

#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"

namespace tg {

namespace {

EM_JS(void, CopySaveFolderToBrowser, (), {
  var saves = Module.saves || (Module.saves = {running: false, again: false, waiting: []});
  if (saves.running) {
    saves.again = true;
    return;
  }
  saves.running = true;
  FS.syncfs(false, function done(error) {
    if (error) console.warn('trackguard: saved progress could not be written to the browser: ' + error);
    // One flag stands for any number of requests made during a copy: three of them lead to one
    // further copy. The waiting promises are resolved only when no request is left.
    if (saves.again) {
      saves.again = false;
      FS.syncfs(false, done);
      return;
    }
    saves.running = false;
    saves.waiting.splice(0).forEach(function (resolve) { resolve(); });
  });
});

// Whether IndexedDB refused to give the folder back (its reason is on the console).
EM_JS(int, SaveFolderUnreadable, (), {
  if (!Module.savedProgressError) return 0;
  console.warn('trackguard: ' + Module.savedProgressError);
  return 1;
});

}  // namespace

WebSaves::WebSaves(KeyValueStore& store, Log& log) : store_(store), persisted_(store.Values()) {
  if (SaveFolderUnreadable()) {
    log.Warning("saved progress could not be read from this browser: starting from defaults");
  } else if (std::error_code ignored; !std::filesystem::exists(store.File(), ignored)) {
    log.Info("no saved progress in this browser yet: starting from defaults");
  }
}

void WebSaves::AfterFrame() {
  if (store_.Values() == persisted_) return;
  persisted_ = store_.Values();
  Persist();
}

void WebSaves::Persist() { CopySaveFolderToBrowser(); }

}  // namespace tg
