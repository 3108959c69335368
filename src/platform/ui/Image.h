// Image: a sprite (or a plain colour) drawn into a UI rectangle.
//
// `imageType` says how the sprite fills the rectangle ("type" names the
// component in the data, hence the longer name):
//   Simple  stretched over it; with `preserveAspect`, as large as it fits
//           inside the rectangle at its own proportions, centred (icons in
//           cells that a layout group sizes)
//   Tiled   repeated at its own size; `pixelsPerUnitMultiplier` makes the
//           tiles smaller (above 1) or larger (below 1), so the segment
//           marks of the energy bar grow denser as the capacity grows
//   Filled  only the fraction FillAmount() of it is shown, cut along
//           `fillMethod` from `fillOrigin` (0: left / bottom, 1: right / top);
//           the bars of the HUD are horizontal fills
// The fill fraction is clamped to 0..1 when set and when read, so a value
// above 1 shows a full bar.
//
//   energyBar.SetFillAmount(used / capacity);
//   heart.sprite = heartIcons[1];
#pragma once

#include <array>
#include <memory>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace tg {

enum class ImageType { Simple, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical };

template <>
struct EnumNames<ImageType> {
  static constexpr std::array names{"Simple", "Tiled", "Filled"};
};
template <>
struct EnumNames<FillMethod> {
  static constexpr std::array names{"Horizontal", "Vertical"};
};

class Image : public Graphic {
  TG_COMPONENT(Image)

 public:
  std::shared_ptr<Sprite> sprite;
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float pixelsPerUnitMultiplier = 1;
  bool preserveAspect = false;

  float FillAmount() const { return Clamp01(fillAmount_); }
  void SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

  // Canvas pixels of one tile: the sprite's pixel size at the canvas's
  // 100 reference pixels per unit, divided by the multiplier.
  Vec2 TileSize() const;

  void Paint(UiPainter& painter) const override;

 private:
  void PaintTiled(UiPainter& painter, Vec2 min, Vec2 max, const Texture* texture, Vec4 uv) const;
  void PaintFilled(UiPainter& painter, Vec2 min, Vec2 max, const Texture* texture, Vec4 uv) const;

  float fillAmount_ = 1;
};

}  // namespace tg
