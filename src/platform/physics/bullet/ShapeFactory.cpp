#include "platform/physics/bullet/ShapeFactory.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet/BulletConvert.h"

namespace tg {
namespace {

constexpr float kMinExtent = 0.0005f;  // half size of the thinnest solid
constexpr float kBoxMargin = 0.04f;    // Bullet's usual margin, inside the box
constexpr float kHullMargin = 0.01f;   // added around hull vertices

float Extent(float halfSize) { return std::max(std::fabs(halfSize), kMinExtent); }

std::unique_ptr<btCollisionShape> BuildBox(const Shape& s, std::string& problem) {
  if (!IsFinite(s.size)) {
    problem = "box size is not a finite number";
    return nullptr;
  }
  btVector3 half(Extent(s.size.x * 0.5f), Extent(s.size.y * 0.5f), Extent(s.size.z * 0.5f));
  auto box = std::make_unique<btBoxShape>(half);
  // The margin lies inside a box; thin boxes need a thinner one.
  box->setMargin(std::min(kBoxMargin, half[half.minAxis()] * 0.5f));
  return box;
}

std::unique_ptr<btCollisionShape> BuildSphere(const Shape& s, std::string& problem) {
  if (!std::isfinite(s.radius)) {
    problem = "sphere radius is not a finite number";
    return nullptr;
  }
  return std::make_unique<btSphereShape>(Extent(s.radius));
}

std::unique_ptr<btCollisionShape> BuildCapsule(const Shape& s, std::string& problem) {
  if (!std::isfinite(s.radius) || !std::isfinite(s.height)) {
    problem = "capsule radius or height is not a finite number";
    return nullptr;
  }
  float radius = Extent(s.radius);
  // Bullet measures the straight part between the two cap centres.
  float straight = std::max(std::fabs(s.height) - 2 * radius, 0.0f);
  switch (s.axis) {
    case 0: return std::make_unique<btCapsuleShapeX>(radius, straight);
    case 1: return std::make_unique<btCapsuleShape>(radius, straight);
    case 2: return std::make_unique<btCapsuleShapeZ>(radius, straight);
    default:
      problem = "capsule axis " + std::to_string(s.axis) + " is not 0, 1 or 2";
      return nullptr;
  }
}

std::unique_ptr<btCollisionShape> BuildHull(const Shape& s, std::string& problem) {
  if (s.points.empty()) {
    problem = "convex mesh has no vertices";
    return nullptr;
  }
  for (Vec3 p : s.points) {
    if (!IsFinite(p)) {
      problem = "convex mesh has a vertex that is not a finite number";
      return nullptr;
    }
  }
  auto make = [&s] {
    auto hull = std::make_unique<btConvexHullShape>();
    for (Vec3 p : s.points) hull->addPoint(ToBt(p), false);
    hull->recalcLocalAabb();
    hull->setMargin(kHullMargin);
    return hull;
  };
  auto hull = make();
  if (s.points.size() > 4) {
    hull->optimizeConvexHull();  // drops the inner vertices
    // A flat or degenerate set can come back empty: keep every vertex then.
    if (hull->getNumPoints() == 0) hull = make();
    hull->recalcLocalAabb();
  }
  return hull;
}

}  // namespace

std::unique_ptr<btCollisionShape> BuildShape(const Shape& shape, std::string& problem) {
  switch (shape.type) {
    case ShapeType::Box: return BuildBox(shape, problem);
    case ShapeType::Sphere: return BuildSphere(shape, problem);
    case ShapeType::Capsule: return BuildCapsule(shape, problem);
    case ShapeType::ConvexMesh: return BuildHull(shape, problem);
  }
  problem = "unknown shape type";
  return nullptr;
}

}  // namespace tg
