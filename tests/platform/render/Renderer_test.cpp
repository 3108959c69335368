/*
 * Tests the renderer components on entities of a headless scene: world bounds, the materials and
 * meshes they share or copy, and the draw items they produce. Tests call CollectDraws directly and
 * inspect the list, so no frame has to run. The fixture holds one material that its boxes share,
 * which lets a test tell a renderer's own copy from the common one.
 */
#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "platform/physics/ColliderShapeSource.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteSet.h"
#include "platform/render/WorldLabel.h"
#include "support/Near.h"

namespace tg {
namespace {

using testing_support::Near;

// Inheriting the scene gives each test its own engine and scene, with their members in direct
// reach.
class RendererTest : public ::testing::Test, protected test::RenderTestScene {
 protected:
  MeshRenderer& AddBox(const std::string& name) {
    Entity& e = scene->CreateEntity(name);
    // The filter points at the process-wide box mesh, so tests must not write to it through this
    // pointer.
    e.AddComponent<MeshFilter>().sharedMesh = MeshPrimitives::Shared(PrimitiveType::Box);
    MeshRenderer& r = e.AddComponent<MeshRenderer>();
    r.sharedMaterials = {shared};
    return r;
  }
  std::shared_ptr<Material> shared = std::make_shared<Material>("slot");
};

TEST_F(RendererTest, MeshBoundsFollowTheEntityIntoWorldSpace) {
  MeshRenderer& r = AddBox("crate");
  Entity& e = r.GetEntity();
  e.SetPosition({1, 2, 3});
  e.SetLocalScale({2, 1, 4});
  Bounds b = r.WorldBounds();
  EXPECT_TRUE(Near(b.center, {1, 2, 3}));
  // The unit box has half sizes of 0.5, so the scale (2, 1, 4) gives (1, 0.5, 2).
  EXPECT_TRUE(Near(b.extents, {1, 0.5f, 2}));
  // Turned by 90 degrees about y, the long side lies along x.
  e.SetRotation(FromEuler({0, 90, 0}));
  EXPECT_TRUE(Near(r.WorldBounds().extents, {2, 0.5f, 1}));
  // Turned by 45 degrees, the box around it grows.
  e.SetLocalScale({1, 1, 1});
  e.SetRotation(FromEuler({0, 45, 0}));
  // Each of the two turned axes adds 0.5 times the cosine of 45 degrees: 0.354 + 0.354 = 0.707,
  // the root of 0.5.
  EXPECT_NEAR(r.WorldBounds().extents.x, std::sqrt(0.5f), 1e-4f);
}

TEST_F(RendererTest, ARendererWithoutAMeshHasAnEmptyBoxAtItsPosition) {
  Entity& e = scene->CreateEntity("empty");
  e.SetPosition({4, 0, 0});
  // The entity has no MeshFilter either, so the renderer has to cope with finding no mesh source
  // at all.
  MeshRenderer& r = e.AddComponent<MeshRenderer>();
  EXPECT_TRUE(Near(r.WorldBounds().center, {4, 0, 0}));
  EXPECT_TRUE(Near(r.WorldBounds().extents, {0, 0, 0}));
  std::vector<DrawItem> draws;
  r.CollectDraws(draws);
  EXPECT_TRUE(draws.empty());
}

TEST_F(RendererTest, OwnMaterialCopiesLeaveTheSharedMaterialAlone) {
  MeshRenderer& a = AddBox("a");
  MeshRenderer& b = AddBox("b");
  // The first call to material() copies the shared material and puts the copy into the first slot.
  // Later calls return that copy, which is why sharedMaterial() of this renderer no longer gives
  // the common one.
  a.material()->SetColor(Color(1, 0, 0, 1));
  EXPECT_EQ(shared->color(), Color(1));
  EXPECT_EQ(a.material()->color(), Color(1, 0, 0, 1));
  EXPECT_EQ(a.material(), a.material());  // made once
  EXPECT_NE(a.sharedMaterial(), shared);
  EXPECT_EQ(b.sharedMaterial(), shared);
  // Writing the shared material changes every renderer that still shares it.
  b.sharedMaterial()->SetColor(Color(0, 1, 0, 1));
  EXPECT_EQ(shared->color(), Color(0, 1, 0, 1));
  // Putting a material in the first slot replaces the copy.
  auto death = std::make_shared<Material>("death");
  a.SetMaterial(death);
  EXPECT_EQ(a.sharedMaterial(), death);
}

TEST_F(RendererTest, AClonedRendererMakesItsOwnCopiesSeparately) {
  MeshRenderer& a = AddBox("slot");
  a.material()->SetColor(Color(0, 0, 1, 1));
  // Cloned after the original already has its own copy. The clone must make another one on its
  // first material() call; if it took the original's copy for its own, the yellow below would show
  // on both.
  Entity& copy = scene->Clone(a.GetEntity());
  MeshRenderer* b = copy.GetComponent<MeshRenderer>();
  ASSERT_TRUE(b);
  b->material()->SetColor(Color(1, 1, 0, 1));
  EXPECT_EQ(a.material()->color(), Color(0, 0, 1, 1));
  EXPECT_EQ(b->material()->color(), Color(1, 1, 0, 1));
}

TEST_F(RendererTest, EachSubMeshDrawsWithItsOwnMaterial) {
  auto mesh = std::make_shared<Mesh>("two parts");
  mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  mesh->SetTriangles({0, 1, 2}, 0);
  mesh->SetTriangles({2, 1, 0}, 1);
  mesh->SetTriangles({0, 2, 1}, 2);
  Entity& e = scene->CreateEntity("split");
  e.AddComponent<MeshFilter>().SetMesh(mesh);
  MeshRenderer& r = e.AddComponent<MeshRenderer>();
  auto second = std::make_shared<Material>("second");
  // Two materials for three sub-meshes: slots pair with sub-meshes by index, and a sub-mesh
  // without a slot is not drawn.
  r.sharedMaterials = {shared, second};
  std::vector<DrawItem> draws;
  r.CollectDraws(draws);
  ASSERT_EQ(draws.size(), 2u);  // the third sub-mesh has no material
  EXPECT_EQ(draws[1].subMesh, 1);
  EXPECT_EQ(draws[1].material, second.get());
}

TEST_F(RendererTest, MeshFilterGivesItsOwnCopyOnce) {
  MeshRenderer& r = AddBox("box");
  MeshFilter* f = r.GetEntity().GetComponent<MeshFilter>();
  // Like material(), the first mesh() call replaces the shared mesh with a copy that this filter
  // keeps.
  Mesh* own = f->mesh();
  EXPECT_NE(own, MeshPrimitives::Shared(PrimitiveType::Box).get());
  EXPECT_EQ(f->mesh(), own);
  own->SetVertices({{0, 0, 0}});
  // Six faces with four corners each; corners are not shared between faces because their normals
  // differ.
  EXPECT_EQ(MeshPrimitives::Shared(PrimitiveType::Box)->VertexCount(), 24u);
}

TEST_F(RendererTest, CollidersAskTheRenderersForTheirShape) {
  MeshRenderer& r = AddBox("crate");
  r.GetEntity().SetLocalScale({3, 3, 3});  // answers stay in the entity's own space
  ColliderShapeSource& shapes = engine.Service<ColliderShapeSource>();
  Bounds b;
  ASSERT_TRUE(shapes.rendererBounds(r.GetEntity(), b));
  // Half sizes of 0.5 and not 1.5, so the entity's scale is left out.
  EXPECT_TRUE(Near(b.extents, {0.5f, 0.5f, 0.5f}));
  std::vector<Vec3> vertices;
  ASSERT_TRUE(shapes.meshVertices(r.GetEntity(), vertices));
  EXPECT_EQ(vertices.size(), 24u);
  Entity& bare = scene->CreateEntity("bare");
  // Without a renderer or mesh the answer is false, which the caller must check before using the
  // output.
  EXPECT_FALSE(shapes.rendererBounds(bare, b));
  EXPECT_FALSE(shapes.meshVertices(bare, vertices));
}

TEST_F(RendererTest, SpriteBoundsComeFromPixelsPerUnitAndPivot) {
  auto texture = std::make_shared<Texture>(200, 400, "tall");
  auto sprite = std::make_shared<Sprite>(texture, "tall");
  sprite->pivot = {0.5f, 0};
  Entity& e = scene->CreateEntity("billboard");
  SpriteRenderer& r = e.AddComponent<SpriteRenderer>();
  r.sprite = sprite;
  // 200 by 400 pixels become 2 by 4 units, so an unset pixelsPerUnit means 100.
  EXPECT_EQ(r.LocalBounds().size(), Vec3(2, 4, 0));
  // The pivot at the bottom middle sits on the entity, so the box spans y from 0 to 4 with its
  // centre at 2. Moving the entity up by 1 puts that centre at 3.
  EXPECT_TRUE(Near(r.LocalBounds().center, {0, 2, 0}));
  e.SetPosition({0, 1, 5});
  EXPECT_TRUE(Near(r.WorldBounds().center, {0, 3, 5}));
  std::vector<DrawItem> draws;
  r.color = Color(1, 0, 0, 0.5f);
  r.CollectDraws(draws);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].texture, texture.get());
  EXPECT_EQ(draws[0].tint, Color(1, 0, 0, 0.5f));
}

TEST_F(RendererTest, WorldLabelsLayOutRichTextAroundTheEntity) {
  Entity& e = scene->CreateEntity("+5");
  WorldLabel& label = e.AddComponent<WorldLabel>();
  label.text = "+5";
  label.fontSize = 10;  // an em of one unit
  Bounds b = label.LocalBounds();
  EXPECT_NEAR(b.center.x, 0, 0.05f);
  EXPECT_GT(b.size().x, 0.5f);
  EXPECT_LT(b.size().y, 1.2f);
  // The version is read after the first layout, so any rebuild by the second GlyphMesh() call
  // would change it.
  const uint64_t version = label.GlyphMesh()->Version();
  EXPECT_EQ(label.GlyphMesh()->Version(), version);  // unchanged text: no rebuild

  // Colour tags colour their glyphs; bold glyphs come from the bold atlas;
  // inline sprites draw their own texture.
  auto coinTexture = std::make_shared<Texture>(64, 64, "coin");
  auto set = std::make_shared<SpriteSet>();
  set->sprites["coin"] = std::make_shared<Sprite>(coinTexture, "coin");
  label.spriteSet = set;
  label.text = "<color=#FF0000>+1</color><b>0</b><sprite name=coin><sprite name=gem>";
  std::vector<DrawItem> draws;
  label.CollectDraws(draws);
  // One draw each for the regular atlas, the bold atlas and the coin texture. The name "gem" is
  // not in the set and adds no draw.
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[2].texture, coinTexture.get());
  const Mesh* m = label.GlyphMesh();
  EXPECT_EQ(m->Colors().front(), Color(1, 0, 0, 1));
  // The red ends with its closing tag, so the last vertices are back to the white of the label.
  EXPECT_EQ(m->Colors().back(), Color(1));
}

}  // namespace
}  // namespace tg
