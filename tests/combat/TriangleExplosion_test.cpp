// Splitting a mesh into its triangles: one entity per triangle, a frame
// after the start, named again from "Triangle 0" in every sub-mesh, on the
// "Particle" layer with its sub-mesh's material and both faces; the split
// entity hidden, its collider off, gone a second later only when asked; the
// triangles gone after 5 to 10 s; missing layer and materials are faults.
#include <gtest/gtest.h>

#include "../presentation/PresentationWorld.h"
#include "combat/TriangleExplosion.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"

namespace tg::presentation_testing {
namespace {

constexpr int kParticleLayer = 12;

class TriangleExplosionTest : public ::testing::Test {
 protected:
  TriangleExplosionTest() { world.engine.layerNames[kParticleLayer] = "Particle"; }

  // A mesh of two triangles in sub-mesh 0 and three in sub-mesh 1, with
  // `materials` materials.
  TriangleExplosion& Prop(size_t materials) {
    auto mesh = std::make_shared<Mesh>("prop");
    std::vector<Vec3> vertices;
    for (int i = 0; i < 15; ++i) vertices.push_back(Vec3(static_cast<float>(i % 3), static_cast<float>(i / 3), 0));
    mesh->SetVertices(vertices);
    mesh->SetNormals(std::vector<Vec3>(15, Vec3(0, 0, -1)));
    mesh->SetTriangles({0, 1, 2, 3, 4, 5}, 0);
    mesh->SetTriangles({6, 7, 8, 9, 10, 11, 12, 13, 14}, 1);
    Entity& e = world.Make("prop", Vec3(0, 2, 10));
    e.AddComponent<MeshFilter>().SetMesh(mesh);
    std::vector<std::shared_ptr<Material>> list;
    for (size_t i = 0; i < materials; ++i)
      list.push_back(std::make_shared<Material>(std::string("m").append(std::to_string(i))));
    e.AddComponent<MeshRenderer>().sharedMaterials = list;
    e.AddComponent<BoxCollider>();
    TriangleExplosion& split = e.AddComponent<TriangleExplosion>();
    e.SetActive(true);
    world.Frames(1);
    return split;
  }
  std::vector<Entity*> Triangles() const {
    std::vector<Entity*> out;
    for (Entity* e : world.scene->Roots())
      if (e->Name().rfind("Triangle ", 0) == 0 && !e->IsDestroying()) out.push_back(e);
    return out;
  }

  PresentationWorld world;
};

TEST_F(TriangleExplosionTest, EveryTriangleBecomesAnEntityOfItsSubMesh) {
  TriangleExplosion& split = Prop(2);
  Entity& prop = split.GetEntity();
  split.StartRoutine(split.SplitMesh(true));
  EXPECT_TRUE(Triangles().empty());
  world.Frames(1);

  const std::vector<Entity*> triangles = Triangles();
  ASSERT_EQ(triangles.size(), 5u);
  const char* names[] = {"Triangle 0", "Triangle 1", "Triangle 0", "Triangle 1", "Triangle 2"};
  const char* materials[] = {"m0", "m0", "m1", "m1", "m1"};
  for (size_t i = 0; i < triangles.size(); ++i) {
    SCOPED_TRACE(i);
    Entity& t = *triangles[i];
    EXPECT_EQ(t.Name(), names[i]);
    EXPECT_EQ(t.Layer(), kParticleLayer);
    EXPECT_EQ(t.GetComponent<MeshRenderer>()->sharedMaterials.at(0)->name.rfind(materials[i], 0), 0u);
    const Mesh& mesh = *t.GetComponent<MeshFilter>()->mesh();
    EXPECT_EQ(mesh.VertexCount(), 3u);
    EXPECT_EQ(mesh.GetTriangles(0), (std::vector<uint32_t>{0, 1, 2, 2, 1, 0}));
    EXPECT_EQ(mesh.Vertices()[0], Vec3(0, static_cast<float>(i), 0));
    EXPECT_NE(t.GetComponent<BoxCollider>(), nullptr);
    EXPECT_NE(t.GetComponent<Rigidbody>(), nullptr);
  }
  EXPECT_FALSE(prop.GetComponent<MeshRenderer>()->Enabled());
  EXPECT_FALSE(prop.GetComponent<BoxCollider>()->Enabled());

  world.Run(0.9f);
  EXPECT_FALSE(prop.IsDestroying());
  world.Run(0.2f);
  EXPECT_EQ(world.scene->FindByName("prop", true), nullptr);
  world.Run(3.7f);  // 4.8 s after the split: every triangle still flies
  EXPECT_EQ(Triangles().size(), 5u);
  world.Run(5.5f);
  EXPECT_TRUE(Triangles().empty());
}

TEST_F(TriangleExplosionTest, WithoutDestroyTheEntityStaysHidden) {
  TriangleExplosion& split = Prop(2);
  split.StartRoutine(split.SplitMesh(false));
  world.Run(2);
  EXPECT_FALSE(split.GetEntity().IsDestroying());
  EXPECT_FALSE(split.GetEntity().GetComponent<MeshRenderer>()->Enabled());
}

TEST_F(TriangleExplosionTest, AMissingLayerOrMaterialIsAFaultOfTheData) {
  {
    TriangleExplosion& split = Prop(1);
    split.StartRoutine(split.SplitMesh(true));
    world.Frames(1);
    EXPECT_TRUE(world.Logged("sub-mesh 1 has no material to split with"));
    // The first sub-mesh had its material.
    EXPECT_EQ(Triangles().size(), 2u);
  }
  world.engine.layerNames[kParticleLayer].clear();
  TriangleExplosion& split = Prop(2);
  split.StartRoutine(split.SplitMesh(true));
  world.Frames(1);
  EXPECT_TRUE(world.Logged("no physics layer named \"Particle\""));
  EXPECT_EQ(Triangles().size(), 2u);
}

}  // namespace
}  // namespace tg::presentation_testing
