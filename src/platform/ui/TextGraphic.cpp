/*
 * Turns the text fields into quads and paints them. Paint asks Layout for the quads, and Layout
 * rebuilds them from Spans and FindSprite only when the cached key stops matching the fields, the
 * rectangle or LayoutSource. Colour, outline and shadow are read at paint time, so animating them
 * costs no new layout.
 */
#include "platform/ui/TextGraphic.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPainter.h"

namespace tg {

void TextGraphic::Describe(TypeBuilder<TextGraphic>& t) {
  t.Name("TextGraphic")
      .Base<Graphic>()
      .Field("text", &TextGraphic::text)
      .Field("fontSize", &TextGraphic::fontSize)
      .Field("alignment", &TextGraphic::alignment)
      .Field("wordWrap", &TextGraphic::wordWrap)
      .Field("outline", &TextGraphic::outline)
      .Field("shadow", &TextGraphic::shadow);
}

const Sprite* TextGraphic::FindSprite(const std::string&) const { return nullptr; }

const TextLayout& TextGraphic::Layout() const {
  const UiRect rect = Rect().Rect();
  if (laidOut_ && key_.Matches(*this, rect)) return layout_;
  TextLayoutDef def;
  def.fontSize = fontSize;
  def.rect = rect;
  def.alignment = alignment;
  def.wordWrap = wordWrap;
  def.findSprite = [this](const std::string& name) { return FindSprite(name); };
  layout_ = TextLayout::Build(Spans(), def);
  // The key has to take in every input of Build that can change; one left out would keep stale
  // quads on screen.
  key_ = Key{text, fontSize, rect, alignment, wordWrap, LayoutSource()};
  laidOut_ = true;
  return layout_;
}

void TextGraphic::Paint(UiPainter& painter) const {
  const std::vector<TextQuad>& quads = Layout().Quads();
  // The copies go into the batch first so that the text covers them. Inline sprites cast none.
  for (const TextCopy& copy : TextBackdrop(outline, shadow, color.w))
    for (const TextQuad& q : quads)
      if (!q.sprite) painter.Quad(q.min + copy.offset, q.max + copy.offset, copy.color, q.texture, q.uv);
  for (const TextQuad& q : quads) {
    // Colour tags replace the colour but keep the label's alpha, so a fade
    // of the label fades its coloured words too; sprites keep their colours.
    Color c = q.sprite ? Color(1, 1, 1, color.w) : q.color ? Color(Vec3(*q.color), q.color->w * color.w) : color;
    painter.Quad(q.min, q.max, c, q.texture, q.uv);
  }
}

}  // namespace tg
