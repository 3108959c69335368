// CameraController: the camera rig, reached through CameraController::instance.
//
// Every late frame tick (after the vehicle has moved) the rig moves its own
// node after `followTarget` and turns it toward `lookTarget`, each with its
// own smoothing, axes and offset, on scaled time: at time scale 0 it stands
// still. The main camera is a child of the rig; zoom (the scroll wheel
// changes its field of view) and shake act on that camera, not on the rig.
//
// Named presets (CameraPreset) switch the follow and look offsets and the
// follow speed in one call. A preset "Default" holding the offsets authored
// on the rig is put first when the rig is created. The level flow asks for
// "Intro", "Default" and "Death", the vehicle for "Close" while an item is
// dragged and index 0 when the drag ends, camera volumes (CameraTrigger) for
// their own; F3 cycles through the enabled presets.
//
// Free look: a press that hits `raycastLayers` while no item is dragged
// starts a drag; moving the pointer then shifts the look point by
// `freeLookAxis` per screen fraction, up to 2 units on each axis. Every
// release after the view has been shifted raises `onCameraMove` (the
// tutorial waits for it). Screen fractions run from the bottom-left corner,
// x to the right and y upward, so dragging up raises the look point just as
// dragging right moves it right (the pointer itself reports y downward).
//
// The finish line writes `followTarget`, `followSpeed`, `lookTarget` and
// `lookSpeed` directly; the tutorial writes `freeLook`. Explosions call
// ShakeCamera.
#pragma once

#include <string>
#include <vector>

#include "camera/CameraPreset.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"

namespace tg {

class Camera;
class Input;

class CameraController : public Component {
  TG_COMPONENT(CameraController)

 public:
  inline static Ref<CameraController> instance;

  // A follow speed at or above this attaches the rig rigidly: it takes the
  // follow goal and the look target's rotation every frame.
  static constexpr float kSnapSpeed = 1000;
  // Field of view (degrees) per notch of the scroll wheel, and its bounds.
  static constexpr float kZoomStep = 10;
  static constexpr float kMinFieldOfView = 45;
  static constexpr float kMaxFieldOfView = 100;
  // Largest free-look shift on each axis.
  static constexpr float kFreeLookLimit = 2;
  static constexpr const char* kDefaultPresetName = "Default";

  std::string defaultCamPreset = kDefaultPresetName;
  // The follow offset turns with the follow target.
  bool thirdPerson = false;
  bool disableShake = false;
  bool freeLook = true;
  // Offset units per screen fraction dragged, per axis.
  Vec3 freeLookAxis{0};
  // What a press must hit to begin a free-look drag.
  LayerMask raycastLayers;

  // The vehicle when started, if unset.
  Ref<Entity> followTarget;
  // Reciprocal of the position's smoothing time.
  float followSpeed = 12;
  // Per-axis factor on the target position; 0 keeps the rig's own coordinate.
  Vec3 followAxis{1};
  Vec3 followOffset{0};
  // The vehicle when started, if unset.
  Ref<Entity> lookTarget;
  float lookSpeed = 3;
  Vec3 lookAxis{1};
  // Added to the look direction, turned with the follow target.
  Vec3 lookOffset{0};
  std::vector<CameraPreset> presets;

  Event<> onCameraMove;

  void OnCreated() override;
  void OnStarted() override;
  void OnLateFrame() override;

  // Applies the first preset with exactly that name; nothing if none.
  void ChangePreset(const std::string& presetName);
  // Applies the preset at `index`; -1 cycles to the next enabled preset.
  void ChangePreset(int index);
  // Shakes the main camera's rotation by up to `power` degrees for
  // `duration` seconds, unless a tween of the camera is still running.
  void ShakeCamera(float power, float duration);
  // Raises and pulls back the follow offset from the authored one.
  void CamDistance(int distance);
  // Appends a preset holding the current offsets (an authoring aid).
  void CreatePreset();

 private:
  void ApplyPreset(const CameraPreset& preset);
  // Moves presetIndex to the next enabled preset; false when there is none.
  bool CycleToNextEnabled();

  void UpdatePosition(const Entity& target, float dt);
  void UpdateRotation(const Entity& follow, const Entity& look, float dt);

  // CameraControllerInput.cpp: the wheel and the pointer.
  void Zoom(float scroll);
  void HandlePointer(const Input& input);
  bool PressHitsRaycastLayers(Vec2 pointer);
  Vec3 GetRelativeMousePosition(const Input& input) const;
  // The main camera, or nullptr with a log line saying what could not be done.
  Camera* MainCamera(const char* purpose) const;

  // The follow offset as authored, the base of CamDistance.
  Vec3 initOffset{0};
  // Accumulated free-look shift; kept for the rest of the scene.
  Vec3 freeLookOffset{0};
  // A free-look drag is in progress.
  bool isDragging = false;
  // The follow speed as authored, restored by presets whose speed is -1.
  float initFollowSpeed = 0;
  int presetIndex = 0;
  // State of the position smoothing, kept between frames.
  Vec3 velocity{0};
  // Last pointer position in screen fractions.
  Vec3 mousePos{0};
};

}  // namespace tg
