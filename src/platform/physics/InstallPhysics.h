// InstallPhysics: plugs the physics module into an engine, once, at start-up.
//
//   InstallPhysics(engine);
//
// Registers the component types Rigidbody, BoxCollider, SphereCollider,
// CapsuleCollider and MeshCollider, so the loader can make them by name and
// the state dump shows their fields. Each scene gets its PhysicsSystem when
// its first body or collider is enabled.
#pragma once

namespace tg {

class Engine;

void InstallPhysics(Engine& engine);

}  // namespace tg
