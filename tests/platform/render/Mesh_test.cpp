/*
 * Exercises Mesh on its own: bounds, normals, index lists per sub-mesh, refused input and copying.
 * Most tests start from the two-triangle mesh that the fixture builds, and the fixture also
 * collects render log lines so that refusals can be counted.
 */
#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include "platform/render/RenderLog.h"

namespace tg {
namespace {

class MeshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink captures this fixture, so TearDown has to remove it before lines is destroyed.
    SetRenderLogSink([this](const std::string& l) { lines.push_back(l); });
  }
  void TearDown() override { SetRenderLogSink(nullptr); }

  // One triangle in the XY plane seen from -Z (clockwise), one in the XZ plane.
  static Mesh TwoTriangles() {
    Mesh m("pair");
    // The triangles share no vertices, so each recalculated normal comes from one triangle alone.
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 2}, {1, 0, 2}, {0, -1, 3}});
    m.SetTriangles({0, 1, 2}, 0);
    m.SetTriangles({3, 4, 5}, 1);
    return m;
  }

  std::vector<std::string> lines;
};

TEST_F(MeshTest, BoundsCoverEveryVertexAndEmptyMeshesGiveTheZeroBox) {
  Mesh m = TwoTriangles();
  m.RecalculateBounds();
  EXPECT_EQ(m.GetBounds().min(), Vec3(0, -1, 0));
  EXPECT_EQ(m.GetBounds().max(), Vec3(1, 1, 3));
  Mesh empty;
  empty.RecalculateBounds();
  EXPECT_EQ(empty.GetBounds().center, Vec3(0));
  EXPECT_EQ(empty.GetBounds().extents, Vec3(0));
}

TEST_F(MeshTest, RecalculatedNormalsFaceTheClockwiseSide) {
  Mesh m = TwoTriangles();
  m.RecalculateNormals();
  ASSERT_EQ(m.Normals().size(), 6u);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(glm::distance(m.Normals()[i], Vec3(0, 0, -1)), 0, 1e-5f);
}

TEST_F(MeshTest, SubMeshesKeepTheirOwnIndexLists) {
  Mesh m = TwoTriangles();
  EXPECT_EQ(m.SubMeshCount(), 2);
  EXPECT_EQ(m.GetTriangles(1), (std::vector<uint32_t>{3, 4, 5}));
  // Reading a sub-mesh that does not exist gives an empty list.
  EXPECT_TRUE(m.GetTriangles(7).empty());
  EXPECT_EQ(m.AllTriangles().size(), 6u);
  // Growing to a far sub-mesh leaves empty lists between.
  EXPECT_TRUE(m.SetTriangles({0, 1, 2}, 4));
  EXPECT_EQ(m.SubMeshCount(), 5);
  EXPECT_TRUE(m.GetTriangles(3).empty());
}

TEST_F(MeshTest, BadIndexListsAreRefusedWithALogLine) {
  Mesh m = TwoTriangles();
  const uint64_t before = m.Version();
  // Index 9 is past the six vertices, two indices make no whole triangle, and -1 is no sub-mesh.
  // Each refusal logs one line and leaves both the version and the old list untouched.
  EXPECT_FALSE(m.SetTriangles({0, 1, 9}, 0));
  EXPECT_FALSE(m.SetTriangles({0, 1}, 0));
  EXPECT_FALSE(m.SetTriangles({0, 1, 2}, -1));
  EXPECT_EQ(m.Version(), before);
  EXPECT_EQ(lines.size(), 3u);
  EXPECT_EQ(m.GetTriangles(0), (std::vector<uint32_t>{0, 1, 2}));
}

TEST_F(MeshTest, ShrinkingTheVerticesIsCaughtBeforeDrawing) {
  Mesh m = TwoTriangles();
  EXPECT_TRUE(m.IndicesValid());
  // SetVertices keeps the index lists, so indices 1 to 5 now point past the single vertex.
  m.SetVertices({{0, 0, 0}});
  EXPECT_FALSE(m.IndicesValid());
}

TEST_F(MeshTest, ACopyIsANewObjectWithTheSameData) {
  Mesh m = TwoTriangles();
  Mesh copy(m);
  EXPECT_NE(copy.Id(), m.Id());
  EXPECT_EQ(copy.Vertices(), m.Vertices());
  EXPECT_EQ(copy.GetTriangles(1), m.GetTriangles(1));
}

}  // namespace
}  // namespace tg
