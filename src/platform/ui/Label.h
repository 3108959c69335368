// Label: a rich-text label of the canvas (HUD counters, popups, the item
// info panel).
//
// `text` may carry the tags of RichText: <b>bold</b>, <color=#FFCC00>colour
// </color> and <sprite name=coin>, the sprite taken from the label's
// `spriteAsset` (a SpriteSet). A sprite name the set lacks is left out, with
// one warning in the log per text that names it.
//
//   coins_text->text = std::to_string(coins);
//   label.text = "<b><color=#FFCC00>" + itemName + "</color></b>\n" + info;
#pragma once

#include <memory>

#include "platform/render/SpriteSet.h"
#include "platform/ui/TextGraphic.h"

namespace tg {

class Label : public TextGraphic {
  TG_COMPONENT(Label)

 public:
  std::shared_ptr<SpriteSet> spriteAsset;

  // The parsed text, as it is drawn.
  RichText Parsed() const { return RichText::Parse(text); }

 protected:
  std::vector<RichSpan> Spans() const override { return Parsed().Spans(); }
  const Sprite* FindSprite(const std::string& name) const override;
  const void* LayoutSource() const override { return spriteAsset.get(); }

 private:
  mutable std::string warnedFor_;  // the text a missing sprite was reported for
};

}  // namespace tg
