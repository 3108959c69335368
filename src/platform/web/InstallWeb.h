// The browser's side of the engine, installed by the app in the WebAssembly
// build (EngineModules.cpp): saved progress kept in IndexedDB (WebSaves),
// the pause while the page is hidden and sound from the first gesture on
// (PagePause), and the page's view of the game (Page.js): the state dump,
// the frame statistics and where a named UI element or world entity shows
// (the input script's targets, so a test taps what a finger would).
//
// The canvas, its frame source and the touch screen come with the window
// (WebFrameSource, TouchInputDevice). The page turns its query into the
// command line: ?autoplay=1&levels=N&seed=S&level=N.
#pragma once

#include <functional>

#include "platform/scene/Codec.h"

namespace tg {

class Engine;
class KeyValueStore;
class Log;
class PointResolver;

struct WebPlatformSetup {
  KeyValueStore& store;
  Log& log;
  const PointResolver& points;
  std::function<Json()> stateDump;
};

void InstallWebPlatform(Engine& engine, WebPlatformSetup setup);

}  // namespace tg
