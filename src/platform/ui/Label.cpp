/*
 * Resolves the inline sprites a text names and reports a miss without flooding the log, by
 * remembering the last text it warned about.
 */
#include "platform/ui/Label.h"

#include "platform/scene/Engine.h"

namespace tg {

void Label::Describe(TypeBuilder<Label>& t) {
  t.Name("Label").Base<TextGraphic>().Field("spriteAsset", &Label::spriteAsset);
}

const Sprite* Label::FindSprite(const std::string& name) const {
  if (const Sprite* s = spriteAsset ? spriteAsset->Find(name) : nullptr) return s;
  // Compares whole texts, not sprite names: two missing sprites in one text give one warning,
  // naming the first looked up.
  if (warnedFor_ == text) return nullptr;
  warnedFor_ = text;
  if (Scene* scene = GetEntity().GetScene())
    scene->GetEngine().LogWarning("Label on \"" + GetEntity().Path() + "\": no sprite \"" + name + "\" in " +
                                  (spriteAsset ? "sprite set \"" + spriteAsset->resourceName + "\"" : "its sprite set (none set)"));
  return nullptr;
}

}  // namespace tg
