/*
 * Turns the tutorial's hints and marker colliders into the TutorialView from which the bot picks
 * its next action. It only reads the scene.
 */
#include "game/AutoplayTutorial.h"

#include "platform/physics/Collider.h"
#include "platform/scene/Entity.h"
#include "vehicle/Tutorial.h"

namespace tg {

namespace {

bool Shown(const Ref<Entity>& hint) { return hint && hint->ActiveSelf(); }

// A marker switches its collider off when the vehicle touches it.
bool Untouched(const Collider& marker) {
  const std::string& name = marker.GetEntity().Name();
  return marker.Enabled() && (name == "1" || name == "2");
}

}  // namespace

Tutorial* FindLevelTutorial(const Entity& level) { return level.GetComponentInChildren<Tutorial>(true); }

TutorialView ReadTutorial(const Tutorial* tutorial) {
  TutorialView view;
  if (!tutorial || !tutorial->Enabled() || !tutorial->GetEntity().ActiveInHierarchy()) return view;
  // The first shown hint in this order wins: with dragInfo and removeInfo both shown, the answer
  // is Install.
  if (Shown(tutorial->dragInfo) || Shown(tutorial->arrowInfo)) view.asked = TutorialAsk::Install;
  else if (Shown(tutorial->removeInfo)) view.asked = TutorialAsk::Sell;
  else if (Shown(tutorial->camInfo)) view.asked = TutorialAsk::MoveCamera;
  // With "1" switched off and "2" still enabled, installsAhead comes to 1.
  for (const Collider* marker : tutorial->GetEntity().GetComponentsInChildren<Collider>())
    if (Untouched(*marker)) ++view.installsAhead;
  return view;
}

}  // namespace tg
