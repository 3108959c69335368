// Text: a plain text of the canvas ("STAGE 3" in the header): no tags, the
// text is drawn as it is.
#pragma once

#include "platform/ui/TextGraphic.h"

namespace tg {

class Text : public TextGraphic {
  TG_COMPONENT(Text)

 protected:
  std::vector<RichSpan> Spans() const override {
    RichSpan plain;
    plain.text = text;
    return {plain};
  }
};

}  // namespace tg
