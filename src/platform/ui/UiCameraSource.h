// UiCameraSource: how the UI finds the main camera it lies in front of.
//
// An engine service set once by whoever owns cameras (the app, over the
// render module's main camera): given a scene, the projection of its main
// camera now, or nothing when the scene has none. Without the service, or
// with no camera, canvases keep their own placement and are projected
// straight onto the screen.
//
//   engine.SetService(std::make_shared<UiCameraSource>(UiCameraSource{
//       [](Scene& s) { return MainCameraProjection(s); }}));
#pragma once

#include <functional>
#include <optional>

#include "platform/render/CameraProjection.h"

namespace tg {

class Scene;

struct UiCameraSource {
  std::function<std::optional<CameraProjection>(Scene&)> mainCamera;
};

}  // namespace tg
