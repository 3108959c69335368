// Component: the base of every behaviour attached to an entity.
//
// The hooks a component may override, by what calls them (where each one
// falls in a frame is written once, in docs/architecture.md, "The frame"):
//   OnCreated      once, when the entity is first active in the hierarchy
//                  (loaded or cloned active, or activated later); all
//                  components of a loaded or cloned tree are created before
//                  any of them is enabled
//   OnEnabled      after creation and whenever it becomes enabled and active
//   OnStarted      once, before its first tick (a component disabled in the
//                  data starts when it is first enabled)
//   OnPhysicsTick  every fixed physics tick (kFixedTick of scaled time)
//   OnTriggerEnter/Stay/Exit, OnContact   physics reports, after each step
//   OnFrame        every frame
//   OnLateFrame    every frame, after all frame ticks
//   OnBecameVisible / OnBecameInvisible   a renderer of the entity entered or
//                  left the main camera's view
//   OnDisabled     when disabled, deactivated or destroyed
//   OnDestroyed    when the entity or component is freed (end of frame)
//   OnQuit         when the application quits
// Execution order between component types is declared once in the type
// registry (GameManager before the rest); within a type, the order in which
// components entered the scene. Only the per-frame hooks a type overrides
// are called (an empty OnFrame costs nothing).
//
// Every hook runs inside the fault boundary (Scene::Dispatch): a Fault
// (missing reference, child, template or component) ends that hook with one
// log line naming the component, the entity path and the operation.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Object.h"
#include "platform/scene/Routine.h"
#include "platform/scene/TypeInfo.h"

namespace tg {

class Collider;
struct Contact;
class Engine;
class Entity;
class Scene;
struct ExecutionOrder;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  virtual const TypeInfo& Type() const = 0;

  Entity& GetEntity() const { return *entity_; }
  // The scene of the entity. Components of templates have none: calling
  // this on them is a fault.
  Scene& GetScene() const;
  Engine& GetEngine() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // --- lifecycle hooks
  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnStarted() {}
  virtual void OnPhysicsTick() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnContact(const Contact&) {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  virtual void OnQuit() {}

  // --- timed work owned by this component (ends when it is freed)
  // Starts a routine; its first step runs at once, inside this call.
  RoutineId StartRoutine(Routine routine, std::string name = {});
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  // Calls the operation `message` (declared with TypeBuilder::Message) after
  // `delay` scaled seconds, once, or repeating every `interval` seconds.
  void Invoke(const std::string& message, float delay);
  void InvokeRepeating(const std::string& message, float firstDelay, float interval);
  void CancelInvoke(const std::string& message = {});

 private:
  friend class Scene;
  friend class Entity;
  friend class TickList;
  friend struct ExecutionOrder;
  Entity* entity_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;       // enabled and active in the hierarchy, OnEnabled sent
  bool removed_ = false;    // marked for removal
  int order_ = 0;           // the type's execution order, read when entering the scene
  uint64_t seq_ = 0;        // creation sequence, for stable ordering
  uint32_t tickSlot_[3] = {UINT32_MAX, UINT32_MAX, UINT32_MAX};  // positions in the scene's tick lists
};

}  // namespace tg
