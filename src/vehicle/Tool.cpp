/*
 * Registers the component with its one message, which destroys the whole entity.
 */
#include "vehicle/Tool.h"

#include "platform/scene/Scene.h"

namespace tg {

void Tool::Describe(TypeBuilder<Tool>& t) { t.Name("Tool").Message("Remove", &Tool::Remove); }

void Tool::Remove() { GetScene().Destroy(GetEntity()); }

}  // namespace tg
