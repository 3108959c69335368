// How a bullet's name carries its damage, and how a bullet is launched.
#include "CombatWorld.h"
#include "combat/Bullet.h"

namespace tg::combat_testing {
namespace {

TEST(BulletName, CarriesTheDamageInDecimalAfterBullet) {
  EXPECT_EQ(Bullet::NameFor(10), "bullet-10");
  EXPECT_EQ(Bullet::NameFor(0), "bullet-0");
  EXPECT_EQ(Bullet::DamageFromName(Bullet::NameFor(123)), 123);
}

struct NameCase {
  const char* name;
  std::optional<int> damage;
};

class BulletDamage : public ::testing::TestWithParam<NameCase> {};

TEST_P(BulletDamage, TheIntegerBetweenTheFirstAndSecondDashOrNothing) {
  EXPECT_EQ(Bullet::DamageFromName(GetParam().name), GetParam().damage) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Names, BulletDamage,
                         ::testing::Values(NameCase{"bullet-7", 7}, NameCase{"bullet-7-big", 7},
                                           NameCase{"bullet-12(Clone)", 12}, NameCase{"bullet--3", std::nullopt},
                                           NameCase{"bullet-", std::nullopt}, NameCase{"bullet", std::nullopt},
                                           NameCase{"bullet-x9", std::nullopt},
                                           NameCase{"bullet-99999999999", std::nullopt}, NameCase{"", std::nullopt}));

TEST(BulletName, OnlyNamesContainingBulletCount) {
  EXPECT_TRUE(Bullet::IsBulletName("bullet-3"));
  EXPECT_TRUE(Bullet::IsBulletName("enemy bullet"));
  EXPECT_FALSE(Bullet::IsBulletName("Bullet"));
  EXPECT_FALSE(Bullet::IsBulletName("rock-3"));
}

TEST(BulletLaunch, ATemplateWithoutABodyIsAFaultAndTheCloneStillGoes) {
  CombatWorld world;
  Template plain{world.hitFX.root, "hitFX"};
  EXPECT_THROW(Bullet::Launch(world.CurrentScene(), plain, {.lifetime = 0.1f, .name = "bullet-1"}), Fault);
  ASSERT_EQ(world.TopLevel("bullet-1").size(), 1u);
  world.Run(0.2f);
  EXPECT_TRUE(world.TopLevel("bullet-1").empty());
}

}  // namespace
}  // namespace tg::combat_testing
