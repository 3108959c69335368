// The binary killed at every step of every save of a two-level bot run —
// each write, flush, rename and flush of the folder that touches the saved
// progress — never leaves a torn or unreadable store, and the next start
// reads it. The kills are injected by strace at the n-th such system call,
// so they land exactly where a power cut or a kill -9 could.
#include <gmock/gmock.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "support/ScratchDir.h"
#include "support/TrackguardProcess.h"

namespace tg {
namespace {

using nlohmann::json;
using testing_support::ProcessRun;
using testing_support::RunCommand;
using testing_support::ScratchDir;
using testing_support::Trackguard;

namespace fs = std::filesystem;

const std::string kBotRun = "--headless --autoplay --levels 2 --seed 1 --data '" TG_SOURCE_DIR "/data'";
// The steps of a save: write, flush, rename, and the folder's flush.
const char* const kSteps[] = {"write", "fsync", "rename"};

// strace watching only what touches the saved progress and its folder. In a
// sanitized build the traced game runs without LeakSanitizer, whose leak check
// stops the process by tracing it, which a traced process forbids.
std::string Strace(const fs::path& saveDir, const std::string& more) {
  const std::string store = (saveDir / "prefs.json").string();
  return "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" strace -f -qq -P '" + store + "' -P '" + store + ".tmp' -P '" +
         saveDir.string() + "' " + more;
}

// What a clean run saves: after the bot wins level L with balance B, the
// store holds level L + 1 and B coins. A state between two saves is torn.
std::vector<json> SavedStates(const std::string& botOutput) {
  std::vector<json> states;
  const std::regex won("autoplay: level ([0-9]+) won in [^\\n]*\\(balance ([0-9]+)\\)");
  for (std::sregex_iterator it(botOutput.begin(), botOutput.end(), won), end; it != end; ++it)
    states.push_back({{"coins", std::stoi((*it)[2])}, {"level", std::stoi((*it)[1]) + 1}});
  return states;
}

// The first component of `type` in the dump's entity tree.
const json* FindComponent(const json& entities, const std::string& type) {
  for (const auto& [name, entity] : entities.items()) {
    if (auto components = entity.find("components"); components != entity.end())
      for (const json& c : *components)
        if (c.value("type", "") == type) return &c;
    if (auto children = entity.find("children"); children != entity.end())
      if (const json* found = FindComponent(*children, type)) return found;
  }
  return nullptr;
}

// Empty when the run killed at `step` number `n` left a store that is one
// of `states` (or none yet) and that the next start reads; else what is wrong.
std::string KillAndRestart(const fs::path& saveDir, const std::string& step, int n, const std::vector<json>& states) {
  const std::string at = step + " #" + std::to_string(n) + ": ";
  Trackguard(kBotRun + " --save-dir '" + saveDir.string() + "'",
             Strace(saveDir, "-o /dev/null -e inject=" + step + ":signal=KILL:when=" + std::to_string(n)));
  json stored = json::object();
  if (fs::exists(saveDir / "prefs.json")) {
    std::ifstream in(saveDir / "prefs.json");
    stored = json::parse(in, nullptr, false);
    if (std::find(states.begin(), states.end(), stored) == states.end())
      return at + "the store holds " + stored.dump() + ", which no save wrote";
  }
  const ProcessRun next = Trackguard("--headless --frames 2 --seed 1 --data '" TG_SOURCE_DIR "/data' --save-dir '" +
                                     saveDir.string() + "' --state-out '" + (saveDir / "state.json").string() + "'");
  if (next.exitCode != 0 || next.output.find("corrupt") != std::string::npos)
    return at + "the next start: " + next.output;
  std::ifstream in(saveDir / "state.json");
  const json dump = json::parse(in);
  const json* game = FindComponent(dump["entities"], "GameManager");
  if (!game) return at + "the next start has no GameManager";
  if ((*game)["level"] != stored.value("level", 1) || (*game)["coins"] != stored.value("coins", 0))
    return at + "the next start plays level " + (*game)["level"].dump() + " with " + (*game)["coins"].dump() +
           " coins, the store holds " + stored.dump();
  return "";
}

TEST(SaveKillEndToEnd, AKillAtAnyStepOfASaveLeavesAStoreTheNextStartReads) {
  ASSERT_EQ(RunCommand("strace -V").exitCode, 0) << "strace (tools/install-deps) injects the kills";
  ScratchDir dir;
  // The clean run: what it saves, and how often each step happens.
  const fs::path clean = dir / "clean";
  const ProcessRun run =
      Trackguard(kBotRun + " --save-dir '" + clean.string() + "'", Strace(clean, "-o '" + (dir / "trace").string() + "'"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::vector<json> states = SavedStates(run.output);
  ASSERT_EQ(states.size(), 2u) << "the bot wins both levels: " << run.output;
  std::ifstream trace(dir / "trace");
  std::map<std::string, int> counts;
  for (std::string line; std::getline(trace, line);)
    for (const char* step : kSteps)
      if (line.find(std::string(" ") + step + "(") != std::string::npos) ++counts[step];
  ASSERT_GE(counts["rename"], 2) << "a rename per save";

  std::vector<std::pair<std::string, int>> kills;
  for (const auto& [step, count] : counts)
    for (int n = 1; n <= count; ++n) kills.emplace_back(step, n);
  std::vector<std::string> failures(kills.size());
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < 3; ++w)
    workers.emplace_back([&] {
      for (size_t i; (i = next++) < kills.size();)
        failures[i] = KillAndRestart(dir / ("kill-" + std::to_string(i)), kills[i].first, kills[i].second, states);
    });
  for (std::thread& w : workers) w.join();
  for (const std::string& failure : failures) EXPECT_EQ(failure, "");
  EXPECT_GE(kills.size(), 9u) << "write, flush, rename and the folder's flush of every save";
}

}  // namespace
}  // namespace tg
