/*
 * Exposes `ignoreLayout` as a data field for layout groups to honour.
 */
#include "platform/ui/LayoutElement.h"

namespace tg {

void LayoutElement::Describe(TypeBuilder<LayoutElement>& t) {
  t.Name("LayoutElement").Field("ignoreLayout", &LayoutElement::ignoreLayout);
}

}  // namespace tg
