/*
 * Registers Text as a kind of TextGraphic with no fields of its own.
 */
#include "platform/ui/Text.h"

namespace tg {

void Text::Describe(TypeBuilder<Text>& t) { t.Name("Text").Base<TextGraphic>(); }

}  // namespace tg
