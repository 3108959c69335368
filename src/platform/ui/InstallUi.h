// InstallUi: plugs the UI canvas module into an engine, once, at start-up.
//
//   InstallUi(engine);
//
// Registers the UI component types for the loader (the event system with
// the lowest execution order, so presses are read before any game frame
// tick) and the loader of sprite sets (data/resources/spritesets/).
// Canvases lie in front of the main camera once the engine also has a
// UiCameraSource service; drawing is pulled with UiSystem::DrawInto.
#pragma once

namespace tg {

class Engine;

void InstallUi(Engine& engine);

}  // namespace tg
