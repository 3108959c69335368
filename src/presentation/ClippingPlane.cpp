#include "presentation/ClippingPlane.h"

#include "platform/core/Fault.h"
#include "platform/scene/Entity.h"

namespace tg {

void ClippingPlane::Describe(TypeBuilder<ClippingPlane>& t) { t.Name("ClippingPlane").Field("mat", &ClippingPlane::mat); }

// The plane n . x + w = 0 through the node's position p: w = -(n . p).
void ClippingPlane::OnFrame() {
  if (!mat) throw Fault("no material to receive the plane");
  const Vec3 n = glm::normalize(GetEntity().Up());
  const Vec3 p = GetEntity().Position();
  mat->SetVector("_Plane", Vec4(n, -glm::dot(n, p)));
}

}  // namespace tg
