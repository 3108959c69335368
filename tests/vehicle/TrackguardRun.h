// The real trackguard binary for the vehicle's end-to-end tests, through the
// shared runner.
#pragma once

#include "support/TrackguardProcess.h"

namespace tg::vehicle_testing {

using testing_support::ProcessRun;
using testing_support::Trackguard;

}  // namespace tg::vehicle_testing
