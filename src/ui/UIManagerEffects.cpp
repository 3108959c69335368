// Short-lived feedback: popup labels on the canvas, world texts above killed
// enemies, the full-screen flash and the bounce of an element. Each runs on
// its own tweens and cleans up after itself.
#include "platform/render/WorldLabel.h"
#include "platform/scene/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiTween.h"
#include "ui/UIManager.h"

namespace tg {

namespace {

// The colour of a template, or the parsed colour string ("" and text that
// does not parse keep the template's).
Color ColorFrom(const std::string& text, Color templateColor) {
  // A failed parse returns templateColor and not c, so the result does not depend on what the
  // parser may have written into c.
  Color c = templateColor;
  if (!text.empty() && !ParseHtmlColor(text, c)) return templateColor;
  return c;
}

}  // namespace

// Plays one sequence of entry, pause and fade-out, then destroys the label. With duration 1 and
// pause 2 that is 1 + 2 + 0.5 = 3.5 s, counted after the delay.
void UIManager::PopupText(const std::string& text, Vec3 pos, Vec3 rot, float duration, float pause, int anim,
                          const std::string& color, int fontSize, float delay) {
  Guarded("PopupText", [&] {
    Scene& scene = GetScene();
    Entity& popup = scene.Clone(ui_popup_text, pos, kIdentity);
    Label& label = popup.RequireComponent<Label>();
    label.color = ColorFrom(color, label.color);
    label.text = text;
    // A size of -1 keeps the template's.
    if (fontSize != -1) label.fontSize = static_cast<float>(fontSize);
    popup.SetEulerAngles(rot);
    popup.SetParent(&GetEntity(), false);
    // The squared length is compared, so a position within 0.00001 of the origin counts as zero.
    // The position is applied after parenting because it is a world position and the label now
    // hangs below the canvas entity.
    if (glm::dot(pos, pos) < 1e-10f) pos = GetEntity().Position();
    popup.SetPosition(pos);

    SequenceDef sequence = Tween::Sequence();
    if (anim == 0) {
      sequence.Append(EntityTween::Scale(popup).From(Vec3(0)).Over(duration).Ease(Ease::OutBack));
    } else {
      // Both tweens are inserted at time 0 and run together; the fade is over halfway through the
      // slide. The slide is relative, so 100 and 25 are offsets from the label's place, and a
      // value of anim other than 0 and 2 rises.
      sequence.Insert(0, UiTween::Alpha(label).From(0).Over(duration / 2));
      ValueTweenDef<float> slide = anim == 2 ? EntityTween::LocalX(popup).To(100) : EntityTween::LocalY(popup).To(25);
      sequence.Insert(0, slide.Relative().Over(duration).Ease(Ease::OutBack));
    }
    sequence.AppendInterval(pause).Append(UiTween::Alpha(label).To(0).Over(duration / 2));
    Ref<Entity> clone = &popup;
    Tweens(*this).Play(sequence.Delay(delay).Target(popup).OnComplete([clone] {
      if (clone) clone->GetScene()->Destroy(*clone);
    }));
  });
}

void UIManager::WorldText(const std::string& text, Vec3 pos, const std::string& color) {
  Guarded("WorldText", [&] {
    if (disableFloatingTexts) return;
    Entity& floating = GetScene().Clone(ui_popup_text3D);
    WorldLabel& label = floating.RequireComponent<WorldLabel>();
    label.text = text;
    label.color = ColorFrom(color, label.color);
    floating.SetPosition(pos);
    // Growth and movement run side by side for 0.5 s, but only the movement destroys the text at
    // its end. A shorter movement would cut the growth off.
    Tweens(*this).Play(EntityTween::Scale(floating).From(Vec3(0)).Over(0.5f).Ease(Ease::OutBack));
    // Draws from the generator that also shuffles the upgrade offers, so an added or dropped draw
    // here changes later offers in a seeded run.
    const float sideways = GetEngine().random.Range(-3.0f, 3.0f);
    Ref<Entity> clone = &floating;
    Tweens(*this).Play(EntityTween::LocalPosition(floating)
                           .To(Vec3(sideways, 2, 0))
                           .Relative()
                           .Over(0.5f)
                           .Ease(Ease::OutBack)
                           .OnComplete([clone] {
                             if (clone) clone->GetScene()->Destroy(*clone);
                           }));
  });
}

void UIManager::FlashOverlay(Color color, float duration, int loops) {
  Guarded("FlashOverlay", [&] {
    Image& image = *overlay;
    // A flash still running ends at once, restoring the visibility it remembered.
    Tweens(*this).Kill(static_cast<const Graphic*>(&image), true);
    Entity& node = image.GetEntity();
    // Read after the Kill: before it, this could record the visibility forced by the running flash
    // and leave the overlay on for good.
    const bool wasActive = node.ActiveSelf();
    node.SetActive(true);
    Ref<Entity> flashed = &node;
    Tweens(*this).Play(UiTween::ColorOf(image)
                           .From(color)
                           .Over(duration)
                           .Loops(loops, LoopType::Yoyo)
                           .Ease(Ease::InCubic)
                           .OnComplete([flashed, wasActive] {
                             if (flashed) flashed->SetActive(wasActive);
                           }));
  });
}

void UIManager::BounceUIElement(Entity& target) {
  Guarded("BounceUIElement", [&] {
    // A second bounce begun in the middle of the first would take the enlarged scale as the one to
    // return to.
    if (Tweens(*this).IsTweening(&target)) return;
    // Two loops are one leg out and one back, 2 x 0.15 = 0.3 s in all.
    Tweens(*this).Play(EntityTween::Scale(target).To(Vec3(1.3f)).Over(0.15f).Loops(2, LoopType::Yoyo));
  });
}

}  // namespace tg
