// UiTween: ready-made tweens of UI properties, on top of the generic
// tweens of Tween.h.
//
// Each returns the fluent def, already targeted: graphics and opacity
// groups are their own key for IsTweening / Kill; anchored positions use
// the entity, like the placement tweens of EntityTween. Every tween ends
// quietly once its target is freed.
//
//   Tweens(*this).Play(UiTween::Fill(*energyBar).To(used / capacity).Over(0.3f));
//   Tweens(*this).Play(UiTween::GroupAlpha(*group).To(0).Over(1).Ease(Ease::InCubic).OnComplete(hide));
//   Tweens(*this).Play(UiTween::AnchoredY(footer).From(-height).Over(0.5f).Ease(Ease::InOutSine));
//   Tweens(*this).Play(UiTween::Alpha(label).From(0).Over(0.25f));
//   Tweens(*this).Play(UiTween::Text(label).To("120").Over(1).Scramble().Delay(0.5f));
#pragma once

#include "platform/tween/Tween.h"

namespace tg {

class Graphic;
class Image;
class Label;
class OpacityGroup;
class RectTransform;
class TextGraphic;

struct UiTween {
  // Colour and alpha of an image, label or text.
  static ValueTweenDef<Color> ColorOf(Graphic& graphic);
  static ValueTweenDef<float> Alpha(Graphic& graphic);
  // The fill fraction of an image (clamped to 0..1 as it is set).
  static ValueTweenDef<float> Fill(Image& image);
  static ValueTweenDef<float> GroupAlpha(OpacityGroup& group);
  static ValueTweenDef<Vec2> AnchoredPosition(RectTransform& rect);
  static ValueTweenDef<float> AnchoredX(RectTransform& rect);
  static ValueTweenDef<float> AnchoredY(RectTransform& rect);
  // Reveal of a label's or text's text, left to right.
  static RevealDef Text(TextGraphic& text);
};

}  // namespace tg
