/*
 * Maps the four margins to data fields of the same names.
 */
#include "platform/ui/RectOffset.h"

namespace tg {

void RectOffset::Describe(TypeBuilder<RectOffset>& t) {
  t.Name("RectOffset")
      .Field("left", &RectOffset::left)
      .Field("right", &RectOffset::right)
      .Field("top", &RectOffset::top)
      .Field("bottom", &RectOffset::bottom);
}

}  // namespace tg
