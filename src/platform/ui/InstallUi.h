// InstallUi: plugs the UI canvas module into an engine, once, at start-up.
//
//   InstallUi(engine);
//
// Registers the UI component types for the loader, the event system with
// the lowest execution order so that presses are read before any game
// frame tick. (Sprite sets for inline sprites are render resources.)
#pragma once

namespace tg {

class Engine;

void InstallUi(Engine& engine);

}  // namespace tg
