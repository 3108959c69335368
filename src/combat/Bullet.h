// Bullet: what the weapons and the shooting enemies fire, and how a bullet
// tells its damage.
//
// A bullet is a clone of a physics-body template that leaves its muzzle at
// a given velocity whatever its mass, and is destroyed after its lifetime:
//
//   Bullet::Launch(GetScene(), bulletTemplate,
//                  {.position = muzzle.Position(), .rotation = muzzle.Rotation(),
//                   .velocity = bulletSpeed * muzzle.Forward(), .lifetime = bulletTTL,
//                   .name = Bullet::NameFor(damage)});
//
// A weapon's bullet carries its damage in its name, "bullet-" followed by
// the damage in decimal; an enemy reads it back with DamageFromName.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace tg {

class Entity;
class Scene;
struct Template;

struct BulletDef {
  Vec3 position{0};
  Quat rotation{kIdentity};
  Vec3 velocity{0};
  float lifetime = 1;
  // Empty: the clone keeps the template's name.
  std::string name;
};

struct Bullet {
  // "bullet-" + damage.
  static std::string NameFor(int damage);
  // True for any name a damage is read from: one that contains "bullet".
  static bool IsBulletName(std::string_view name);
  // The integer at the start of the text between the first and the second
  // "-" of the name; nothing when there is none there.
  static std::optional<int> DamageFromName(std::string_view name);
  // Clones the template at the def's placement, gives its Rigidbody the
  // def's velocity as an impulse of mass x velocity and schedules its
  // destruction. A template without a Rigidbody is a fault of the data.
  static Entity& Launch(Scene& scene, const Template& bulletTemplate, const BulletDef& def);
};

}  // namespace tg
