// What one frame shows, as plain data: for each camera the meshes to draw,
// the lights and the look of the scene (ambient light, fog), then the 2D
// batch of the UI on top.
//
// The render system fills it from the scene every frame, headless or not;
// only drawing it needs a GL context. Keeping the frame as data lets a
// screenshot draw the same frame again at a larger size.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Batch2D.h"
#include "platform/render/CameraProjection.h"

namespace tg {

class Material;
class Mesh;

class Texture;

struct DrawItem {
  const Mesh* mesh = nullptr;
  int subMesh = 0;
  const Material* material = nullptr;
  Mat4 model{1};
  // Per-draw changes that leave the shared material alone (sprites, labels):
  // a colour multiplied into "_Color", and a texture region drawn instead
  // of "_MainTex".
  Color tint{1};
  const Texture* texture = nullptr;
  Vec4 uvRect{0, 0, 1, 1};
};

enum class LightType { Directional, Point };

struct LightData {
  LightType type = LightType::Directional;
  Vec3 position{0};
  Vec3 direction{0, 0, 1};  // where the light shines (the light's forward)
  Color color{1};
  float intensity = 1;
  float range = 10;  // point lights fade to nothing at this distance
};

// The look of a scene: hemispheric ambient light (sky above, ground below),
// linear distance fog toward `fogColor`, and soft shadows of the first
// directional light over `shadowDistance` units in front of the camera
// (`shadowStrength` 0 leaves shadowed places as lit, 1 takes all of that
// light away).
struct RenderSettings {
  Color ambientSky{0.42f, 0.46f, 0.54f, 1};
  Color ambientGround{0.26f, 0.24f, 0.22f, 1};
  bool fog = false;
  Color fogColor{0.75f, 0.85f, 0.95f, 1};
  float fogStart = 30;
  float fogEnd = 120;
  bool shadows = true;
  float shadowDistance = 40;
  float shadowStrength = 0.7f;
};

struct CameraPass {
  CameraProjection projection;
  Color background{0.19f, 0.30f, 0.47f, 1};
  bool clearColor = true;  // false: keep what earlier cameras drew, clear depth only
  std::vector<DrawItem> items;
};

struct FrameContent {
  std::vector<CameraPass> cameras;
  std::vector<LightData> lights;
  RenderSettings settings;
  Batch2D ui;
};

}  // namespace tg
