// Tutorial: teaches the three gestures of the game on the track itself.
//
// The tutorial entity carries four marker colliders on child entities named
// "1" to "4" and four hint entities. A solid contact of the vehicle (layer 8)
// with a marker switches that marker off, brings the vehicle to a stop and
// shows a hint; the hint goes and the ride resumes as soon as the player
// does what it asks: install an item ("1", "2"), sell one ("3") or move the
// camera in free look ("4"). Free look stays off until marker "4". Every
// resume returns to the speed the vehicle had when the tutorial started, not
// to a faster speed gained at checkpoints since. The markers need no body:
// the tutorial's entity becomes a kinematic body when it starts (unless the
// data gave it one), so their contacts with the vehicle reach it.
#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"
#include "platform/scene/TypeInfo.h"

namespace tg {

class Player;

class Tutorial : public Component {
  TG_COMPONENT(Tutorial)

 public:
  // Hints, shown at markers "1", "2", "3" and "4".
  Ref<Entity> dragInfo;
  Ref<Entity> arrowInfo;
  Ref<Entity> removeInfo;
  Ref<Entity> camInfo;

  void OnStarted() override;
  void OnContact(const Contact& contact) override;

  // Each handler dismisses its hint, resumes the ride and unsubscribes itself.
  void OnPlayerItemEquiped();
  void OnPlayerItemRemoved();
  void OnCameraMove();

 private:
  void HearTheMarkers();
  // Stops the vehicle and shows `hint`.
  void Halt(Ref<Entity>& hint);
  void Resume();
  static void Show(Ref<Entity>& hint, bool shown);

  Ref<Player> player;
  float playerSpeed = 0;
};

}  // namespace tg
