// PlayDef: how one sound is started on the audio device.
//
// Filled with defaults, changed in the fields that matter at the call site:
// `device.Play(clip, {.pitch = 1.1f})`, or a world-placed sound with
// `{.spatial = true, .position = p}`. A non-spatial sound plays at the
// listener, whatever its position (interface and vehicle sounds); a spatial
// one fades with its distance from the listener.
#pragma once

#include "platform/core/Math.h"

namespace tg {

struct PlayDef {
  float pitch = 1.0f;   // playback speed factor: 2 is an octave up and half as long
  float volume = 1.0f;  // 0..1
  bool spatial = false;
  Vec3 position{0.0f};  // world position of a spatial sound
};

}  // namespace tg
