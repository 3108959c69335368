// TextGraphic: what rich-text labels (Label) and plain texts (Text) share.
//
// `text` is drawn at `fontSize` canvas pixels in `color`, aligned in the
// element's rectangle and wrapped at its width when `wordWrap` is set. The
// fields are plain: set them and the next frame shows the change (the
// layout is recomputed only when text, size or rectangle change).
// `outline` and `shadow` draw copies of the glyphs beneath the text, in
// canvas pixels (see TextBackdrop): "outline": {"width": 4}.
#pragma once

#include <string>
#include <vector>

#include "platform/render/TextBackdrop.h"
#include "platform/text/RichText.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

namespace tg {

class TextGraphic : public Graphic {
  TG_COMPONENT(TextGraphic)

 public:
  std::string text;
  float fontSize = 36;
  TextAnchor alignment = TextAnchor::Center;
  bool wordWrap = true;
  TextOutline outline;
  TextShadow shadow;

  // The layout of the current text in the current rectangle.
  const TextLayout& Layout() const;

  void Paint(UiPainter& painter) const override;

 protected:
  // The styled pieces of `text`.
  virtual std::vector<RichSpan> Spans() const = 0;
  // The inline sprite of a name (labels with a sprite set), or nullptr.
  virtual const Sprite* FindSprite(const std::string& name) const;
  // What else the layout depends on (the sprite set), for the cache.
  virtual const void* LayoutSource() const { return nullptr; }

 private:
  struct Key {
    std::string text;
    float fontSize = 0;
    UiRect rect;
    TextAnchor alignment = TextAnchor::Center;
    bool wordWrap = false;
    const void* source = nullptr;
    // Compared field by field so that an unchanged label copies nothing.
    bool Matches(const TextGraphic& g, const UiRect& r) const {
      return text == g.text && fontSize == g.fontSize && rect.position == r.position && rect.size == r.size &&
             alignment == g.alignment && wordWrap == g.wordWrap && source == g.LayoutSource();
    }
  };
  mutable Key key_;
  mutable TextLayout layout_;
  mutable bool laidOut_ = false;
};

}  // namespace tg
