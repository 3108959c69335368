/*
 * Passes a component's requests on to the scene that holds its entity, handing over the component
 * itself as owner of the routine or delayed call. Nearly all of it goes through GetScene, so a
 * component outside a scene gets a Fault naming its type.
 */
#include "platform/scene/Component.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Scene.h"

namespace tg {

Scene& Component::GetScene() const {
  Scene* s = entity_ ? entity_->GetScene() : nullptr;
  if (!s) throw Fault(Type().name + " is not in a scene");
  return *s;
}

Engine& Component::GetEngine() const { return GetScene().GetEngine(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag has already changed when the scene is told. Outside a scene only the flag changes.
  if (entity_ && entity_->GetScene()) entity_->GetScene()->OnEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const { return live_; }

RoutineId Component::StartRoutine(Routine routine, std::string name) {
  return GetScene().StartRoutine(*this, std::move(routine), std::move(name));
}

void Component::StopRoutine(RoutineId id) { GetScene().StopRoutine(id); }
void Component::StopAllRoutines() { GetScene().StopRoutines(*this); }

// The interval -1 stands for a single call.
void Component::Invoke(const std::string& message, float delay) { GetScene().Invoke(*this, message, delay, -1); }

void Component::InvokeRepeating(const std::string& message, float firstDelay, float interval) {
  GetScene().Invoke(*this, message, firstDelay, interval);
}

void Component::CancelInvoke(const std::string& message) { GetScene().CancelInvoke(*this, message); }

}  // namespace tg
