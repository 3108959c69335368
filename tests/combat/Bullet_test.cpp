// How a bullet's name carries its damage, and how a bullet is launched.
#include "CombatWorld.h"
#include "combat/Bullet.h"
#include "support/CaseName.h"

namespace tg::combat_testing {
namespace {

TEST(BulletName, CarriesTheDamageInDecimalAfterBullet) {
  EXPECT_EQ(Bullet::NameFor(10), "bullet-10");
  EXPECT_EQ(Bullet::NameFor(0), "bullet-0");
  // Reading back a name made by NameFor ties the two functions together, so a change to the format
  // in one of them alone fails here.
  EXPECT_EQ(Bullet::DamageFromName(Bullet::NameFor(123)), 123);
}

struct NameCase {
  const char* name;
  const char* bulletName;
  // nullopt means that no damage can be read from the name, which is different from a damage of 0.
  std::optional<int> damage;
};

void PrintTo(const NameCase& c, std::ostream* os) {
  *os << c.name << " (\"" << c.bulletName << "\", damage ";
  // This asks whether a number is present, not whether it is non-zero, so a case with damage 0
  // would print 0 and not "none".
  if (c.damage) {
    *os << *c.damage << ")";
  } else {
    *os << "none)";
  }
}

class BulletDamage : public ::testing::TestWithParam<NameCase> {};

// In "bullet--3" the second dash directly follows the first, so nothing lies between them and the
// result is empty, not -3. Text after the digits is ignored ("12(Clone)" gives 12), but text
// before them is not. 99999999999 does not fit an int and also gives nothing.
TEST_P(BulletDamage, TheIntegerBetweenTheFirstAndSecondDashOrNothing) {
  EXPECT_EQ(Bullet::DamageFromName(GetParam().bulletName), GetParam().damage) << GetParam().bulletName;
}

INSTANTIATE_TEST_SUITE_P(Names, BulletDamage,
                         ::testing::Values(NameCase{"Plain", "bullet-7", 7}, NameCase{"MoreAfterASecondDash", "bullet-7-big", 7},
                                           NameCase{"CloneSuffix", "bullet-12(Clone)", 12},
                                           NameCase{"NegativeNumber", "bullet--3", std::nullopt},
                                           NameCase{"NothingAfterTheDash", "bullet-", std::nullopt},
                                           NameCase{"NoDash", "bullet", std::nullopt},
                                           NameCase{"LetterBeforeTheDigits", "bullet-x9", std::nullopt},
                                           NameCase{"BeyondAnInt", "bullet-99999999999", std::nullopt},
                                           NameCase{"EmptyName", "", std::nullopt}),
                         testing_support::CaseName());

// The match is case-sensitive and finds "bullet" anywhere in the name, with or without a number
// after it.
TEST(BulletName, OnlyNamesContainingBulletCount) {
  EXPECT_TRUE(Bullet::IsBulletName("bullet-3"));
  EXPECT_TRUE(Bullet::IsBulletName("enemy bullet"));
  EXPECT_FALSE(Bullet::IsBulletName("Bullet"));
  EXPECT_FALSE(Bullet::IsBulletName("rock-3"));
}

TEST(BulletLaunch, ATemplateWithoutABodyIsAFaultAndTheCloneStillGoes) {
  CombatWorld world;
  Template plain{world.hitFX.root, "hitFX"};
  // The fault comes after the clone has been made and its lifetime set: the clone is found below,
  // and it still disappears on time.
  EXPECT_THROW(Bullet::Launch(world.CurrentScene(), plain, {.lifetime = 0.1f, .name = "bullet-1"}), Fault);
  ASSERT_EQ(world.TopLevel("bullet-1").size(), 1u);
  world.Run(0.2f);
  EXPECT_TRUE(world.TopLevel("bullet-1").empty());
}

}  // namespace
}  // namespace tg::combat_testing
