// Assets the renderers fall back on, made once for the whole run: the
// default material of sprites and labels ("Sprite" shader, white) and the
// unit quad they are drawn with (-0.5..0.5 in x and y, facing -z).
#pragma once

#include <memory>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace tg {

class BuiltinAssets {
 public:
  static const std::shared_ptr<Material>& SpriteMaterial();
  static const std::shared_ptr<Mesh>& Quad();
};

}  // namespace tg
