// Breakable props in a small scene built in code (the presentation tests'
// world: physics, rendering and a main camera); contacts are handed to the
// prop as the physics step reports them.
#include <gtest/gtest.h>

#include "../presentation/PresentationWorld.h"
#include "combat/Breakable.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody.h"
#include "support/CaseName.h"

namespace tg::presentation_testing {
namespace {

// Checks what wears a breakable prop down and what it leaves behind. The fixture fills in the
// prop's fields and each test may change them before Start activates the crate. Damage then
// arrives through OnContact, OnTriggerEnter, a "Damage" message or a direct Break. The outcome is
// read from the effect clones at the scene's root and from a reference that empties once the crate
// is destroyed.
constexpr int kBulletLayer = 11;

Contact Hit(Collider& other, float relativeSpeed, Vec3 point = Vec3(0, 1, 10), Vec3 normal = Vec3(0, 0, -1)) {
  Contact c;
  c.collider = &other;
  c.entity = &other.GetEntity();
  c.relativeSpeed = relativeSpeed;
  c.points.push_back(ContactPoint{point, normal});
  return c;
}

class BreakableTest : public ::testing::Test {
 protected:
  // One damaging layer and a distinct name per effect, so that Clones can tell them apart. The
  // crate is not activated here, which leaves tests free to change fields first.
  BreakableTest() {
    prop.damageByLayers = LayerMask::Of({kBulletLayer});
    prop.hitFX = Effect("hit");
    prop.breakFX = Effect("break");
    prop.spawnOnBreak = Effect("reward");
  }
  // A template outside the scene, as the loader keeps them.
  Template Effect(const std::string& name) {
    // The template points at the entity on the heap, so it stays valid when the vector grows and
    // moves its owners.
    return Template{templates.emplace_back(std::make_unique<Entity>(name)).get(), name};
  }
  // Looks among the scene's roots for active entities whose name begins with the given one. The
  // templates lie outside the scene and are not counted.
  std::vector<Entity*> Clones(const std::string& name) const {
    std::vector<Entity*> out;
    for (Entity* e : world.scene->Roots())
      if (e->Name().rfind(name, 0) == 0 && e->ActiveSelf() && !e->IsDestroying()) out.push_back(e);
    return out;
  }
  void Start() {
    crate.SetActive(true);
    world.Frames(1);
  }

  // Declared before the world, so the templates are destroyed after the scene that uses them.
  std::vector<std::unique_ptr<Entity>> templates;
  PresentationWorld world;
  Entity& crate = world.MakeVisible("crate", Vec3(0, 1, 10));
  Breakable& prop = crate.AddComponent<Breakable>();
  Collider& bullet = world.MakeCollider(kBulletLayer);
  Ref<Entity> alive{&crate};
};

TEST_F(BreakableTest, BreaksOnTheHundredthCountingHitWithTheBreakEffectOnly) {
  Start();
  // At speed 5 each hit is well above the break velocity and costs one point, so 99 hits leave the
  // prop with its last one.
  for (int i = 0; i < 99; ++i) prop.OnContact(Hit(bullet, 5));
  world.Frames(1);
  EXPECT_TRUE(alive);
  EXPECT_EQ(Clones("hit").size(), 99u);
  prop.OnContact(Hit(bullet, 5));
  world.Frames(1);
  EXPECT_FALSE(alive);
  EXPECT_EQ(Clones("hit").size(), 99u) << "the breaking hit shows no hit effect";
  ASSERT_EQ(Clones("break").size(), 1u);
  EXPECT_TRUE(Near(Clones("break")[0]->Position(), Vec3(0, 1, 10), 1e-3f)) << "at the renderer's centre";
  EXPECT_EQ(Clones("reward").size(), 1u);
}

TEST_F(BreakableTest, TheHitEffectFacesAgainstTheContactNormal) {
  Start();
  prop.OnContact(Hit(bullet, 5, Vec3(0.5f, 1, 9.5f), Vec3(0, 0, -1)));
  ASSERT_EQ(Clones("hit").size(), 1u);
  const Entity& fx = *Clones("hit")[0];
  EXPECT_TRUE(Near(fx.Position(), Vec3(0.5f, 1, 9.5f), 1e-3f));
  // The normal (0, 0, -1) is negated, so the effect's forward is (0, 0, 1).
  EXPECT_TRUE(Near(fx.Forward(), Vec3(0, 0, 1), 1e-3f));
}

struct HitCase {
  const char* name;
  int layer;
  float speed;  // < 0: a trigger entry
  bool counts;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter when a
// case fails.
void PrintTo(const HitCase& c, std::ostream* os) {
  *os << c.name << " (layer " << c.layer << ", speed " << c.speed << (c.counts ? ", counts)" : ", does not count)");
}

class BreakableHits : public BreakableTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(BreakableHits, OnlyFastContactsAndTriggerEntriesFromDamagingLayersCount) {
  const HitCase& c = GetParam();
  // With one point of health, a single counted hit destroys the crate, so its survival shows that
  // the hit did not count.
  prop.health = 1;
  Start();
  Collider& other = world.MakeCollider(c.layer);
  if (c.speed < 0) {
    prop.OnTriggerEnter(other);
  } else {
    prop.OnContact(Hit(other, c.speed));
  }
  world.Frames(1);
  EXPECT_EQ(!alive, c.counts) << c.name;
}

// The pair 1.01 and 1.0 pins the comparison as strictly greater. The trigger entry has no speed to
// compare, so there the layer alone decides.
INSTANTIATE_TEST_SUITE_P(Hits, BreakableHits,
                         ::testing::Values(HitCase{"faster than breakVelocity", kBulletLayer, 1.01f, true},
                                           HitCase{"exactly breakVelocity", kBulletLayer, 1.0f, false},
                                           HitCase{"trigger entry at any speed", kBulletLayer, -1, true},
                                           HitCase{"other layer, fast", 3, 50, false},
                                           HitCase{"other layer, trigger", 3, -1, false}),
                         testing_support::CaseName());

TEST_F(BreakableTest, BreakActsOnceAndAKeptPropShowsNoMoreEffects) {
  // Keeps the crate after the break, so that it can still receive the second Break and the later
  // hits.
  prop.destroyOnBreak = false;
  Start();
  prop.Break();
  prop.Break();
  for (int i = 0; i < 3; ++i) prop.OnContact(Hit(bullet, 5));
  world.Frames(1);
  EXPECT_TRUE(alive);
  EXPECT_EQ(Clones("break").size(), 1u);
  EXPECT_EQ(Clones("reward").size(), 1u);
  EXPECT_EQ(Clones("hit").size(), 0u);
}

TEST_F(BreakableTest, AnExplosionsDamageMessageCostsItsAmount) {
  Start();
  // Takes 60 of the default 100 and leaves 40; the second message brings it to exactly 0, which is
  // enough to break it.
  crate.SendMessage("Damage", 60.0f);
  world.Frames(1);
  EXPECT_TRUE(alive);
  crate.SendMessage("Damage", 40.0f);
  world.Frames(1);
  EXPECT_FALSE(alive);
}

TEST_F(BreakableTest, ACollapseThrowsThePiecesWhichOutliveTheProp) {
  prop.collapseOnBreak = true;
  Entity& parts = world.Make("parts", Vec3(0, 1, 10), &crate);
  std::vector<Ref<Entity>> pieces;
  for (int i = 0; i < 3; ++i) {
    Entity& piece = world.Make("piece", Vec3(0), &parts);
    // Places the pieces at x -0.3, 0 and 0.3. The middle one sits at the crate's own centre, where
    // there is no outward direction to read off, and it still has to be thrown.
    piece.SetLocalPosition(Vec3(0.3f * (i - 1), 0, 0));
    piece.AddComponent<BoxCollider>().size = Vec3(0.3f);
    piece.SetActive(true);
    pieces.emplace_back(&piece);
  }
  Start();
  prop.Break();
  world.Frames(10);
  EXPECT_FALSE(alive);
  for (const Ref<Entity>& piece : pieces) {
    ASSERT_TRUE(piece);
    // The piece must have been taken out from under the crate, which is gone by now.
    EXPECT_EQ(piece->Parent(), nullptr);
    EXPECT_TRUE(piece->ActiveInHierarchy());
    // The pieces were made with a collider and no rigidbody, so a body found here was added by the
    // collapse.
    Rigidbody* body = piece->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_GT(glm::length(body->Velocity()), 1.0f) << "thrown outward";
  }
}

}  // namespace
}  // namespace tg::presentation_testing
