// The main camera of the scene a presentation component lives in; a scene
// without one is a fault of the data (the calling hook ends with a log line).
#pragma once

#include "platform/render/Camera.h"
#include "platform/scene/Component.h"

namespace tg {

Camera& RequireMainCamera(const Component& component);

}  // namespace tg
