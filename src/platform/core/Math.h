// Math types and helpers shared by the engine and the game.
//
// Vectors are 32-bit floats (glm). Conventions: +X right, +Y up, +Z forward.
// A rotation's forward axis is rotation * (0,0,1). Euler angles are degrees,
// applied roll (Z) first, then pitch (X), then yaw (Y): q = Y * X * Z, so a yaw
// of 90 turns forward (+Z) to +X. Colours are Vec4 (r, g, b, a) in 0..1.
#pragma once

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>

#include <cmath>
#include <string>

namespace tg {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Color = glm::vec4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline const Vec3 kForward{0, 0, 1};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kRight{1, 0, 0};
inline const Quat kIdentity{1, 0, 0, 0};

// Rotation whose forward (+Z) points along `forward` and whose up is as close
// to `up` as possible. A zero forward gives the identity.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);

// Euler angles in degrees (see the convention above) to a rotation and back.
Quat FromEuler(Vec3 degrees);
Vec3 ToEuler(Quat q);

// Angle in degrees between two rotations.
float Angle(Quat a, Quat b);

// Turns `from` toward `to` by at most maxDegrees; lands exactly on `to` when
// the remaining angle is smaller.
Quat RotateTowards(Quat from, Quat to, float maxDegrees);

// Spherical interpolation with t clamped to 0..1.
Quat Slerp(Quat a, Quat b, float t);

// The rotation that turns direction `from` onto direction `to`.
Quat FromToRotation(Vec3 from, Vec3 to);

// Critically damped spring toward `target`; `velocity` is the kept state.
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// "#RRGGBB" or "#RRGGBBAA" to a colour; false (and `out` untouched) on bad input.
bool ParseHtmlColor(const std::string& text, Color& out);

// Axis-aligned box as centre and extents (half sizes).
struct Bounds {
  Vec3 center{0};
  Vec3 extents{0};
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  void SetMinMax(Vec3 lo, Vec3 hi) {
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
  }
  void Encapsulate(Vec3 p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }
};

// Plane n·x + d = 0.
struct Plane {
  Vec3 normal{0, 1, 0};
  float distance = 0;
  Plane() = default;
  Plane(Vec3 n, Vec3 point) : normal(glm::normalize(n)), distance(-glm::dot(normal, point)) {}
  Plane(Vec3 a, Vec3 b, Vec3 c);
  bool GetSide(Vec3 p) const { return glm::dot(normal, p) + distance > 0; }
  // Distance along the ray to the plane; false when parallel or behind.
  bool Raycast(Vec3 origin, Vec3 dir, float& enter) const;
};

}  // namespace tg
