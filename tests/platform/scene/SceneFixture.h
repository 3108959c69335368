// Shared fixture of the scene tests: an engine whose log lines are kept, one
// scene built in code, and Probe, a tiny component that writes every
// lifecycle moment it meets into a journal ("label moment") and can be told
// to do something in any of them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Scene.h"

namespace tg::test {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class Probe : public Component {
  TG_COMPONENT(Probe)
 public:
  std::string label = "probe";
  int value = 0;
  Ref<Entity> target;
  Ref<Probe> peer;

  // Called after the moment is written down, with the moment's name.
  std::function<void(Probe&, const std::string&)> act;
  int frames = 0;
  int lateFrames = 0;
  int physicsTicks = 0;
  std::vector<std::string> received;  // named messages and delayed calls

  void OnCreated() override { Meet("created"); }
  void OnEnabled() override { Meet("enabled"); }
  void OnStarted() override { Meet("started"); }
  void OnPhysicsTick() override {
    ++physicsTicks;
    Act("physics tick");
  }
  void OnFrame() override {
    ++frames;
    Act("frame");
  }
  void OnLateFrame() override {
    ++lateFrames;
    Act("late frame");
  }
  void OnDisabled() override { Meet("disabled"); }
  void OnDestroyed() override { Meet("destroyed"); }
  void OnQuit() override { Meet("quit"); }

  void Ping() { received.push_back("Ping"); }
  void Count(int n) { received.push_back("Count " + std::to_string(n)); }
  void Scale(float f) { received.push_back("Scale " + std::to_string(f)); }
  void Say(std::string s) { received.push_back("Say " + s); }

 private:
  // Frame-rate moments are acted on but not written down (too many).
  void Act(const std::string& moment) {
    if (act) act(*this, moment);
  }
  void Meet(const std::string& moment) {
    Journal().push_back(label + " " + moment);
    Act(moment);
  }
};

inline void Probe::Describe(TypeBuilder<Probe>& t) {
  t.Name("Probe")
      .Field("label", &Probe::label)
      .Field("value", &Probe::value)
      .Field("target", &Probe::target)
      .Field("peer", &Probe::peer)
      .Message("Ping", &Probe::Ping)
      .Message("Count", &Probe::Count)
      .Message("Scale", &Probe::Scale)
      .Message("Say", &Probe::Say);
}

// Same as Probe, as a second type for execution order (registered early).
class EarlyProbe : public Probe {
  TG_COMPONENT(EarlyProbe)
};
inline void EarlyProbe::Describe(TypeBuilder<EarlyProbe>& t) { t.Name("EarlyProbe").Base<Probe>(); }

class SceneTest : public ::testing::Test {
 protected:
  SceneTest() {
    Journal().clear();
    engine.SetLogSink([this](LogLevel, const std::string& line) { log.push_back(line); });
    engine.types.Add<Probe>();
    engine.types.Add<EarlyProbe>(-100);
    scene = &engine.SetScene(std::make_unique<Scene>(engine, "Test"));
  }

  static constexpr float kDt = 1.0f / 60.0f;
  void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }

  // Entity named `label` with one probe labelled `label`, made like a clone
  // so that the label is there from the first moment.
  template <class P = Probe>
  P& Add(const std::string& label, Entity* parent = nullptr) {
    Entity made(label);
    made.AddComponent<P>().label = label;
    return *scene->Clone(made, parent).template GetComponent<P>();
  }

  // Journal lines whose moment is `moment` ("created"), as their labels.
  static std::vector<std::string> Who(const std::string& moment) {
    std::vector<std::string> out;
    const std::string tail = " " + moment;
    for (const std::string& line : Journal())
      if (line.size() > tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
        out.push_back(line.substr(0, line.size() - tail.size()));
    return out;
  }

  Engine engine;
  Scene* scene = nullptr;
  std::vector<std::string> log;
};

}  // namespace tg::test
