// The rig's set-up, presets, late frame tick, motion and shake. The wheel's
// zoom and the pointer's free look are in CameraControllerInput.cpp.
#include "camera/CameraController.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "vehicle/Player.h"

namespace tg {

namespace {

// The shake of an explosion: ten direction changes a second, each turning
// up to 90 degrees away from the last, in any direction, dying out.
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90;

}  // namespace

void CameraController::Describe(TypeBuilder<CameraController>& t) {
  t.Name("CameraController")
      .ClassState("instance", &CameraController::instance)
      .State("initOffset", &CameraController::initOffset)
      .Field("defaultCamPreset", &CameraController::defaultCamPreset)
      .Field("thirdPerson", &CameraController::thirdPerson)
      .Field("disableShake", &CameraController::disableShake)
      .Field("freeLook", &CameraController::freeLook)
      .Field("freeLookAxis", &CameraController::freeLookAxis)
      .State("freeLookOffset", &CameraController::freeLookOffset)
      .State("isDragging", &CameraController::isDragging)
      .Field("raycastLayers", &CameraController::raycastLayers)
      .Field("followTarget", &CameraController::followTarget)
      .Field("followSpeed", &CameraController::followSpeed)
      .State("initFollowSpeed", &CameraController::initFollowSpeed)
      .Field("followAxis", &CameraController::followAxis)
      .Field("followOffset", &CameraController::followOffset)
      .Field("lookTarget", &CameraController::lookTarget)
      .Field("lookSpeed", &CameraController::lookSpeed)
      .Field("lookAxis", &CameraController::lookAxis)
      .Field("lookOffset", &CameraController::lookOffset)
      .Field("presets", &CameraController::presets)
      .State("presetIndex", &CameraController::presetIndex)
      .State("velocity", &CameraController::velocity)
      .State("mousePos", &CameraController::mousePos)
      // Authoring aids, reachable from the data by name.
      .Message("CamDistance", &CameraController::CamDistance)
      .Message("CreatePreset", &CameraController::CreatePreset);
}

// ---------------------------------------------------------------------------
// Set-up

void CameraController::OnCreated() {
  instance = this;
  // Taken before ChangePreset below can overwrite followOffset, since CamDistance measures from
  // the authored value.
  initOffset = followOffset;
  // Being first, the rig's own framing wins over an authored preset of the
  // same name.
  CameraPreset authored;
  // The preset's followSpeed stays at kInitialSpeed, so taking it restores the rig's authored
  // speed.
  authored.name = kDefaultPresetName;
  authored.followOffset = followOffset;
  authored.lookOffset = lookOffset;
  presets.insert(presets.begin(), authored);
  // Must come before ChangePreset: a preset with kInitialSpeed copies initFollowSpeed, which would
  // still be 0 here, and UpdatePosition divides by the follow speed.
  initFollowSpeed = followSpeed;
  // If no preset has this name, nothing is applied and the rig keeps its authored offsets and
  // speed.
  ChangePreset(defaultCamPreset);
}

// Targets that are already set are kept. Without a vehicle, unset ones stay empty and OnLateFrame
// skips the motion that needs them.
void CameraController::OnStarted() {
  Player* vehicle = Player::instance.Get();
  if (!vehicle) return;
  if (!followTarget) followTarget = &vehicle->GetEntity();
  if (!lookTarget) lookTarget = &vehicle->GetEntity();
}

// ---------------------------------------------------------------------------
// Presets

void CameraController::ChangePreset(const std::string& presetName) {
  for (size_t i = 0; i < presets.size(); ++i)
    if (presets[i].name == presetName) {
      // The cast selects the index overload. A disabled preset is taken too, as only cycling
      // checks the flag.
      ChangePreset(static_cast<int>(i));
      return;
    }
}

void CameraController::ChangePreset(int index) {
  // Tested before the range check, which would otherwise reject -1 as out of range.
  if (index == -1) {
    if (!CycleToNextEnabled()) return;
  } else if (index < 0 || index >= static_cast<int>(presets.size())) {
    GetEngine().LogWarning("CameraController on \"" + GetEntity().Path() + "\": no preset at index " +
                           std::to_string(index) + " of " + std::to_string(presets.size()) +
                           "; the framing stays");
    return;
  } else {
    presetIndex = index;
  }
  ApplyPreset(presets[static_cast<size_t>(presetIndex)]);
}

// Starts one past the current preset and tries each entry once, the current one last, so a sole
// enabled preset is chosen again. With three presets and presetIndex 2, the step to 3 wraps to 0;
// if that one is disabled, 1 is next. An empty list goes straight to the warning.
bool CameraController::CycleToNextEnabled() {
  const int count = static_cast<int>(presets.size());
  for (int tries = 0; tries < count; ++tries) {
    ++presetIndex;
    if (presetIndex > count - 1) presetIndex = 0;
    if (presets[static_cast<size_t>(presetIndex)].enabled) return true;
  }
  GetEngine().LogWarning("CameraController on \"" + GetEntity().Path() +
                         "\": no enabled preset to cycle to; the framing stays");
  return false;
}

void CameraController::ApplyPreset(const CameraPreset& preset) {
  followOffset = preset.followOffset;
  lookOffset = preset.lookOffset;
  // An exact float comparison works here because kInitialSpeed is a marker that is assigned, not
  // calculated.
  followSpeed = preset.followSpeed == CameraPreset::kInitialSpeed ? initFollowSpeed : preset.followSpeed;
}

void CameraController::CamDistance(int distance) {
  const float d = static_cast<float>(distance);
  // Built from initOffset rather than the current offset, so repeated calls do not add up. With
  // initOffset (0, 3, -6), a distance of 2 gives (0, 5, -8).
  followOffset = initOffset + Vec3(0, d, -d);
}

// The new entry keeps the default name, kInitialSpeed and the enabled flag, so cycling can reach
// it at once. The current follow speed is not stored.
void CameraController::CreatePreset() {
  CameraPreset preset;
  preset.followOffset = followOffset;
  preset.lookOffset = lookOffset;
  presets.push_back(preset);
}

// ---------------------------------------------------------------------------
// Motion

void CameraController::OnLateFrame() {
  const float dt = GetEngine().time.deltaTime;
  const Entity* follow = followTarget.Get();
  const Entity* look = lookTarget.Get();
  // Position goes first because UpdateRotation aims from where the rig stands after this move.
  if (follow) UpdatePosition(*follow, dt);
  // The look offset turns with the follow target, so turning needs both.
  if (follow && look) UpdateRotation(*follow, *look, dt);
  // Input is read after the motion, so a new preset or free-look shift moves the rig from the next
  // late frame on.
  if (const Input* input = GetEngine().FindService<Input>()) {
    if (input->GetKeyDown(Key::F3)) ChangePreset(-1);
    if (const float scroll = input->ScrollDelta(); scroll != 0) Zoom(scroll);
    HandlePointer(*input);
  }
}

void CameraController::UpdatePosition(const Entity& target, float dt) {
  Entity& rig = GetEntity();
  const Vec3 targetPosition = target.Position();
  // Starting from the rig's own position leaves any axis with a followAxis of 0 where it is.
  Vec3 goal = rig.Position();
  if (thirdPerson) {
    // This mode uses the full target position and ignores followAxis.
    goal = targetPosition + target.Rotation() * followOffset;
  } else {
    // The factor scales the target's world coordinate before the offset is added: target 10,
    // factor 0.5 and offset 2 give a goal of 7.
    for (int axis = 0; axis < 3; ++axis)
      if (followAxis[axis] != 0) goal[axis] = targetPosition[axis] * followAxis[axis] + followOffset[axis];
  }
  // A followSpeed of 12 gives a smoothing time of 1/12, about 0.083 s; velocity carries the motion
  // from one frame to the next.
  if (followSpeed >= kSnapSpeed)
    rig.SetPosition(goal);
  else
    rig.SetPosition(SmoothDamp(rig.Position(), goal, velocity, 1.0f / followSpeed, dt));
}

void CameraController::UpdateRotation(const Entity& follow, const Entity& look, float dt) {
  Entity& rig = GetEntity();
  // The follow speed, not lookSpeed, decides this. A rigid rig copies the look target's rotation,
  // so the look offsets, lookAxis and free look have no effect.
  if (followSpeed >= kSnapSpeed) {
    rig.SetRotation(look.Rotation());
    return;
  }
  const Vec3 lookPoint = look.Position() + look.Rotation() * freeLookOffset;
  // lookAxis multiplies the finished direction per world axis, so (1, 0, 1) removes the vertical
  // part and keeps the rig level.
  const Vec3 direction = (lookPoint - rig.Position() + follow.Rotation() * lookOffset) * lookAxis;
  const Quat goal = LookRotation(direction, kUp);
  // With lookSpeed 3 and a frame of 1/60 s the factor is 0.5, half of the remaining turn. The cap
  // at 1 keeps a long frame from turning past the goal.
  rig.SetRotation(Slerp(rig.Rotation(), goal, std::min(1.0f, lookSpeed * 10 * dt)));
}

// ---------------------------------------------------------------------------
// Shake

void CameraController::ShakeCamera(float power, float duration) {
  if (disableShake) return;
  Camera* camera = MainCamera("shake");
  if (!camera) return;
  // The shake turns the camera's own node, so it does not compete with UpdateRotation, which
  // writes the rig's.
  Entity& node = camera->GetEntity();
  TweenManager& tweens = Tweens(*this);
  // A running shake (or any other tween of the camera) is left to finish.
  if (tweens.IsTweening(&node)) return;
  tweens.Play(EntityTween::ShakeRotation(node)
                  .Over(duration)
                  .Strength(power)
                  .Vibrato(kShakeVibrato)
                  .Randomness(kShakeRandomness)
                  .FadeOut()
                  .FullRandomness());
}

}  // namespace tg
