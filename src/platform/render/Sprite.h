// A sprite: a rectangle of a texture with a pivot and a pixel density.
//
// UI images, sprite renderers and the inline sprites of rich text draw
// sprites. Sizes in world units are the pixel size divided by
// `pixelsPerUnit`; the pivot (0..1 of the rectangle) is the point that sits
// at the owner's position. `border` (left, bottom, right, top, in pixels)
// marks the edges a sliced image keeps unstretched.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"
#include "platform/scene/TypeInfo.h"

namespace tg {

class Sprite : public Resource {
 public:
  Sprite() = default;
  // The whole texture, pivot at the centre, 100 pixels per unit.
  explicit Sprite(std::shared_ptr<Texture> texture, std::string name = "");

  std::string name;
  std::shared_ptr<Texture> texture;
  Vec2 rectPosition{0};  // lower-left corner in texture pixels
  Vec2 rectSize{0};      // in texture pixels
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
  Vec4 border{0};

  // Texture coordinates of the rectangle: (u0, v0, u1, v1).
  Vec4 UvRect() const;
  // Size in local units and the box around the quad (z extent 0), as the
  // sprite renderer draws it.
  Vec2 UnitSize() const;
  Bounds LocalBounds() const;
};

}  // namespace tg
