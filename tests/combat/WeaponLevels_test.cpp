// A weapon's level changes: the level table's ends, the values each change
// applies, the model shown, and the effect and sound of a change.
#include "CombatWorld.h"
#include "support/CaseName.h"

namespace tg::combat_testing {
namespace {

// Installs a weapon at a chosen level, calls Upgrade with a signed step and compares the level,
// the firing values, the active model and the effects left behind. The level table and the models
// under the holder are separate lists, so a level can have values without a model; the later tests
// pull the two apart. Except where time is the subject, the checks need no frame, because a change
// takes hold within the call.
const Vec3 kWeaponAt{30, 0, 30};

// Leaves out children already marked for destruction, so an expired effect does not count while it
// waits to be removed.
int ChildrenNamed(const Entity& e, const std::string& name) {
  int n = 0;
  for (Entity* c : e.Children()) n += c->Name() == name && !c->IsDestroying();
  return n;
}

// Gives -1 when no model is active. If several were, the last would win, so this does not prove
// that the others are hidden.
int ShownModel(const Weapon& w) {
  int shown = -1;
  for (Entity* m : w.GetEntity().Require("model").Children())
    if (m->ActiveSelf()) shown = m->SiblingIndex();
  return shown;
}

// One call of Upgrade: the level before it, the signed step lvl, and what must hold afterwards.
struct LevelCase {
  const char* name;
  int start;
  int lvl;
  int level;       // afterwards
  int valuesFrom;  // level entry applied; -1: the template's values stay
  int upgrades;    // upgrade effect and sound
  int downgrades;
};

void PrintTo(const LevelCase& c, std::ostream* os) {
  *os << c.name << " (from level " << c.start << " by " << c.lvl << " to " << c.level << ")";
}

class WeaponUpgrade : public ::testing::TestWithParam<LevelCase> {};

TEST_P(WeaponUpgrade, MovesWithinTheTableAndAppliesItsValuesAndEffects) {
  const LevelCase& c = GetParam();
  CombatWorld world;
  // The level is set before the install, so the matching model is already showing when Upgrade is
  // called.
  Weapon& w = world.MakeWeapon(kWeaponAt, kIdentity, true, [&](Weapon& x) { x.level = c.start; });
  ASSERT_EQ(ShownModel(w), c.start);
  w.Upgrade(c.lvl);

  EXPECT_EQ(w.level, c.level);
  EXPECT_EQ(ShownModel(w), c.level);
  // The template's own values differ from entry 1, so the case with step 0 at level 1 shows that a
  // mere refresh applies no entry.
  const WeaponLevel values = c.valuesFrom < 0 ? WeaponLevel{.fireRate = 0.5f, .bulletAmount = 1, .bulletSpread = 0}
                                              : w.levels[static_cast<size_t>(c.valuesFrom)];
  EXPECT_FLOAT_EQ(w.fireRate, values.fireRate);
  EXPECT_EQ(w.bulletAmount, values.bulletAmount);
  EXPECT_FLOAT_EQ(w.bulletSpread, values.bulletSpread);
  EXPECT_EQ(world.Plays("upgrade"), c.upgrades);
  EXPECT_EQ(world.Plays("downgrade"), c.downgrades);
  EXPECT_EQ(ChildrenNamed(w.GetEntity(), "upgradeFX"), c.upgrades);
  EXPECT_EQ(ChildrenNamed(w.GetEntity(), "downgradeFX"), c.downgrades);
  // The barrels of the shown model: level i has i + 2.
  EXPECT_EQ(CombatWorld::State(w)["barrels"].size(), static_cast<size_t>(c.level + 2));
}

// At either end the level stays, but its entry is applied again and the effect still plays. A step
// of 2 from level 1 does not move to 3 or stop at 2: the level stays 1, entry 1 is applied, and
// nothing plays.
INSTANTIATE_TEST_SUITE_P(
    TableEnds, WeaponUpgrade,
    ::testing::Values(LevelCase{"UpAtTheTopStaysAndReapplies", 2, 1, 2, 2, 1, 0},
                      LevelCase{"DownAtZeroStaysAndReapplies", 0, -1, 0, 0, 0, 1},
                      LevelCase{"ZeroOnlyRefreshes", 1, 0, 1, -1, 0, 0},
                      LevelCase{"TwoStaysAppliesAndPlaysNothing", 1, 2, 1, 1, 0, 0},
                      LevelCase{"Up", 0, 1, 1, 1, 1, 0},
                      LevelCase{"Down", 2, -1, 1, 1, 0, 1}),
    testing_support::CaseName());

TEST(WeaponLevels, TheUpgradeMessageOfTheItemMenuRaisesByOne) {
  CombatWorld world;
  Weapon& w = world.MakeWeapon(kWeaponAt);
  w.GetEntity().SendMessage("Upgrade", 1);
  EXPECT_EQ(w.level, 1);
  EXPECT_EQ(w.bulletAmount, 2);
}

TEST(WeaponLevels, ALevelEffectIsPlacedOnTheWeaponAndGoesAfterTwoSeconds) {
  CombatWorld world;
  Weapon& w = world.MakeWeapon(kWeaponAt);
  w.Upgrade(1);
  Entity* fx = w.GetEntity().FindChild("upgradeFX");
  ASSERT_NE(fx, nullptr);
  EXPECT_TRUE(Near(fx->Position(), kWeaponAt));
  // 1.9 s and then 2.1 s in total bracket the effect's life of 2 s.
  world.Run(1.9f);
  EXPECT_EQ(ChildrenNamed(w.GetEntity(), "upgradeFX"), 1);
  world.Run(0.2f);
  EXPECT_EQ(ChildrenNamed(w.GetEntity(), "upgradeFX"), 0);
}

TEST(WeaponLevels, AModelHolderWithTooFewChildrenKeepsThePreviousModel) {
  CombatWorld world;
  Weapon& w = world.MakeWeapon(kWeaponAt, kIdentity, true, [](Weapon& x) {
    x.level = 2;
    // The table now reaches level 3 while the models end at index 2, so the new level has values
    // but nothing to show.
    x.levels.push_back(WeaponLevel{.fireRate = 0.05f, .bulletAmount = 9, .bulletSpread = 0});
  });
  w.Upgrade(1);
  EXPECT_EQ(w.level, 3);
  EXPECT_EQ(ShownModel(w), 2);
  EXPECT_EQ(w.bulletAmount, 9);
}

TEST(WeaponLevels, AnEmptyLevelTableKeepsTheValuesWithOneLogLine) {
  CombatWorld world;
  Weapon& w = world.MakeWeapon(kWeaponAt, kIdentity, true, [](Weapon& x) { x.levels.clear(); });
  w.Upgrade(1);
  // With no entries there is no level to climb to, so the step leaves it at 0.
  EXPECT_EQ(w.level, 0);
  EXPECT_FLOAT_EQ(w.fireRate, 0.5f);
  EXPECT_TRUE(world.Logged("no entry for level 0"));
  // The effect still plays: the player pressed upgrade.
  EXPECT_EQ(world.Plays("upgrade"), 1);
}

TEST(WeaponLevels, ANewLevelFiresWithItsOwnValues) {
  CombatWorld world;
  Weapon& w = world.MakeWeapon(kWeaponAt, kIdentity, true, [](Weapon& x) {
    x.alwaysFire = true;
    x.shootDistance = 0.01f;
  });
  w.Upgrade(1);
  world.Frames(1);
  // Level 1 fires two bullets a volley. The exact total also shows that nothing was fired at level
  // 0 before the upgrade.
  EXPECT_EQ(world.Bullets().size(), 2u);
  // The barrels are collected again from the new model; a list kept from level 0 would hold 2.
  EXPECT_EQ(CombatWorld::State(w)["barrels"].size(), 3u);
}

}  // namespace
}  // namespace tg::combat_testing
