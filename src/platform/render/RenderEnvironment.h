// RenderEnvironment: the look of a scene — ambient light from the sky and
// the ground, distance fog and the sun's soft shadows. One per scene (on any entity); while it is
// enabled its values are the scene's, otherwise the defaults apply.
#pragma once

#include "platform/render/FrameContent.h"
#include "platform/scene/Component.h"

namespace tg {

class RenderEnvironment : public Component {
  TG_COMPONENT(RenderEnvironment)

 public:
  Color ambientSky = RenderSettings{}.ambientSky;
  Color ambientGround = RenderSettings{}.ambientGround;
  bool fog = RenderSettings{}.fog;
  Color fogColor = RenderSettings{}.fogColor;
  float fogStart = RenderSettings{}.fogStart;
  float fogEnd = RenderSettings{}.fogEnd;
  bool shadows = RenderSettings{}.shadows;
  float shadowDistance = RenderSettings{}.shadowDistance;
  float shadowStrength = RenderSettings{}.shadowStrength;

  RenderSettings Settings() const;

  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace tg
