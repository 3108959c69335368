// Light: a directional light (shines along the entity's forward axis, like
// the sun) or a point light (at the entity's position, fading out to nothing
// at `range`). Colour times intensity is added to the lit materials; the
// light animators tween `intensity`. In data the kind is "lightType"
// ("Directional" or "Point"): "type" names the component itself.
#pragma once

#include "platform/render/FrameContent.h"
#include "platform/scene/Component.h"

namespace tg {

template <>
struct EnumNames<LightType> {
  static constexpr std::array<const char*, 2> names{"Directional", "Point"};
};

class Light : public Component {
  TG_COMPONENT(Light)

 public:
  LightType type = LightType::Directional;
  Color color{1};
  float intensity = 1;
  float range = 10;

  LightData Data() const;

  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace tg
