// TriangleExplosion: breaks its entity's mesh into single triangles that
// fly apart and vanish after a few seconds.
//
// `SplitMesh` is a timed routine: one frame later it switches the entity's
// collider off, makes one entity per triangle ("Triangle 0", "Triangle 1",
// ... counting again from 0 in every sub-mesh) on the physics layer
// "Particle", drawn from both faces with the material of its sub-mesh, with
// a box collider and a body pushed by an explosion force; each triangle
// goes after 5 to 10 s. The entity's renderer is hidden, and with `destroy`
// the entity goes 1 s later. Nothing in the game's code starts it; the
// data does, with the message "SplitMesh" (an effect that splits as it
// starts: MessageOnStart), which splits and then removes the entity.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"
#include "platform/scene/TypeInfo.h"

namespace tg {

class TriangleExplosion : public Component {
  TG_COMPONENT(TriangleExplosion)

 public:
  Routine SplitMesh(bool destroy);
  // SplitMesh(true) as a routine of this component.
  void Split();
};

}  // namespace tg
