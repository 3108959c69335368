// The audio tests never reach the machine's sound hardware: with no OpenAL
// drivers the default device cannot open, exactly as on a machine without a
// sound card. Set during start-up, before OpenAL reads its configuration.
#pragma once

#include <cstdlib>

namespace tg::test {

inline const bool kNoSoundDrivers = setenv("ALSOFT_DRIVERS", "none", 1) == 0;

}  // namespace tg::test
