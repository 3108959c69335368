/*
 * One colour tween is built for each sprite renderer, image and text found on the entity, and all
 * of them play with the same settings. The shared lambda sets direction and timing, so the three
 * branches differ only in how the colour is reached.
 */
#include "presentation/AnimateColor.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTween.h"

namespace tg {

void AnimateColor::Describe(TypeBuilder<AnimateColor>& t) {
  t.Name("AnimateColor")
      .Field("duration", &AnimateColor::duration)
      .Field("targetColor", &AnimateColor::targetColor)
      .Field("ease", &AnimateColor::ease)
      .Field("loops", &AnimateColor::loops)
      .Field("from", &AnimateColor::from);
}

void AnimateColor::OnStarted() {
  auto play = [this](ValueTweenDef<Color> tween) {
    // From starts at `targetColor` and returns to the present colour; To leaves the present colour
    // for `targetColor`.
    if (from) {
      tween.From(targetColor);
    } else {
      tween.To(targetColor);
    }
    Tweens(*this).Play(tween.Over(duration).Ease(ease).Loops(loops, LoopType::Yoyo));
  };
  Entity& e = GetEntity();
  if (SpriteRenderer* sprite = e.GetComponent<SpriteRenderer>())
    play(Tween::Value<Color>([sprite] { return sprite->color; }, [sprite](Color c) { sprite->color = c; })
             .Target(*sprite));
  if (Image* image = e.GetComponent<Image>()) play(UiTween::ColorOf(*image));
  if (Text* text = e.GetComponent<Text>()) play(UiTween::ColorOf(*text));
}

}  // namespace tg
