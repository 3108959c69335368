// WebSaves: saved progress that survives a reload of the page.
//
// The save folder (/save, given to the app as its save directory) lives in
// the browser's IndexedDB (Page.js mounts it and reads it back before
// the game starts). Files are written there exactly as on disk, the store's
// atomic write included; after a frame in which the store's values changed,
// and when the page is hidden, the folder is copied to IndexedDB in one
// transaction, so a reload finds the last change or the one before it,
// never half of one. One copy runs at a time; a change during a copy is
// copied after it. The page waits for the copies with
// `trackguard.savesSettled()`.
//
// At start one log line tells when nothing was saved in this browser yet or
// IndexedDB could not be read; the game then starts from defaults (a corrupt
// file is the store's own case: one line, moved aside, defaults).
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace tg {

class Engine;
class KeyValueStore;
class Log;

class WebSaves {
 public:
  static constexpr const char* kFolder = "/save";

  WebSaves(KeyValueStore& store, Log& log);

  // After each frame: copies the folder when the store changed.
  void AfterFrame();
  // Copies the folder now (the page is going away or hidden).
  static void Persist();

 private:
  KeyValueStore& store_;
  std::map<std::string, int32_t, std::less<>> persisted_;
};

}  // namespace tg
