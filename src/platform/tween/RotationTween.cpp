#include "platform/tween/RotationTween.h"

namespace tg {

void RotationTween::Put(const Vec3& a, const Vec3& b, float eased) {
  if (fullTurn) {
    set_(FromEuler(a + (b - a) * eased));
    return;
  }
  Quat qa = FromEuler(a);
  Quat qb = FromEuler(b);
  if (glm::dot(qa, qb) < 0) qb = -qb;
  // glm's slerp extrapolates, so overshooting curves overshoot the turn.
  set_(glm::normalize(glm::slerp(qa, qb, eased)));
}

}  // namespace tg
