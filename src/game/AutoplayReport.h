// AutoplayReport: the one line the bot prints for every level it played, so
// that a run of `trackguard --headless --autoplay` reads like a score sheet:
//
//   autoplay: level 2 won in 48.3 s, coins +35 (balance 120), kills 14/18
#pragma once

#include <string>

namespace tg {

struct AutoplayReport {
  int level = 0;
  bool won = false;
  float gameTime = 0;   // game seconds from the start to the end of the level
  int levelCoins = 0;   // collected during the level
  int coins = 0;        // the balance afterwards
  int kills = 0;
  int enemies = 0;

  std::string Line() const;
};

}  // namespace tg
