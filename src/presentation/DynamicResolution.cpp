/*
 * Measures the frame rate and trades render size against it. OnStarted fills the class-level
 * sizes, applies a start ratio or a size stored by an earlier scene, and schedules
 * refreshResolution. OnFrame produces the rates that this delayed call reads. The call picks a new
 * size, applies it through Resize or leaves it in class state for the next OnStarted, and may
 * schedule itself again. resizedState links the steps: it selects the step-down factor, permits
 * stepping up and makes Modifier return 1.
 */
#include "presentation/DynamicResolution.h"

#include <algorithm>
#include <charconv>

#include "platform/core/CharConv.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/ui/Text.h"

namespace tg {

namespace {

constexpr float kLowestFraction = 0.69f;
constexpr float kFirstStepDown = 0.82f;
constexpr float kStepDown = 0.92f;
constexpr float kStepUp = 1.1f;
// Describe registers the method under this name and Invoke looks it up by the same one, so both
// must use the constant.
constexpr const char* kRefresh = "refreshResolution";

// Products in single precision, truncated toward zero, so the steps land on
// the same pixel counts on every device.
int Scaled(int size, float factor) { return static_cast<int>(static_cast<float>(size) * factor); }

// Shortest text that reads back as the same float: "1", "0.5", "0.82".
std::string FloatText(float v) {
  char buffer[32];
  auto [end, ec] = ToChars(buffer, buffer + sizeof(buffer), v);
  return std::string(buffer, end);
}

// Replaces every "{n}" of `format` with args[n]; other braces stay as they are.
std::string FormatIndexed(const std::string& format, const std::vector<std::string>& args) {
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{') {
      size_t close = format.find('}', i);
      // An empty "{}" is not a placeholder and is copied as it stands.
      if (close != std::string::npos && close > i + 1) {
        const std::string index = format.substr(i + 1, close - i - 1);
        if (index.find_first_not_of("0123456789") == std::string::npos) {
          const size_t n = std::stoul(index);
          // An index beyond the arguments leaves the braces in the output: with nine arguments
          // "{12}" stays "{12}".
          if (n < args.size()) {
            out += args[n];
            // The loop's increment then moves past the brace. Inserted text goes straight to the
            // output, so braces inside an argument are not expanded.
            i = close;
            continue;
          }
        }
      }
    }
    // Only one character is copied before the search resumes, so in "{a{1}" the inner "{1}" is
    // still replaced.
    out += format[i];
  }
  return out;
}

}  // namespace

void DynamicResolution::Describe(TypeBuilder<DynamicResolution>& t) {
  t.Name("DynamicResolution")
      .ClassState("fpsMeasurePeriod", &DynamicResolution::fpsMeasurePeriod)
      .ClassState("lastSceneAvgFps", &DynamicResolution::lastSceneAvgFps)
      .ClassState("originalwidth", &DynamicResolution::originalwidth)
      .ClassState("originalheight", &DynamicResolution::originalheight)
      .ClassState("currentwidth", &DynamicResolution::currentwidth)
      .ClassState("currentheight", &DynamicResolution::currentheight)
      .ClassState("resized", &DynamicResolution::resizedState)
      .Field("EnableText", &DynamicResolution::EnableText)
      .Field("log", &DynamicResolution::log)
      .Field("DisableResolutionChangesAndEvaluation", &DynamicResolution::DisableResolutionChangesAndEvaluation)
      .Field("StartingRatioOverride", &DynamicResolution::StartingRatioOverride)
      .Field("StaticResolution", &DynamicResolution::StaticResolution)
      .Field("BasedOnSceneAvg", &DynamicResolution::BasedOnSceneAvg)
      .Field("InvokeRecursively", &DynamicResolution::InvokeRecursively)
      .Field("OnlyOnSceneChange", &DynamicResolution::OnlyOnSceneChange)
      .Field("InferiorFpsLimit", &DynamicResolution::InferiorFpsLimit)
      .Field("SuperiorFpsLimit", &DynamicResolution::SuperiorFpsLimit)
      .Field("TargetFps", &DynamicResolution::TargetFps)
      .Field("currentFps", &DynamicResolution::currentFps)
      .Field("currentAvgFps", &DynamicResolution::currentAvgFps)
      .State("startAvg", &DynamicResolution::startAvg)
      .State("fpsAccumulator", &DynamicResolution::fpsAccumulator)
      .State("fpsNextPeriod", &DynamicResolution::fpsNextPeriod)
      .State("avgFpsAccumulator", &DynamicResolution::avgFpsAccumulator)
      .State("text", &DynamicResolution::text)
      .State("minimalwidth", &DynamicResolution::minimalwidth)
      .State("minimalheight", &DynamicResolution::minimalheight)
      .Message(kRefresh, &DynamicResolution::refreshResolution);
}

// The zeroed sizes make the next OnStarted read the screen again, and clearing resizedState brings
// StartingRatioOverride and the 0.82 step back into force. Members of existing instances are not
// touched.
void DynamicResolution::ResetClassState() {
  fpsMeasurePeriod = startingPeriod;
  lastSceneAvgFps = 0;
  originalwidth = originalheight = 0;
  currentwidth = currentheight = 0;
  resizedState = false;
}

void DynamicResolution::OnStarted() {
  GetEntity().SetActive(!DisableResolutionChangesAndEvaluation);
  fpsMeasurePeriod = startingPeriod;
  const Screen& screen = GetEngine().Service<Screen>();
  // Read only while still zero: in a later scene the screen may already be reduced, and its size
  // would then pass for the original.
  if (originalwidth == 0) originalwidth = screen.Width();
  if (originalheight == 0) originalheight = screen.Height();
  if (currentwidth == 0) currentwidth = originalwidth;
  if (currentheight == 0) currentheight = originalheight;
  minimalwidth = Scaled(originalwidth, kLowestFraction);
  minimalheight = Scaled(originalheight, kLowestFraction);
  // Taken before any Resize, which sets resizedState and so turns the modifier into 1.
  const float ratio = Modifier();
  fpsNextPeriod = static_cast<float>(GetEngine().time.unscaledTime) + fpsMeasurePeriod;

  text = GetEntity().GetComponent<Text>();
  RefreshOverlay();

  if (ratio != 1.0f) {
    // The stored size stays: a later scene returns to it.
    Resize(Scaled(currentwidth, ratio), Scaled(currentheight, ratio));
  } else if (resizedState && OnlyOnSceneChange) {
    // A change decided in an earlier scene takes effect now.
    Resize(currentwidth, currentheight);
    // Drops the average measured at the old size; refreshResolution uses currentAvgFps until
    // OnFrame stores a new one.
    lastSceneAvgFps = 0;
  }
  // A static resolution still gets the start ratio or stored size above; only the periodic
  // decisions are left out.
  if (StaticResolution) return;
  if (InvokeRecursively == -1 || InvokeRecursively >= 1) Invoke(kRefresh, regimePeriod);
}

void DynamicResolution::OnFrame() {
  ++fpsAccumulator;
  ++avgFpsAccumulator;
  const Time& time = GetEngine().time;
  if (static_cast<float>(time.unscaledTime) <= fpsNextPeriod) return;

  // 15 frames in a period of 0.5 s give 30.
  const int measured = static_cast<int>(static_cast<float>(fpsAccumulator) / fpsMeasurePeriod);
  // Must compare before currentFps is overwritten. While currentFps is still 0 the first
  // measurement cannot count as a drop. Once set, startAvg stays set for this instance.
  if (measured < currentFps) startAvg = true;
  currentFps = measured;
  fpsAccumulator = 0;
  // Counted from the previous deadline, so late frames do not stretch periods.
  fpsNextPeriod += fpsMeasurePeriod;

  if (BasedOnSceneAvg) {
    const float sceneTime = static_cast<float>(time.TimeSinceLevelLoad());
    if (startAvg && sceneTime > avgFpsStartPeriod) {
      currentAvgFps = static_cast<int>(static_cast<float>(avgFpsAccumulator) / sceneTime);
      lastSceneAvgFps = currentAvgFps;
    } else {
      // As if the whole scene had run at the latest rate.
      currentAvgFps = currentFps;
      // Seeds the count so that the later average starts from a steady rate instead of the slow
      // frames of loading. At 3 s and 40 fps it becomes 120; 15 more frames by 3.5 s then give 135
      // / 3.5, stored as 38.
      avgFpsAccumulator = static_cast<int>(sceneTime * static_cast<float>(currentFps));
    }
  }
  RefreshOverlay();
}

void DynamicResolution::refreshResolution() {
  // lastSceneAvgFps may come from an earlier scene or from this one; zero means that no average is
  // stored.
  const int rate = BasedOnSceneAvg ? (lastSceneAvgFps > 0 ? lastSceneAvgFps : currentAvgFps) : currentFps;
  bool changed = false;
  // A rate of 0 means nothing has been measured yet and must not count as slow. Height alone
  // decides whether a step is possible, while width is limited separately. From 1920x1080 the
  // floor is 1324x745; a first step at 0.82 gives 1574x885, and further ones at 0.92 give heights
  // of 814, 748 and then 745, where the limit holds.
  if (rate >= 1 && rate < InferiorFpsLimit && currentheight > minimalheight) {
    const float factor = resizedState ? kStepDown : kFirstStepDown;
    currentheight = std::max(Scaled(currentheight, factor), minimalheight);
    currentwidth = std::max(Scaled(currentwidth, factor), minimalwidth);
    changed = true;
  } else if (resizedState && rate >= SuperiorFpsLimit && currentheight < originalheight) {
    // The limit keeps the last step from overshooting: with an original height of 1080, 885 goes
    // to 973, 1070 and then 1080 instead of 1177.
    currentheight = std::min(Scaled(currentheight, kStepUp), originalheight);
    currentwidth = std::min(Scaled(currentwidth, kStepUp), originalwidth);
    changed = true;
  }
  // With OnlyOnSceneChange the new size just waits in the class-level fields for the next
  // OnStarted.
  if (changed && !OnlyOnSceneChange) Resize(currentwidth, currentheight);
  // Set even when nothing changed, so a step down after an uneventful first refresh uses 0.92.
  resizedState = true;
  // The count covers changes, not refreshes. With 1, the check repeats every regimePeriod until
  // one change is made, then stops at 0; -1 is never counted down and repeats without end.
  if (InvokeRecursively > 0 && changed) --InvokeRecursively;
  if (InvokeRecursively == -1 || InvokeRecursively >= 1) Invoke(kRefresh, regimePeriod);
}

// Leaves currentwidth and currentheight alone, so a caller can apply a scaled size without
// altering the stored one.
void DynamicResolution::Resize(int width, int height) {
  GetEngine().LogInfo("resizing to " + std::to_string(width) + "x" + std::to_string(height));
  GetEngine().Service<Screen>().SetResolution(width, height, true, TargetFps);
  resizedState = true;
}

void DynamicResolution::RefreshOverlay() {
  // Switching the label off also silences the log, because the log line is written only further
  // down.
  if (!EnableText) {
    text->text.clear();
    return;
  }
  const std::string overlay = Overlay();
  text->text = overlay;
  if (log) GetEngine().LogInfo(overlay);
}

std::string DynamicResolution::Overlay() const {
  std::string tail = "recursively";
  if (InvokeRecursively != -1) {
    tail = std::to_string(InvokeRecursively) + " times\n      ";
    if (BasedOnSceneAvg) tail += "based on scene average";
  }
  const std::string mode =
      std::string("\nMode: ") + (OnlyOnSceneChange ? "only at scene change" : "can change during scene") + " " + tail;
  const Screen& screen = GetEngine().Service<Screen>();
  // The argument order must match the indices in display: the average comes last because it is
  // {8}. The mode text contains no braces, so it passes through formatting unchanged.
  return FormatIndexed(std::string(display) + mode,
                       {std::to_string(currentFps), std::to_string(currentwidth), std::to_string(currentheight),
                        std::to_string(originalwidth), std::to_string(originalheight), std::to_string(screen.Width()),
                        std::to_string(screen.Height()), FloatText(Modifier()), std::to_string(currentAvgFps)});
}

}  // namespace tg
