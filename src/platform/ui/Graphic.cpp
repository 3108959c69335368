/*
 * Registers the shared graphic fields and looks up the entity's rectangle afresh on each call to
 * Rect.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/Entity.h"
#include "platform/ui/RectTransform.h"

namespace tg {

void Graphic::Describe(TypeBuilder<Graphic>& t) {
  t.Name("Graphic").Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform& Graphic::Rect() const { return RectTransform::Of(GetEntity()); }

}  // namespace tg
