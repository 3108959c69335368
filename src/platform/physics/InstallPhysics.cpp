/*
 * Fills the engine's type registry with the concrete physics components; the abstract base
 * Collider is left out, since no instance of it can be made.
 */
#include "platform/physics/InstallPhysics.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"

namespace tg {

void InstallPhysics(Engine& engine) {
  engine.types.Add<Rigidbody>();
  engine.types.Add<BoxCollider>();
  engine.types.Add<SphereCollider>();
  engine.types.Add<CapsuleCollider>();
  engine.types.Add<MeshCollider>();
}

}  // namespace tg
