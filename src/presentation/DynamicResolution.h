// DynamicResolution: keeps the frame rate up on slow devices by lowering the
// render resolution in steps, and raises it again when there is headroom.
//
// Frames are counted in half-second periods; once the rate has dropped
// between two periods and 2 s of scene time have passed, the rate used is
// the scene's average instead of the last period's. Every 2 s (the delayed
// call "refreshResolution") it decides whether to step down (below
// `InferiorFpsLimit`, by 0.82 for the very first step of the application,
// 0.92 after, never below 69 % of the original size) or up (at or above
// `SuperiorFpsLimit`, by 1.1, never above the original size). With
// `OnlyOnSceneChange` a decided size is only stored and takes effect when
// the next scene starts. The decided size, the original screen size and
// whether anything was resized are class-level, so they survive the scene
// reloads of the level cycle. The entity carries a plain Text label that
// shows the measurements (and the same lines go to the log when `log`).
#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

namespace tg {

class Text;

class DynamicResolution : public Component {
  TG_COMPONENT(DynamicResolution)

 public:
  static constexpr float startingPeriod = 0.5f;
  static constexpr float regimePeriod = 2.0f;
  static constexpr float avgFpsStartPeriod = 2.0f;
  static constexpr const char* display =
      "{0} FPS - {8} Avg FPS\nResolution at next refresh: {1}x{2}\nOriginal resolution: {3}x{4}\n"
      "Current res and modifier: {5}x{6} * {7}";

  // --- authored
  bool EnableText = true;
  bool log = true;
  bool DisableResolutionChangesAndEvaluation = false;
  float StartingRatioOverride = 1.0f;
  bool StaticResolution = false;
  bool BasedOnSceneAvg = true;
  int InvokeRecursively = 1;
  bool OnlyOnSceneChange = true;
  int InferiorFpsLimit = 29;
  int SuperiorFpsLimit = 49;
  int TargetFps = 60;

  // --- measured
  int currentFps = 0;
  int currentAvgFps = 0;

  // --- class-level, kept for the life of the application
  inline static float fpsMeasurePeriod = startingPeriod;
  inline static int lastSceneAvgFps = 0;
  inline static int originalwidth = 0;
  inline static int originalheight = 0;
  inline static int currentwidth = 0;
  inline static int currentheight = 0;
  // A resize has been applied or a refresh decision made at least once.
  static bool resized() { return resizedState; }
  // Back to the state of a fresh launch, for hosts that run several games
  // in one process.
  static void ResetClassState();

  void OnStarted() override;
  void OnFrame() override;
  void refreshResolution();

 private:
  void Resize(int width, int height);
  void RefreshOverlay();
  std::string Overlay() const;
  float Modifier() const { return resizedState ? 1.0f : StartingRatioOverride; }

  inline static bool resizedState = false;

  bool startAvg = false;
  int fpsAccumulator = 0;
  float fpsNextPeriod = 0;
  int avgFpsAccumulator = 0;
  Ref<Text> text;
  int minimalwidth = 0;
  int minimalheight = 0;
};

}  // namespace tg
