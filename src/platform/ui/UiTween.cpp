/*
 * Builds tweens from getter and setter pairs that reach their target through a Ref captured by
 * value, since a tween runs long after the call that made it. Nothing starts here: the caller
 * completes the returned def and plays it.
 */
#include "platform/ui/UiTween.h"

#include "platform/scene/Entity.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextGraphic.h"

namespace tg {

ValueTweenDef<Color> UiTween::ColorOf(Graphic& g) {
  Ref<Graphic> r(&g);
  return std::move(Tween::Value<Color>([r] { return r->color; }, [r](Color c) { r->color = c; }).Target(g));
}

// Writes only the alpha, whereas ColorOf writes the whole colour, so running both on one graphic
// makes them compete for the alpha.
ValueTweenDef<float> UiTween::Alpha(Graphic& g) {
  Ref<Graphic> r(&g);
  return std::move(Tween::Float([r] { return r->color.w; }, [r](float a) { r->color.w = a; }).Target(g));
}

ValueTweenDef<float> UiTween::Fill(Image& image) {
  Ref<Image> r(&image);
  return std::move(
      Tween::Float([r] { return r->FillAmount(); }, [r](float v) { r->SetFillAmount(v); }).Target(image));
}

// Changes the group's own alpha; the colours of the graphics beneath stay as they are.
ValueTweenDef<float> UiTween::GroupAlpha(OpacityGroup& group) {
  Ref<OpacityGroup> r(&group);
  return std::move(Tween::Float([r] { return r->alpha; }, [r](float a) { r->alpha = a; }).Target(group));
}

ValueTweenDef<Vec2> UiTween::AnchoredPosition(RectTransform& rect) {
  Ref<RectTransform> r(&rect);
  return std::move(Tween::Value<Vec2>([r] { return r->AnchoredPosition(); },
                                      [r](Vec2 p) { r->SetAnchoredPosition(p); })
                       .Target(rect.GetEntity()));
}

// The other coordinate is read afresh at each write, so AnchoredX and AnchoredY can run together:
// with y at 5, writing x = 10 sets (10, 5).
ValueTweenDef<float> UiTween::AnchoredX(RectTransform& rect) {
  Ref<RectTransform> r(&rect);
  return std::move(Tween::Float([r] { return r->AnchoredPosition().x; },
                                [r](float x) { r->SetAnchoredPosition({x, r->AnchoredPosition().y}); })
                       .Target(rect.GetEntity()));
}

ValueTweenDef<float> UiTween::AnchoredY(RectTransform& rect) {
  Ref<RectTransform> r(&rect);
  return std::move(Tween::Float([r] { return r->AnchoredPosition().y; },
                                [r](float y) { r->SetAnchoredPosition({r->AnchoredPosition().x, y}); })
                       .Target(rect.GetEntity()));
}

// Each new string changes the layout key of the TextGraphic, so the text is laid out again as the
// reveal proceeds.
RevealDef UiTween::Text(TextGraphic& text) {
  Ref<TextGraphic> r(&text);
  return std::move(Tween::Reveal([r] { return r->text; }, [r](std::string s) { r->text = std::move(s); }).Target(text));
}

}  // namespace tg
