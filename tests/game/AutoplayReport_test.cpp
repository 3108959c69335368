// The bot's line per level, as the end-to-end tests and a reader parse it.
#include "game/AutoplayReport.h"

#include <gtest/gtest.h>

namespace tg {
namespace {

TEST(AutoplayReport, OneLineWithLevelResultTimeCoinsAndKills) {
  struct Case {
    AutoplayReport report;
    const char* line;
  };
  const Case cases[] = {
      {{2, true, 48.26f, 35, 120, 14, 18}, "autoplay: level 2 won in 48.3 s, coins +35 (balance 120), kills 14/18"},
      {{1, false, 7.0f, 0, 0, 0, 9}, "autoplay: level 1 lost in 7.0 s, coins +0 (balance 0), kills 0/9"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.report.Line(), c.line);
}

}  // namespace
}  // namespace tg
