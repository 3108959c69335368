// Runs the real trackguard binary (TG_TRACKGUARD) with a command line and
// returns its exit code and everything it printed.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace tg::vehicle_testing {

struct ProcessRun {
  int exitCode = -1;
  std::string output;
};

inline ProcessRun Trackguard(const std::string& args) {
  ProcessRun run;
  FILE* pipe = popen(("'" TG_TRACKGUARD "' " + args + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace tg::vehicle_testing
