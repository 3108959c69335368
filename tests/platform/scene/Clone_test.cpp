// Cloning templates and scene entities.
#include <gmock/gmock.h>

#include "SceneFixture.h"
#include "support/Near.h"

namespace tg::test {
namespace {

using ::testing::ElementsAre;
using testing_support::Near;

// Copies entity trees with Scene::Clone and checks names, flags, placement, field values and
// references of the copy against the source. The fixture builds a small template outside the scene
// before each test, with references that point both into the tree and out of it. Tests clone it,
// run frames where a hook has to fire, and read the fired hooks back through Who, which goes by a
// probe's label. The last test makes a larger tree of its own.
class CloneTest : public SceneTest {
 protected:
  // enemy (tag "Enemy", layer 10, at (1,2,3), turned 90 degrees, scale 2)
  //   body (inactive)
  //     area   probe "area" pointing at body and at the root's probe
  //   gun    probe "gun" pointing at an entity outside the template
  CloneTest() {
    // Made directly and not through the scene, so a later scene->Find("enemy") can only meet a
    // clone, although the template has the same name.
    tmpl = std::make_unique<Entity>("enemy");
    tmpl->SetTag("Enemy");
    tmpl->SetLayer(10);
    tmpl->SetLocalPosition({1, 2, 3});
    tmpl->SetLocalEulerAngles({0, 90, 0});
    tmpl->SetLocalScale(Vec3(2));
    Probe& root = tmpl->AddComponent<Probe>();
    root.label = "enemy";
    root.value = 7;
    Entity& body = tmpl->CreateChild("body");
    // The area below stays active by its own flag but is inactive through this parent, so a
    // clone's area probe gets no "created".
    body.SetActive(false);
    Entity& area = body.CreateChild("area");
    Probe& areaProbe = area.AddComponent<Probe>();
    areaProbe.label = "area";
    // One reference to an ancestor entity and one to a component at the root: the remap has to
    // cover both kinds.
    areaProbe.target = &body;
    areaProbe.peer = &root;
    Entity& gun = tmpl->CreateChild("gun");
    gun.SetLocalPosition({0, 1, 0});
    Probe& gunProbe = gun.AddComponent<Probe>();
    gunProbe.label = "gun";
    gunProbe.target = &outside;
    gunProbe.peer = &outsideProbe;
  }

  std::unique_ptr<Entity> tmpl;
  // Members are initialised before the constructor body runs, in the order declared: the gun probe
  // can therefore point at these two, and outside must follow outsideProbe.
  Probe& outsideProbe = Add("outside");
  Entity& outside = outsideProbe.GetEntity();
};

TEST_F(CloneTest, KeepsNamesFlagsPlacementAndFieldValues) {
  Entity& c = scene->Clone(*tmpl);
  EXPECT_EQ(c.Name(), "enemy");
  EXPECT_EQ(c.Tag(), "Enemy");
  EXPECT_EQ(c.Layer(), 10);
  EXPECT_TRUE(Near(c.Position(), {1, 2, 3}));  // at the root, local placement is world placement
  EXPECT_TRUE(Near(c.LocalEulerAngles(), {0, 90, 0}));
  EXPECT_TRUE(Near(c.LocalScale(), Vec3(2)));
  EXPECT_EQ(c.RequireComponent<Probe>().value, 7);
  EXPECT_FALSE(c.Require("body").ActiveSelf());
  EXPECT_TRUE(c.Require("gun").ActiveSelf());
  EXPECT_TRUE(Near(c.Require("gun").LocalPosition(), {0, 1, 0}));
  EXPECT_EQ(c.Require("body/area").GetComponent<Probe>()->label, "area");
  EXPECT_NE(&c, tmpl.get());
}

TEST_F(CloneTest, ReferencesInsideTheCloneAreRemappedAndOutsideOnesKept) {
  Entity& c = scene->Clone(*tmpl);
  Probe& area = *c.Require("body/area").GetComponent<Probe>();
  Probe& gun = *c.Require("gun").GetComponent<Probe>();
  EXPECT_EQ(area.target.Get(), &c.Require("body"));
  EXPECT_EQ(area.peer.Get(), c.GetComponent<Probe>());
  EXPECT_EQ(gun.target.Get(), &outside);
  EXPECT_EQ(gun.peer.Get(), &outsideProbe);
  // The template is untouched.
  EXPECT_EQ(tmpl->Require("body/area").GetComponent<Probe>()->target.Get(), &tmpl->Require("body"));
}

TEST_F(CloneTest, UnderAParentKeepsLocalPlacementOrTakesAWorldOne) {
  Entity& holder = scene->CreateEntity("holder");
  holder.SetLocalPosition({10, 0, 0});
  Entity& under = scene->Clone(*tmpl, &holder);
  EXPECT_EQ(under.Parent(), &holder);
  EXPECT_TRUE(Near(under.LocalPosition(), {1, 2, 3}));
  // The holder sits at x = 10 and is neither turned nor scaled, so world x is 10 + 1 = 11.
  EXPECT_TRUE(Near(under.Position(), {11, 2, 3}));

  // This overload takes a world position and rotation: the holder's x = 10 must not be added, and
  // the template's own placement is replaced.
  Entity& placed = scene->Clone(*tmpl, Vec3(0, 5, 0), FromEuler({0, 180, 0}), &holder);
  EXPECT_TRUE(Near(placed.Position(), {0, 5, 0}));
  EXPECT_TRUE(Near(placed.Forward(), {0, 0, -1}));
  EXPECT_EQ(holder.ChildCount(), 2u);
}

TEST_F(CloneTest, ACloneOfALiveEntityLivesItsOwnLife) {
  Entity& first = scene->Clone(*tmpl);
  first.GetComponent<Probe>()->value = 99;
  Frames(2);
  // Drops the first clone's hooks, so that the lists below hold the second clone's alone.
  Journal().clear();
  Entity& second = scene->Clone(first);
  second.SetName("second");
  EXPECT_EQ(second.GetComponent<Probe>()->value, 99);
  EXPECT_EQ(second.GetComponent<Probe>()->frames, 2);  // plain fields are copied as they are
  EXPECT_THAT(Who("created"), ElementsAre("enemy", "gun"));  // "area" is under the inactive body
  Frames(1);
  // The copied frame count of 2 does not make the clone count as started. The rename does not show
  // here because the label is still "enemy".
  EXPECT_THAT(Who("started"), ElementsAre("enemy", "gun"));
  EXPECT_EQ(scene->Find("enemy"), &first);
  EXPECT_EQ(scene->Find("second"), &second);
}

TEST_F(CloneTest, AMissingTemplateIsAFault) {
  Template none;
  Template named{nullptr, "Explosion"};
  EXPECT_THROW(scene->Clone(none), Fault);
  try {
    scene->Clone(named);
  } catch (const Fault& f) {
    EXPECT_STREQ(f.what(), "template \"Explosion\" is missing");
  }
  // The name in a Template serves the fault message; the clone is named after the entity.
  Template ok{tmpl.get(), "Enemy"};
  EXPECT_EQ(scene->Clone(ok).Name(), "enemy");
}

TEST_F(CloneTest, LargeTreesKeepEveryInternalReference) {
  // Many objects: the lookups of the remap table must stay exact.
  auto big = std::make_unique<Entity>("big");
  std::vector<Entity*> nodes;
  for (int i = 0; i < 300; ++i) {
    // Every tenth node hangs on the root and the others under the node before them, which gives 30
    // chains, each 10 deep.
    Entity& n = (i % 10 == 0 ? *big : *nodes.back()).CreateChild(std::to_string(i));
    nodes.push_back(&n);
    Probe& p = n.AddComponent<Probe>();
    // Probe i points at node i / 2, often in another chain: probe 25 points at node 12, whose path
    // is "big/10/11/12".
    p.target = nodes[static_cast<size_t>(i) / 2];
  }
  Entity& c = scene->Clone(*big);
  std::vector<Probe*> probes = c.GetComponentsInChildren<Probe>();
  ASSERT_EQ(probes.size(), 300u);
  std::vector<Probe*> originals = big->GetComponentsInChildren<Probe>(true);
  for (size_t i = 0; i < probes.size(); ++i) {
    EXPECT_TRUE(probes[i]->target.Get()->IsChildOf(c));
    // Both lists come in the same tree order, so equal indices are counterparts. Cutting 3
    // characters drops "big" and compares the paths below the root.
    EXPECT_EQ(probes[i]->target->Path().substr(3), originals[i]->target->Path().substr(3));
  }
}

}  // namespace
}  // namespace tg::test
