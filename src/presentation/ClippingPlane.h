// ClippingPlane: feeds the plane through the node, with the node's up axis
// as its normal, to the "_Plane" property of `mat` every frame; the
// material's shader clips what lies below it.
#pragma once

#include <memory>

#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace tg {

class ClippingPlane : public Component {
  TG_COMPONENT(ClippingPlane)

 public:
  std::shared_ptr<Material> mat;

  void OnFrame() override;
};

}  // namespace tg
