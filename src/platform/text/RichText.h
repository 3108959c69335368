// RichText: the markup of the game's labels, parsed into styled pieces.
//
// Labels (HUD counters, popups, the item info panel) carry a few tags:
//   <b> ... </b>                      bold
//   <color=#RRGGBB> ... </color>      colour (also #RRGGBBAA; quotes allowed)
//   <sprite name=NAME>                an inline sprite from the label's sprite set
// Tags nest; a closing tag with nothing open is dropped. Anything else in
// angle brackets (an unknown tag, a bad colour, a missing '>') is shown as the
// literal text it is, so no label text can break the parser. The label
// renderer draws Spans() in order; PlainText() is the visible text alone
// (sprites are not part of it), for measuring and for tests.
//
//   RichText t = RichText::Parse("+10<sprite name=coin>");
//   t.Spans()  -> {"+10"}, {sprite "coin"};   t.PlainText() -> "+10"
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace tg {

struct RichSpan {
  std::string text;            // visible text; empty for a sprite
  std::string sprite;          // sprite name; empty for text
  bool bold = false;
  std::optional<Color> color;  // none: the label's own colour

  bool IsSprite() const { return !sprite.empty(); }
};

class RichText {
 public:
  static RichText Parse(std::string_view markup);

  const std::vector<RichSpan>& Spans() const { return spans_; }
  const std::string& PlainText() const { return plain_; }

 private:
  void AddText(std::string_view text, bool bold, const std::optional<Color>& color);
  void AddSprite(std::string name, bool bold, const std::optional<Color>& color);

  std::vector<RichSpan> spans_;
  std::string plain_;
};

}  // namespace tg
