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

class Entity;
class Tutorial;

enum class TutorialAsk { Nothing, Install, Sell, MoveCamera };

struct TutorialView {
  // The hint shown now.
  TutorialAsk asked = TutorialAsk::Nothing;
  // Install markers ("1", "2") the vehicle has not reached yet.
  int installsAhead = 0;
};

// The tutorial that comes with the level's data, live or not; nullptr for a
// level without one. A level's tutorial is part of its template, so one
// look per level is enough (the scene holds thousands of entities).
Tutorial* FindLevelTutorial(const Entity& level);

// Without a live tutorial: nothing asked, nothing ahead.
TutorialView ReadTutorial(const Tutorial* tutorial);

}  // namespace tg
