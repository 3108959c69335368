// Procedural primitive meshes, sized like the usual engine primitives so the
// authored data can scale them: box 1 x 1 x 1, sphere of diameter 1,
// cylinder and capsule 2 high with diameter 1, cone 1 high with a base of
// diameter 1, plane 10 x 10 in the XZ plane facing up. All are centred on
// the origin (the plane lies at y = 0) and have one sub-mesh.
//
// The box and the flat sides of cylinders and cones have hard edges (split
// vertices), which gives the faceted low-poly look; spheres are smooth.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/render/Mesh.h"

namespace tg {

enum class PrimitiveType { Box, Sphere, Cylinder, Capsule, Cone, Plane };

class MeshPrimitives {
 public:
  static std::shared_ptr<Mesh> Create(PrimitiveType type);

  // Names used in data: "Box" (or "Cube"), "Sphere", "Cylinder", "Capsule",
  // "Cone", "Plane"; case-sensitive. Empty when unknown.
  static std::optional<PrimitiveType> FromName(const std::string& name);
  static const char* Name(PrimitiveType type);

  // A shared instance per type, made once: renderers that only draw a
  // primitive share it; effects that change a mesh copy it first.
  static std::shared_ptr<Mesh> Shared(PrimitiveType type);
};

}  // namespace tg
