#include "platform/core/Math.h"

#include <algorithm>
#include <cstdlib>

namespace tg {

Quat LookRotation(Vec3 forward, Vec3 up) {
  if (glm::length2(forward) < 1e-12f) return kIdentity;
  Vec3 z = glm::normalize(forward);
  Vec3 x = glm::cross(up, z);
  // Forward parallel to up: no roll can be chosen from `up`, so take the
  // shortest turn from +Z (looking straight up keeps +X as the right axis).
  if (glm::length2(x) < 1e-12f) return FromToRotation(kForward, z);
  x = glm::normalize(x);
  Vec3 y = glm::cross(z, x);
  glm::mat3 m(x, y, z);
  return glm::normalize(glm::quat_cast(m));
}

Quat FromEuler(Vec3 d) {
  Vec3 r = d * kDeg2Rad;
  Quat qy = glm::angleAxis(r.y, kUp);
  Quat qx = glm::angleAxis(r.x, kRight);
  Quat qz = glm::angleAxis(r.z, kForward);
  return qy * qx * qz;
}

static float Wrap360(float deg) {
  float w = std::fmod(deg, 360.0f);
  if (w < 0) w += 360.0f;
  if (w >= 359.9999f) w = 0;
  return w;
}

Vec3 ToEuler(Quat q) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row]; R = Ry * Rx * Rz, so row 1 of column 2 is -sin(x) and the
  // rest of column 2 is cos(x) times (sin(y), cos(y)). atan2 keeps full
  // precision near a pitch of +-90 degrees, where asin loses it.
  float sx = -m[2][1];
  float cx = std::sqrt(m[2][0] * m[2][0] + m[2][2] * m[2][2]);
  float x = std::atan2(sx, cx);
  float y, z;
  if (cx > 1e-6f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Pitch of exactly +-90: yaw and roll turn about the same axis; all of
    // it goes to yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

float Angle(Quat a, Quat b) {
  // From the relative rotation: atan2 stays exact for tiny angles, where
  // acos of a dot product near 1 rounds everything below ~0.1 degree to 0.
  Quat d = glm::inverse(glm::normalize(a)) * glm::normalize(b);
  return 2.0f * std::atan2(glm::length(Vec3(d.x, d.y, d.z)), std::abs(d.w)) * kRad2Deg;
}

Quat Slerp(Quat a, Quat b, float t) {
  t = Clamp01(t);
  if (glm::dot(a, b) < 0) b = -b;
  return glm::normalize(glm::slerp(a, b, t));
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle <= 0.0f || angle <= maxDegrees) return to;
  return Slerp(from, to, maxDegrees / angle);
}

Quat FromToRotation(Vec3 from, Vec3 to) {
  if (glm::length2(from) < 1e-12f || glm::length2(to) < 1e-12f) return kIdentity;
  return glm::normalize(glm::rotation(glm::normalize(from), glm::normalize(to)));
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  if (dt <= 0) return current;
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vec3 change = current - target;
  Vec3 temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  Vec3 out = target + (change + temp) * e;
  if (glm::dot(target - current, out - target) > 0) {
    out = target;
    velocity = (out - target) / dt;
  }
  return out;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  Vec3 v(velocity, 0, 0);
  float out = SmoothDamp(Vec3(current, 0, 0), Vec3(target, 0, 0), v, smoothTime, dt).x;
  velocity = v.x;
  return out;
}

bool ParseHtmlColor(const std::string& text, Color& out) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    unsigned byte = 0;
    for (int k = 0; k < 2; ++k) {
      char c = text[1 + i * 2 + k];
      int digit;
      if (c >= '0' && c <= '9') digit = c - '0';
      else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      else return false;
      byte = byte * 16 + static_cast<unsigned>(digit);
    }
    v[i] = byte;
  }
  out = Color(v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f);
  return true;
}

Plane::Plane(Vec3 a, Vec3 b, Vec3 c) {
  normal = glm::normalize(glm::cross(b - a, c - a));
  distance = -glm::dot(normal, a);
}

bool Plane::Raycast(Vec3 origin, Vec3 dir, float& enter) const {
  float vdot = glm::dot(dir, normal);
  float ndot = -glm::dot(origin, normal) - distance;
  if (std::abs(vdot) < 1e-12f) {
    enter = 0;
    return false;
  }
  enter = ndot / vdot;
  return enter > 0;
}

}  // namespace tg
