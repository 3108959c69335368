// Shattering a mesh: the halves of a cut and their caps, a plane that misses
// (one empty half that still becomes an entity), the pieces of one and two
// passes with their settings, sub-mesh numbering, the box a part grows, and
// pieces that fall without a push; a prop without its mesh or renderer is a
// fault of the data.
#include <gtest/gtest.h>

#include "../presentation/PresentationWorld.h"
#include "combat/MeshDestroy.h"
#include "combat/PartMesh.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"

namespace tg::presentation_testing {
namespace {

// Shatters one box prop at a time and inspects the results. The cut tests copy the prop's mesh
// into a PartMesh and call GenerateMesh directly, so they can look at plain vertex and index
// arrays. The pass tests call DestroyMesh and then search the scene's roots for entities with the
// prop's name. Pieces and prop share that name, so only the destroying flag tells them apart, and
// a test that shatters twice has to clear the old pieces first.
constexpr Vec3 kAt{1, 4, 10};

class MeshDestroyTest : public ::testing::Test {
 protected:
  // A unit box "crate" with its own material, authored by `author`.
  template <class F>
  MeshDestroy& Crate(F author) {
    Entity& e = world.MakeVisible("crate", kAt);
    e.GetComponent<MeshRenderer>()->sharedMaterials = {material};
    MeshDestroy& shatter = e.AddComponent<MeshDestroy>();
    // The settings are written while activation is still to come, so whatever runs on activation
    // or in the first frame already sees them.
    author(shatter);
    e.SetActive(true);
    world.Frames(1);
    return shatter;
  }
  MeshDestroy& Crate() {
    return Crate([](MeshDestroy&) {});
  }
  PartMesh Whole(MeshDestroy& shatter) const {
    return PartMesh::FromMesh(*shatter.GetEntity().GetComponent<MeshFilter>()->mesh());
  }
  // Before a shatter this also returns the crate itself; it drops out once DestroyMesh has marked
  // it as destroying.
  std::vector<Entity*> Pieces() const {
    std::vector<Entity*> out;
    for (Entity* e : world.scene->Roots())
      if (e->Name() == "crate" && !e->IsDestroying()) out.push_back(e);
    return out;
  }
  static size_t TriangleCount(const PartMesh& part) {
    size_t n = 0;
    for (const std::vector<int>& t : part.Triangles) n += t.size() / 3;
    return n;
  }

  PresentationWorld world;
  std::shared_ptr<Material> material = std::make_shared<Material>("wood");
};

TEST_F(MeshDestroyTest, ACutKeepsEachSideAndCapsItFacingOutOfThePiece) {
  MeshDestroy& shatter = Crate();
  const PartMesh whole = Whole(shatter);
  // The normal points up through the origin, so the left half is the part with y >= 0 and the
  // other half the part below.
  const Plane plane(Vec3(0, 1, 0), Vec3(0));
  struct Side {
    bool left;
    Vec3 capNormal;  // out of the piece, through the cut
  };
  for (Side side : {Side{true, Vec3(0, -1, 0)}, Side{false, Vec3(0, 1, 0)}}) {
    SCOPED_TRACE(side.left);
    const PartMesh half = shatter.GenerateMesh(whole, plane, side.left);
    ASSERT_EQ(half.Vertices.size(), half.Normals.size());
    ASSERT_EQ(half.Vertices.size(), half.UV.size());
    // Flipping the sign of y for the lower half lets one bound serve both; the tolerance covers
    // points interpolated onto the plane.
    for (Vec3 v : half.Vertices) EXPECT_GE(side.left ? v.y : -v.y, -1e-5f);
    int caps = 0;
    const std::vector<int>& t = half.Triangles.at(0);
    for (size_t i = 0; i < t.size(); i += 3) {
      const Vec3 a = half.Vertices[t[i]], b = half.Vertices[t[i + 1]], c = half.Vertices[t[i + 2]];
      // A cap triangle has the cap's normal and all three corners on y = 0. Side faces that end at
      // the cut fail the normal test, and the box's own top and bottom fail the height test.
      if (half.Normals[t[i]] != side.capNormal || std::abs(a.y) + std::abs(b.y) + std::abs(c.y) > 1e-5f) continue;
      ++caps;
      // The winding must agree with the normal. For the lower half, corners (0,0,0), (0,0,1),
      // (1,0,0) give the cross product (0,1,0), which points up out of the piece. Zero is allowed
      // because a cap triangle may have no area.
      EXPECT_GE(glm::dot(glm::cross(b - a, c - a), side.capNormal), 0);
    }
    // Without this the loop would also pass on a half that was left open.
    EXPECT_GT(caps, 0);
  }
}

TEST_F(MeshDestroyTest, APlaneThatMissesLeavesOneHalfEmpty) {
  MeshDestroy& shatter = Crate();
  const PartMesh whole = Whole(shatter);
  // The plane lies at y = 5, above the whole box, so the left side gets nothing and the other side
  // everything.
  const Plane above(Vec3(0, 1, 0), Vec3(0, 5, 0));
  const PartMesh empty = shatter.GenerateMesh(whole, above, true);
  const PartMesh full = shatter.GenerateMesh(whole, above, false);
  EXPECT_TRUE(empty.Vertices.empty());
  EXPECT_TRUE(empty.Triangles.empty());
  EXPECT_EQ(TriangleCount(full), TriangleCount(whole));
  // Each triangle brings its own three vertices, even where the source mesh shared them: 12
  // triangles give 36 vertices.
  EXPECT_EQ(full.Vertices.size(), 3 * TriangleCount(whole));

  // MakeEntity stores the new entity in the part, so it works on a copy of the const half.
  PartMesh piece = empty;
  piece.MakeEntity(shatter);
  ASSERT_TRUE(piece.Entity);
  EXPECT_EQ(piece.Entity->GetComponent<MeshFilter>()->mesh()->VertexCount(), 0u);
  EXPECT_EQ(piece.Entity->Name(), "crate");
  EXPECT_TRUE(Near(piece.Entity->Position(), kAt, 1e-3f));
}

TEST_F(MeshDestroyTest, EachPassDoublesThePiecesAndEveryPieceCanShatterAgain) {
  struct Case {
    int cascades;
    size_t pieces;
  };
  // Each pass cuts every piece in two, so n passes give 2^n pieces.
  for (Case c : {Case{1, 2}, Case{2, 4}}) {
    SCOPED_TRACE(c.cascades);
    MeshDestroy& shatter = Crate([&](MeshDestroy& s) {
      s.CutCascades = c.cascades;
      s.ExplodeForce = 3;
    });
    Entity& original = shatter.GetEntity();
    // The scale changes after the start, so the pieces must take it from the entity at the moment
    // of shattering.
    original.SetLocalScale(Vec3(2, 1, 1));
    shatter.DestroyMesh();
    EXPECT_TRUE(original.IsDestroying());
    const std::vector<Entity*> pieces = Pieces();
    ASSERT_EQ(pieces.size(), c.pieces);
    for (Entity* piece : pieces) {
      MeshDestroy* again = piece->GetComponent<MeshDestroy>();
      ASSERT_NE(again, nullptr);
      EXPECT_EQ(again->CutCascades, c.cascades);
      EXPECT_EQ(again->ExplodeForce, 3);
      EXPECT_TRUE(Near(piece->LocalScale(), Vec3(2, 1, 1), 1e-3f));
      // The shattered entity's own copy of its material, shared by its pieces.
      EXPECT_EQ(piece->GetComponent<MeshRenderer>()->sharedMaterials.at(0)->name, "wood (Instance)");
      EXPECT_EQ(piece->GetComponent<MeshCollider>()->vertices, piece->GetComponent<MeshFilter>()->mesh()->Vertices());
      EXPECT_NE(piece->GetComponent<Rigidbody>(), nullptr);
    }
    world.Frames(1);
    // Pieces are found by name, so leftovers would count in the next case: 2 from the first plus 4
    // from the second would give 6.
    for (Entity* piece : pieces) world.scene->Destroy(*piece);
    world.Frames(1);
  }
}

// The default settings make one pass and give no push, so gravity alone moves the two pieces.
TEST_F(MeshDestroyTest, WithoutAPushThePiecesFall) {
  Crate().DestroyMesh();
  const std::vector<Entity*> pieces = Pieces();
  ASSERT_EQ(pieces.size(), 2u);
  world.Run(0.5f);
  for (Entity* piece : pieces) {
    EXPECT_LT(piece->Position().y, kAt.y - 0.5f);
    const Vec3 v = piece->GetComponent<Rigidbody>()->Velocity();
    EXPECT_LT(v.y, 0);
  }
}

TEST_F(MeshDestroyTest, AMissingMeshOrRendererIsAFaultOfTheData) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*author)(Entity&);
    const char* reason;
  };
  const Case cases[] = {
      {"no mesh filter", [](Entity&) {}, "no mesh filter to shatter"},
      {"a filter without a mesh",
       [](Entity& e) {
         e.AddComponent<MeshFilter>();
         e.AddComponent<MeshRenderer>();
       },
       "the mesh filter has no mesh to shatter"},
      {"no renderer",
       [](Entity& e) { e.AddComponent<MeshFilter>().sharedMesh = MeshPrimitives::Shared(PrimitiveType::Box); },
       "no mesh renderer to give the pieces their materials"},
  };
  // The first case lacks a renderer as well, yet the reason names the filter, so the filter is
  // checked before the renderer.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Entity& prop = world.Make(c.name, kAt);
    c.author(prop);
    prop.AddComponent<MeshDestroy>();
    prop.SetActive(true);
    world.Frames(1);
    // Sent as a message, the fault ends up in the log with the component, the entity and the
    // message name, which the next line matches.
    prop.SendMessage("DestroyMesh", {}, true);
    EXPECT_TRUE(world.Logged(std::string("MeshDestroy on \"") + c.name + "\" during DestroyMesh: " + c.reason));
    world.Frames(1);
    EXPECT_FALSE(prop.IsDestroying());
    // New roots are appended, so a prop that is still last shows that nothing was created before
    // the fault.
    EXPECT_EQ(world.scene->Roots().back(), &prop) << "no pieces";
  }
}

TEST_F(MeshDestroyTest, HalvesKeepTheSubMeshNumbering) {
  MeshDestroy& shatter = Crate();
  PartMesh two;
  // Sub-mesh 0 below the plane, sub-mesh 1 above it.
  two.Vertices = {Vec3(0, -1, 0), Vec3(1, -1, 0), Vec3(0, -1, 1), Vec3(0, 1, 0), Vec3(1, 1, 0), Vec3(0, 1, 1)};
  two.Normals.assign(6, Vec3(0, 1, 0));
  two.UV.assign(6, Vec2(0));
  two.Triangles = {{0, 1, 2}, {3, 4, 5}};
  const Plane plane(Vec3(0, 1, 0), Vec3(0));
  const PartMesh upper = shatter.GenerateMesh(two, plane, true);
  // The triangle keeps its index 1, so an empty list 0 must stand before it; otherwise it would be
  // drawn with the wrong sub-mesh's material. The lower half needs no list beyond index 0.
  ASSERT_EQ(upper.Triangles.size(), 2u);
  EXPECT_TRUE(upper.Triangles[0].empty());
  EXPECT_EQ(upper.Triangles[1].size(), 3u);
  const PartMesh lower = shatter.GenerateMesh(two, plane, false);
  ASSERT_EQ(lower.Triangles.size(), 1u);
  EXPECT_EQ(lower.Triangles[0].size(), 3u);
}

TEST(PartMesh, TrianglesGrowTheBoxFromTheOriginAndTheSubMeshLists) {
  PartMesh part;
  part.AddTriangle(2, Vec3(2, 2, 2), Vec3(3, 2, 2), Vec3(2, 3, 2), Vec3(0, 0, 1), Vec3(0, 0, 1), Vec3(0, 0, 1),
                   Vec2(0), Vec2(1, 0), Vec2(0, 1));
  // The box starts as a point at the origin and only grows, so its minimum stays at 0 although no
  // corner is below 2.
  EXPECT_TRUE(Near(part.Bounds.min(), Vec3(0), 1e-3f));
  EXPECT_TRUE(Near(part.Bounds.max(), Vec3(3, 3, 2), 1e-3f));
  // Adding to sub-mesh 2 creates the lists 0 and 1 as well, both empty.
  ASSERT_EQ(part._Triangles.size(), 3u);
  EXPECT_TRUE(part._Triangles[0].empty());
  EXPECT_EQ(part._Triangles[2], (std::vector<int>{0, 1, 2}));
  // Triangles collect in working lists first; the public arrays stay empty until FillArrays copies
  // them over.
  EXPECT_TRUE(part.Vertices.empty());
  part.FillArrays();
  EXPECT_EQ(part.Vertices.size(), 3u);
  EXPECT_EQ(part.Triangles, part._Triangles);
  EXPECT_EQ(part.UV[2], Vec2(0, 1));
}

}  // namespace
}  // namespace tg::presentation_testing
