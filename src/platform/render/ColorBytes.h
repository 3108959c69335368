// Colours (0..1 floats) to and from the 8-bit channels of images and vertices.
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/Math.h"

namespace tg {

inline uint8_t ChannelByte(float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); }

inline std::array<uint8_t, 4> ColorBytes(Color c) {
  return {ChannelByte(c.x), ChannelByte(c.y), ChannelByte(c.z), ChannelByte(c.w)};
}

inline Color BytesColor(const uint8_t* p) { return Color(p[0], p[1], p[2], p[3]) / 255.0f; }

}  // namespace tg
