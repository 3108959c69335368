/*
 * Checks the built-in primitive meshes. The PrimitiveCase values listed near the end drive both
 * parameterised tests: each builds a fresh mesh with Create, then one compares its bounds with the
 * expected size and the other walks its triangles and normals. The two plain tests cover the
 * lookup between names and types and the difference between the shared instance and a created one.
 */
#include "platform/render/MeshPrimitives.h"

#include <gtest/gtest.h>

namespace tg {
namespace {

struct PrimitiveCase {
  PrimitiveType type;
  Vec3 size;  // expected bounds size
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PrimitiveCase; a failing case then prints its name and size instead of raw bytes.
void PrintTo(const PrimitiveCase& c, std::ostream* os) {
  *os << MeshPrimitives::Name(c.type) << " (bounds " << c.size.x << " x " << c.size.y << " x " << c.size.z << ")";
}

class MeshPrimitivesTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(MeshPrimitivesTest, BoundsMatchTheUsualSizes) {
  auto mesh = MeshPrimitives::Create(GetParam().type);
  const Bounds& b = mesh->GetBounds();
  EXPECT_NEAR(glm::length(b.center), 0, 1e-5f);
  EXPECT_NEAR(b.size().x, GetParam().size.x, 1e-4f);
  EXPECT_NEAR(b.size().y, GetParam().size.y, 1e-4f);
  EXPECT_NEAR(b.size().z, GetParam().size.z, 1e-4f);
  EXPECT_EQ(mesh->SubMeshCount(), 1);
}

TEST_P(MeshPrimitivesTest, TrianglesAreClockwiseFromTheirOutsideAndNormalsAreUnit) {
  auto mesh = MeshPrimitives::Create(GetParam().type);
  const auto& v = mesh->Vertices();
  const auto& n = mesh->Normals();
  const auto& idx = mesh->GetTriangles(0);
  ASSERT_EQ(n.size(), v.size());
  ASSERT_EQ(mesh->UV().size(), v.size());
  ASSERT_FALSE(idx.empty());
  ASSERT_EQ(idx.size() % 3, 0u);
  for (const Vec3& normal : n) EXPECT_NEAR(glm::length(normal), 1, 1e-4f);
  for (size_t t = 0; t < idx.size(); t += 3) {
    Vec3 a = v[idx[t]], b = v[idx[t + 1]], c = v[idx[t + 2]];
    // For the clockwise triangle (0,0,0), (0,1,0), (1,1,0) this product is (0,0,-1), towards the
    // viewer at -Z. A triangle without area gives zero and fails the strict comparisons below.
    Vec3 face = glm::cross(b - a, c - a);
    Vec3 shading = n[idx[t]] + n[idx[t + 1]] + n[idx[t + 2]];
    EXPECT_GT(glm::dot(face, shading), 0) << "triangle " << t / 3;
    // Closed primitives: faces point away from the centre.
    if (GetParam().type != PrimitiveType::Plane) {
      // The centroid serves as the outward direction because the bounds are centred on the origin.
      // The plane lies at y = 0, where this product would be zero.
      EXPECT_GT(glm::dot(face, (a + b + c) / 3.0f), 0) << "triangle " << t / 3;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(All, MeshPrimitivesTest,
                         ::testing::Values(PrimitiveCase{PrimitiveType::Box, {1, 1, 1}},
                                           PrimitiveCase{PrimitiveType::Sphere, {1, 1, 1}},
                                           PrimitiveCase{PrimitiveType::Cylinder, {1, 2, 1}},
                                           PrimitiveCase{PrimitiveType::Capsule, {1, 2, 1}},
                                           PrimitiveCase{PrimitiveType::Cone, {1, 1, 1}},
                                           PrimitiveCase{PrimitiveType::Plane, {10, 0, 10}}),
                         [](const auto& info) { return std::string(MeshPrimitives::Name(info.param.type)); });

TEST(MeshPrimitives, NamesRoundTripAndUnknownNamesGiveNothing) {
  for (auto t : {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Cylinder, PrimitiveType::Capsule,
                 PrimitiveType::Cone, PrimitiveType::Plane})
    EXPECT_EQ(MeshPrimitives::FromName(MeshPrimitives::Name(t)), t);
  EXPECT_EQ(MeshPrimitives::FromName("Cube"), PrimitiveType::Box);
  EXPECT_FALSE(MeshPrimitives::FromName("Teapot").has_value());
}

TEST(MeshPrimitives, SharedInstanceIsMadeOnce) {
  // Pointers are compared here, not mesh contents.
  EXPECT_EQ(MeshPrimitives::Shared(PrimitiveType::Sphere), MeshPrimitives::Shared(PrimitiveType::Sphere));
  EXPECT_NE(MeshPrimitives::Shared(PrimitiveType::Sphere), MeshPrimitives::Create(PrimitiveType::Sphere));
}

}  // namespace
}  // namespace tg
