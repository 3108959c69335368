/*
 * Writes a damage into a bullet's name, reads it back, and launches bullet clones. NameFor and
 * DamageFromName have to agree on the "-" separator.
 */
#include "combat/Bullet.h"

#include <charconv>

#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"

namespace tg {

std::string Bullet::NameFor(int damage) { return "bullet-" + std::to_string(damage); }

bool Bullet::IsBulletName(std::string_view name) { return name.find("bullet") != std::string_view::npos; }

std::optional<int> Bullet::DamageFromName(std::string_view name) {
  const size_t first = name.find('-');
  if (first == std::string_view::npos) return std::nullopt;
  std::string_view field = name.substr(first + 1);
  // "bullet-10-x" leaves "10"; without a second "-" the whole rest stays.
  field = field.substr(0, field.find('-'));
  int value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // No leading digits, or a number too large for int, gives nothing; "10abc" still gives 10.
  if (error != std::errc() || end == field.data()) return std::nullopt;
  return value;
}

Entity& Bullet::Launch(Scene& scene, const Template& bulletTemplate, const BulletDef& def) {
  Entity& bullet = scene.Clone(bulletTemplate, def.position, def.rotation);
  if (!def.name.empty()) bullet.SetName(def.name);
  scene.Destroy(bullet, def.lifetime);
  Rigidbody& body = bullet.RequireComponent<Rigidbody>();
  // Mass 2 at velocity 10 needs impulse 20.
  body.AddForce(body.mass * def.velocity, ForceMode::Impulse);
  return bullet;
}

}  // namespace tg
