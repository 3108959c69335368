// Frame time as the game reads it. Owned by the Engine (it survives scene
// loads); the app loop advances it once per frame before anything runs.
//
// Scaled time stops while timeScale is 0 (no physics ticks, no scaled tweens,
// no scaled waits); unscaled time always runs.
#pragma once

#include <cstdint>

namespace tg {

// One physics tick, in scaled seconds: the scene runs OnPhysicsTick and its
// systems' PhysicsStep once per tick of scaled time that has built up.
inline constexpr float kFixedTick = 0.02f;

struct Time {
  float timeScale = 1.0f;
  float deltaTime = 0;          // scaled seconds of this frame
  float unscaledDeltaTime = 0;  // real seconds of this frame
  float maximumDeltaTime = 0.1f;// cap on one frame's real time
  double time = 0;              // scaled seconds since start
  double unscaledTime = 0;      // real seconds since start
  double sceneLoadTime = 0;     // `time` when the current scene was loaded
  int64_t frameCount = 0;
  int targetFrameRate = 60;

  double TimeSinceLevelLoad() const { return time - sceneLoadTime; }

  void Advance(float realDelta) {
    if (realDelta > maximumDeltaTime) realDelta = maximumDeltaTime;
    if (realDelta < 0) realDelta = 0;
    unscaledDeltaTime = realDelta;
    deltaTime = realDelta * timeScale;
    unscaledTime += realDelta;
    time += deltaTime;
    ++frameCount;
  }
};

}  // namespace tg
