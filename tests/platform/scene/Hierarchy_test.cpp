// The entity tree: finding by path and name, components in children,
// parents, sibling order, and world placement through parents.
#include <gmock/gmock.h>

#include "SceneFixture.h"
#include "support/Near.h"

namespace tg::test {
namespace {

using ::testing::ElementsAre;
using testing_support::Near;

// Checks how entities in a scene's tree are found, ordered, moved and placed in the world. The
// fixture builds one branch under Stage, and tests add further roots or children where they need a
// special shape. The search tests compare paths or the labels of the probes found, in order, which
// shows how the tree is walked. The placement tests set local values on parents and children, read
// the world values back and compare them through Near, often in both directions.
std::vector<std::string> Labels(const std::vector<Probe*>& probes) {
  std::vector<std::string> out;
  for (Probe* p : probes) out.push_back(p->label);
  return out;
}

// The two entities at the end are initialised before the constructor body, which builds on them.
// The second is created under the first, so their order must stay.
class HierarchyTest : public SceneTest {
 protected:
  // Stage / LevelInstance / Level 1 / body / area, plus an inactive branch.
  HierarchyTest() {
    // Entities from CreateEntity carry no probe and those from Add do, so the fixture's probes are
    // area, cost and hidden.
    Entity& level = scene->CreateEntity("Level 1", &instance);
    Entity& body = scene->CreateEntity("body", &level);
    Add("area", &body);
    Add("cost", &level).GetEntity().CreateChild("text");
    Add("hidden", &level).GetEntity().SetActive(false);
  }
  Entity& stage = scene->CreateEntity("Stage");
  Entity& instance = scene->CreateEntity("LevelInstance", &stage);
};

TEST_F(HierarchyTest, FindByPathFromTheRootAndBelowANode) {
  struct Case {
    const char* path;
    const char* found;  // path of the entity found, or nullptr
  };
  // A path starts at a root, so "LevelInstance" alone finds nothing although such an entity exists
  // deeper down. A leading slash changes nothing, and an empty path finds nothing.
  const Case fromRoot[] = {
      {"Stage/LevelInstance", "Stage/LevelInstance"},
      {"/Stage/LevelInstance", "Stage/LevelInstance"},
      {"Stage", "Stage"},
      {"Stage/LevelInstance/Level 1/body/area", "Stage/LevelInstance/Level 1/body/area"},
      {"Stage/LevelInstance/Level 1/hidden", "Stage/LevelInstance/Level 1/hidden"},  // inactive is found
      {"LevelInstance", nullptr},
      {"Stage/Nothing", nullptr},
      {"", nullptr},
  };
  for (const Case& c : fromRoot) {
    Entity* e = scene->Find(c.path);
    if (c.found) {
      ASSERT_NE(e, nullptr) << c.path;
      EXPECT_EQ(e->Path(), c.found);
    } else {
      EXPECT_EQ(e, nullptr) << c.path;
    }
  }
  Entity& level = instance.Require("Level 1");
  // Below a node the path starts with a child and leaves out the node's own name.
  EXPECT_EQ(level.Find("body/area")->Name(), "area");
  EXPECT_EQ(level.Find("cost/text")->Name(), "text");
  EXPECT_EQ(level.Find("body/nothing"), nullptr);
  try {
    level.Require("pickups");
    FAIL();
  } catch (const Fault& f) {
    EXPECT_STREQ(f.what(), "\"Stage/LevelInstance/Level 1\" has no child \"pickups\"");
  }
}

TEST_F(HierarchyTest, ASameNamedSiblingIsNamedByItsRankAndFoundByIt) {
  Entity& slots = scene->CreateEntity("slots", &stage);
  Entity* slot[3];
  // Iterates by reference to the pointer, so the loop fills the array itself.
  for (Entity*& e : slot) e = &scene->CreateEntity("slot", &slots);
  scene->CreateEntity("lamp", slot[1]);
  Entity& literal = scene->CreateEntity("wave#3", &slots);  // a name that reads like a rank
  Entity& secondStage = scene->CreateEntity("Stage");
  struct Case {
    const char* name;
    Entity* entity;
    const char* path;
  };
  // Ranks count from 1 among siblings of the same name, and the first one is left out. A name that
  // itself ends like a rank gets its rank in any case: a bare "wave#3" could also mean the third
  // "wave".
  const Case cases[] = {
      {"the first keeps its plain name", slot[0], "Stage/slots/slot"},
      {"a later one carries its rank", slot[2], "Stage/slots/slot#3"},
      {"below a ranked one", slot[1]->Child(0), "Stage/slots/slot#2/lamp"},
      {"a name ending in a rank carries one", &literal, "Stage/slots/wave#3#1"},
      {"a top-level entity", &secondStage, "Stage#2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.entity->Path(), c.path);
    // The path an entity reports has to lead back to that same entity, also where names repeat.
    EXPECT_EQ(scene->Find(c.path), c.entity);
  }
  // A written rank of 1 is accepted, although Path leaves it out for such a name.
  EXPECT_EQ(scene->Find("Stage/slots/slot#1"), slot[0]);
  EXPECT_EQ(stage.Find("slots/slot#2/lamp"), slot[1]->Child(0));
  EXPECT_EQ(scene->Find("Stage/slots/slot#4"), nullptr);
  // There is no rank 0, and with three slots no rank 4 either; both give nullptr, not the nearest
  // one.
  EXPECT_EQ(scene->Find("Stage/slots/slot#0"), nullptr);
  EXPECT_EQ(scene->Find("Stage/slots/wave#3"), &literal) << "hand-written data names it plainly";
}

TEST_F(HierarchyTest, FindByNameIsDepthFirstAndActiveOnlyUnlessAsked) {
  EXPECT_EQ(scene->FindByName("area")->Path(), "Stage/LevelInstance/Level 1/body/area");
  EXPECT_EQ(scene->FindByName("hidden"), nullptr);
  EXPECT_NE(scene->FindByName("hidden", true), nullptr);
  EXPECT_EQ(scene->FindByName("nobody", true), nullptr);
  // Added as a root, so it lies higher in the tree but after Stage. That the deep one is still
  // found first shows that the search goes depth first and not level by level.
  Add("area");  // a second one later in the tree
  EXPECT_EQ(scene->FindByName("area")->Path(), "Stage/LevelInstance/Level 1/body/area");
}

TEST_F(HierarchyTest, ComponentsInChildrenComeSelfFirstThenDepthFirst) {
  Entity& level = instance.Require("Level 1");
  level.AddComponent<Probe>().label = "level";
  // Level 1 has its own probe now. Its child body comes before cost, so area, which is below body,
  // does too.
  EXPECT_THAT(Labels(stage.GetComponentsInChildren<Probe>()), ElementsAre("level", "area", "cost"));
  EXPECT_THAT(Labels(stage.GetComponentsInChildren<Probe>(true)), ElementsAre("level", "area", "cost", "hidden"));
  EXPECT_EQ(stage.GetComponentInChildren<Probe>()->label, "level");
  EXPECT_EQ(level.Require("body").GetComponentInChildren<Probe>()->label, "area");
  // Below an inactive entity only includeInactive finds anything.
  Entity& hidden = level.Require("hidden");
  // An inactive start entity hides even its own component.
  EXPECT_EQ(hidden.GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(hidden.GetComponentInChildren<Probe>(true)->label, "hidden");
  EXPECT_EQ(level.Require("body/area").GetComponentInParent<Probe>()->label, "area");
  // The search upwards starts at the entity itself; body has no probe, so the one on Level 1 is
  // found.
  EXPECT_EQ(level.Require("body").GetComponentInParent<Probe>()->label, "level");
  EXPECT_THAT(Labels(scene->FindComponents<Probe>()), ElementsAre("level", "area", "cost"));
  level.GetComponent<Probe>()->SetEnabled(false);
  EXPECT_THAT(Labels(scene->FindComponents<Probe>()), ElementsAre("area", "cost"));  // enabled ones only
}

TEST_F(HierarchyTest, SiblingIndexFollowsTheChildOrder) {
  Entity& slots = scene->CreateEntity("slots");
  for (const char* n : {"a", "b", "c", "d"}) slots.CreateChild(n);
  EXPECT_EQ(slots.Require("c").SiblingIndex(), 2);
  // The order goes from a b c d to d a b c; the next line then takes a to the end: d b c a.
  slots.Require("d").SetSiblingIndex(0);
  slots.Require("a").SetSiblingIndex(99);  // clamped to the last place
  std::vector<std::string> order;
  for (Entity* e : slots.Children()) order.push_back(e->Name() + std::to_string(e->SiblingIndex()));
  EXPECT_THAT(order, ElementsAre("d0", "b1", "c2", "a3"));
  EXPECT_EQ(&slots.RequireChild(1), &slots.Require("b"));
  // Four children have the indices 0 to 3, so 4 is a Fault here and is not clamped as
  // SetSiblingIndex does.
  EXPECT_THROW(slots.RequireChild(4), Fault);
  // Roots have sibling indices too.
  EXPECT_EQ(stage.SiblingIndex(), 0);
  EXPECT_EQ(slots.SiblingIndex(), 1);
  slots.SetSiblingIndex(0);
  EXPECT_EQ(scene->Root(0), &slots);
}

TEST_F(HierarchyTest, SetParentKeepsTheWorldPlacementOrTheLocalValues) {
  Entity& parent = scene->CreateEntity("parent");
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalEulerAngles({0, 90, 0});
  parent.SetLocalScale({2, 2, 2});
  Entity& a = scene->CreateEntity("a");
  a.SetLocalPosition({1, 2, 3});
  a.SetLocalEulerAngles({0, 45, 0});
  Entity& b = scene->CreateEntity("b");
  b.SetLocalPosition({1, 2, 3});

  // Without a second argument the world placement is kept, so the local values are worked out
  // anew: under a parent of scale 2 a world scale of 1 needs a local scale of 0.5.
  a.SetParent(&parent);
  EXPECT_TRUE(Near(a.Position(), {1, 2, 3}));
  EXPECT_TRUE(Near(a.EulerAngles(), {0, 45, 0}));
  EXPECT_TRUE(Near(a.LossyScale(), {1, 1, 1}));
  EXPECT_TRUE(Near(a.LocalScale(), {0.5f, 0.5f, 0.5f}));

  // false keeps the local values, so the entity jumps in the world, here from (1, 2, 3) to (16, 4,
  // -2).
  b.SetParent(&parent, false);
  EXPECT_TRUE(Near(b.LocalPosition(), {1, 2, 3}));
  EXPECT_TRUE(Near(b.Position(), {10 + 2 * 3, 4, -2 * 1}));  // turned 90 about Y: (x, z) -> (z, -x), then scaled

  // Detaching keeps the world placement as well, which brings the local scale back from 0.5 to 1.
  a.DetachToRoot();
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_TRUE(Near(a.Position(), {1, 2, 3}));
  EXPECT_TRUE(Near(a.LocalScale(), {1, 1, 1}));
  EXPECT_EQ(scene->Find("a"), &a);
}

TEST_F(HierarchyTest, SetParentRefusesCyclesAndFollowsActivity) {
  Entity& level = instance.Require("Level 1");
  stage.SetParent(&level);  // its own descendant
  EXPECT_EQ(stage.Parent(), nullptr);
  Probe& p = Add("mover");
  // Leaves only the hooks that the coming move causes.
  Journal().clear();
  EXPECT_TRUE(p.IsActiveAndEnabled());
  // The mover's own flags do not change; it is disabled because its new parent is inactive.
  p.GetEntity().SetParent(&level.Require("hidden"));
  EXPECT_FALSE(p.IsActiveAndEnabled());
  EXPECT_THAT(Who("disabled"), ElementsAre("mover"));
  p.GetEntity().DetachToRoot();
  EXPECT_TRUE(p.IsActiveAndEnabled());
}

TEST_F(HierarchyTest, WorldPlacementComposesThroughRotatedAndScaledParents) {
  struct Case {
    Vec3 parentPosition, parentEuler, parentScale;
    Vec3 childLocal;
    Vec3 world;
  };
  // Local points are scaled first, then turned, then shifted. In the fifth row (1, 0, 0) becomes
  // (2, 0, 0), a turn of 90 about Y makes it (0, 0, -2), and adding (1, 1, 1) gives (1, 1, -1).
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {1, 2, 3}},
      {{5, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {6, 0, 0}},
      {{0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, 1}, {1, 0, 0}},
      {{0, 0, 0}, {0, 0, 0}, {2, 3, 4}, {1, 1, 1}, {2, 3, 4}},
      {{1, 1, 1}, {0, 90, 0}, {2, 1, 1}, {1, 0, 0}, {1, 1, -1}},  // scaled along the parent's own x
      {{0, 0, 0}, {90, 0, 0}, {1, 1, 1}, {0, 0, 1}, {0, -1, 0}},
  };
  for (const Case& c : cases) {
    Entity& parent = scene->CreateEntity("parent");
    parent.SetLocalPosition(c.parentPosition);
    parent.SetLocalEulerAngles(c.parentEuler);
    parent.SetLocalScale(c.parentScale);
    Entity& child = scene->CreateEntity("child", &parent);
    child.SetLocalPosition(c.childLocal);
    // The same point is reached by four routes that must agree: the child's position,
    // TransformPoint, the matrix and, backwards, the inverse.
    EXPECT_TRUE(Near(child.Position(), c.world));
    EXPECT_TRUE(Near(parent.TransformPoint(c.childLocal), c.world));
    // The fourth component is 1 because this is a point; with 0 the parent's position would drop
    // out.
    EXPECT_TRUE(Near(Vec3(parent.LocalToWorld() * Vec4(c.childLocal, 1)), c.world));
    EXPECT_TRUE(Near(parent.InverseTransformPoint(c.world), c.childLocal));
    // Setting a world position has to solve for the local one through the parent's turn and scale,
    // which works here because no scale in the table is zero.
    child.SetPosition({7, 8, 9});
    EXPECT_TRUE(Near(child.Position(), {7, 8, 9}));
  }
}

TEST_F(HierarchyTest, AScaledParentTurnedAgainstItsChildStillPlacesItExactly) {
  // grandparent stretched along x, parent turned 90 about y: the child's
  // local x runs along the world z and is not stretched; its z is.
  Entity& grandparent = scene->CreateEntity("grandparent");
  grandparent.SetLocalScale({2, 1, 1});
  Entity& parent = scene->CreateEntity("parent", &grandparent);
  parent.SetLocalEulerAngles({0, 90, 0});
  Entity& child = scene->CreateEntity("child", &parent);
  child.SetLocalPosition({1, 0, 0});
  // The turn takes local x to world -z, which the grandparent does not stretch, so the length
  // stays 1.
  EXPECT_TRUE(Near(child.Position(), {0, 0, -1}));
  child.SetLocalPosition({0, 0, 1});
  // Local z runs along world x and is stretched by 2.
  EXPECT_TRUE(Near(child.Position(), {2, 0, 0}));
  EXPECT_TRUE(Near(child.LossyScale(), {1, 1, 2}));
  // A direction axis keeps length 1, while TransformVector on the next line includes the stretch
  // and gives 2.
  EXPECT_TRUE(Near(child.Forward(), {1, 0, 0}));
  EXPECT_TRUE(Near(child.TransformVector({0, 0, 1}), {2, 0, 0}));
  EXPECT_TRUE(Near(child.InverseTransformVector({2, 0, 0}), {0, 0, 1}));

  Entity& moved = scene->CreateEntity("moved");
  moved.SetLocalPosition({4, 5, 6});
  // The moved entity is not turned, so its own x lies along the stretched axis; its local scale
  // there has to make up for the factor 2 to keep a world scale of 1.
  moved.SetParent(&parent);
  EXPECT_TRUE(Near(moved.Position(), {4, 5, 6}));
  EXPECT_TRUE(Near(moved.LossyScale(), {1, 1, 1}));
}

TEST_F(HierarchyTest, AZeroScaleParentNeverGivesNaN) {
  Entity& parent = scene->CreateEntity("parent");
  parent.SetLocalScale({0, 0, 0});
  Entity& child = scene->CreateEntity("child", &parent);
  // No local position can reach this point, since the parent multiplies by zero. Dividing by that
  // scale would give infinity or NaN, and a NaN would carry on into further placements.
  child.SetPosition({1, 2, 3});
  Vec3 local = child.LocalPosition();
  EXPECT_FALSE(std::isnan(local.x) || std::isnan(local.y) || std::isnan(local.z));
  EXPECT_TRUE(Near(child.Position(), {0, 0, 0}));  // collapsed onto the parent
  // Becoming a root keeps the world placement, so the local scale is worked out again, this time
  // from a collapsed one.
  child.SetParent(nullptr);
  EXPECT_FALSE(std::isnan(child.LocalScale().x));
}

TEST_F(HierarchyTest, AxesAndLookAt) {
  Entity& e = scene->CreateEntity("e");
  // A turn of 90 about Y takes forward from +z to +x and right from +x to -z; up is the axis and
  // stays.
  e.SetEulerAngles({0, 90, 0});
  EXPECT_TRUE(Near(e.Forward(), {1, 0, 0}));
  EXPECT_TRUE(Near(e.Right(), {0, 0, -1}));
  EXPECT_TRUE(Near(e.Up(), {0, 1, 0}));
  e.SetPosition({1, 1, 1});
  // The target differs from the position only in z, by 4, so forward becomes +z whatever the turn
  // was before.
  e.LookAt({1, 1, 5});
  EXPECT_TRUE(Near(e.Forward(), {0, 0, 1}));
  // The direction to the target has length zero and cannot be normalised, so the earlier turn has
  // to remain.
  e.LookAt({1, 1, 1});  // onto itself: unchanged
  EXPECT_TRUE(Near(e.Forward(), {0, 0, 1}));
  // The entity is now unturned in the world, so local and world directions coincide.
  EXPECT_TRUE(Near(e.TransformDirection(kForward), {0, 0, 1}));
  EXPECT_TRUE(Near(e.InverseTransformDirection({0, 0, 1}), kForward));
}

}  // namespace
}  // namespace tg::test
