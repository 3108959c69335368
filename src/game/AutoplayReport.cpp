/*
 * Formats a level's result as one line; snprintf cuts off whatever exceeds the 160-byte buffer.
 */
#include "game/AutoplayReport.h"

#include <cstdio>

namespace tg {

std::string AutoplayReport::Line() const {
  char line[160];
  std::snprintf(line, sizeof line, "autoplay: level %d %s in %.1f s, coins %+d (balance %d), kills %d/%d", level,
                won ? "won" : "lost", gameTime, levelCoins, coins, kills, enemies);
  return line;
}

}  // namespace tg
