/*
 * Destroys the whole entity from the renderer's visibility hook; no state is kept.
 */
#include "presentation/DestroyOffScreen.h"

#include "platform/scene/Scene.h"

namespace tg {

void DestroyOffScreen::Describe(TypeBuilder<DestroyOffScreen>& t) { t.Name("DestroyOffScreen"); }

void DestroyOffScreen::OnBecameInvisible() { GetScene().Destroy(GetEntity()); }

}  // namespace tg
