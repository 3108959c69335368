// Runs the real trackguard binary for end-to-end tests: the test suite's
// CMakeLists defines TG_TRACKGUARD as the executable's path. The command
// line is passed through a shell, so quote paths ('...').
//
//   const ProcessRun run = Trackguard("--headless --frames 60 --data '" + dir + "'");
//   ASSERT_EQ(run.exitCode, 0) << run.output;
//
// `launcher` goes in front of the binary: "timeout 30" for a run that must
// not hang the suite, "strace ..." for one that is traced.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace tg::testing_support {

struct ProcessRun {
  int exitCode = -1;    // -1 when the process could not start or did not exit normally
  std::string output;   // stdout and stderr together
};

// Any shell command, its output and exit code (installed copies of the
// game, the build's install and packaging tools).
inline ProcessRun RunCommand(const std::string& command) {
  ProcessRun run;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

inline ProcessRun Trackguard(const std::string& args, const std::string& launcher = "") {
  return RunCommand(launcher + " '" TG_TRACKGUARD "' " + args);
}

}  // namespace tg::testing_support
