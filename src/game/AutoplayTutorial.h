// AutoplayTutorial: what the level's tutorial asks of the bot, read the way
// a player reads it: from the hint on screen, and from the markers still
// ahead on the track.
//
// Markers "1" and "2" each ask for an install made after the vehicle stops
// there, so a player who filled every slot (or spent all the energy) before
// could not answer them; the bot keeps one free slot and enough energy for
// each install marker still ahead.
#pragma once

namespace tg {

class Scene;

enum class TutorialAsk { Nothing, Install, Sell, MoveCamera };

struct TutorialView {
  // The hint shown now.
  TutorialAsk asked = TutorialAsk::Nothing;
  // Install markers ("1", "2") the vehicle has not reached yet.
  int installsAhead = 0;
};

// Without a live tutorial in the level: nothing asked, nothing ahead.
TutorialView ReadTutorial(const Scene& scene);

}  // namespace tg
