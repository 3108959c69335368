// The scene core under the load of a busy level:
//  - one frame of a scene of 2,000 entities with 3 components each (two
//    frame ticks and a late tick, each doing a little work);
//  - loading a scene of 500 such entities from its JSON document (both
//    passes, then the created/enabled moments), with and without parsing;
//  - cloning a 500-entity template whose components hold references into
//    the template (remapped into the copy).
// Targets on the development machine: a frame under 0.2 ms, a clone under 0.5 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/data/DataLoader.h"
#include "platform/data/JsonText.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Scene.h"

namespace tg {
namespace {

class Mover : public Component {
  TG_COMPONENT(Mover)
 public:
  Vec3 velocity{0.1f, 0, 0.2f};
  void OnFrame() override {
    Entity& e = GetEntity();
    e.SetLocalPosition(e.LocalPosition() + velocity * GetEngine().time.deltaTime);
  }
};
void Mover::Describe(TypeBuilder<Mover>& t) { t.Name("Mover").Field("velocity", &Mover::velocity); }

class Spinner : public Component {
  TG_COMPONENT(Spinner)
 public:
  float degreesPerSecond = 45;
  void OnFrame() override {
    const float dt = GetEngine().time.deltaTime;
    if (dt != stepDt_) {  // the frame time rarely changes: turn by a kept step
      step_ = FromEuler({0, degreesPerSecond * dt, 0});
      stepDt_ = dt;
    }
    Entity& e = GetEntity();
    e.SetLocalRotation(e.LocalRotation() * step_);
  }

 private:
  Quat step_{kIdentity};
  float stepDt_ = -1;
};
void Spinner::Describe(TypeBuilder<Spinner>& t) { t.Name("Spinner").Field("degreesPerSecond", &Spinner::degreesPerSecond); }

// Late tick: reads where the entity ended up this frame, as followers do.
class Follower : public Component {
  TG_COMPONENT(Follower)
 public:
  Ref<Entity> anchor;
  Vec3 seen{0};
  void OnLateFrame() override { seen = anchor ? anchor->Position() : GetEntity().Position(); }
};
void Follower::Describe(TypeBuilder<Follower>& t) { t.Name("Follower").Field("anchor", &Follower::anchor); }

void RegisterTypes(Engine& engine) {
  engine.types.Add<Mover>();
  engine.types.Add<Spinner>();
  engine.types.Add<Follower>();
}

// `count` entities as JSON: groups of 100 (a root and its 99 children), each
// with the three components; a follower's anchor is its group's root.
Json EntitiesDocument(int count) {
  Json roots = Json::array();
  for (int made = 0; made < count;) {
    std::string group = "Group " + std::to_string(roots.size());
    auto components = [&](int i) {
      return Json::array({{{"type", "Mover"}, {"velocity", {0.1 * (i % 7), 0, 0.2}}},
                          {{"type", "Spinner"}, {"degreesPerSecond", 10 + i % 30}},
                          {{"type", "Follower"}, {"anchor", group}}});
    };
    Json root = {{"name", group}, {"position", {made, 0, 0}}, {"components", components(made)}};
    ++made;
    Json children = Json::array();
    for (int c = 0; c < 99 && made < count; ++c, ++made)
      children.push_back({{"name", std::string("e").append(std::to_string(c))}, {"position", {0, c * 0.1, 1}}, {"components", components(made)}});
    root["children"] = std::move(children);
    roots.push_back(std::move(root));
  }
  return {{"entities", std::move(roots)}};
}

struct LoadedEngine {
  Engine engine;
  std::shared_ptr<DataLoader> loader = std::make_shared<DataLoader>(engine, TG_SOURCE_DIR "/data");
  LoadedEngine() {
    engine.SetLogSink([](LogLevel, const std::string&) {});
    RegisterTypes(engine);
  }
};

void BM_FrameOf2000Entities(benchmark::State& state) {
  LoadedEngine l;
  l.engine.SetScene(l.loader->BuildScene("Bench", EntitiesDocument(2000), "bench"));
  l.engine.Frame(1.0f / 60);  // the starts
  for (auto _ : state) l.engine.Frame(1.0f / 60);
  state.counters["components"] = static_cast<double>(l.engine.CurrentScene()->LiveComponentCount());
}
BENCHMARK(BM_FrameOf2000Entities)->Unit(benchmark::kMicrosecond);

void BM_LoadSceneOf500Entities(benchmark::State& state) {
  LoadedEngine l;
  const Json document = EntitiesDocument(500);
  for (auto _ : state) {
    std::unique_ptr<Scene> scene = l.loader->BuildScene("Bench", document, "bench");
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadSceneOf500Entities)->Unit(benchmark::kMicrosecond);

void BM_ParseAndLoadSceneOf500Entities(benchmark::State& state) {
  LoadedEngine l;
  const std::string text = EntitiesDocument(500).dump(1);
  for (auto _ : state) {
    std::unique_ptr<Scene> scene = l.loader->BuildScene("Bench", ParseJsonText(text, "bench"), "bench");
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseAndLoadSceneOf500Entities)->Unit(benchmark::kMicrosecond);

// A 500-entity template (a root, then every entity under the one eight
// places before it), each with the three components; followers point at
// their parent, so every reference is remapped into the copy.
std::unique_ptr<Entity> Template500() {
  auto root = std::make_unique<Entity>("Convoy");
  std::vector<Entity*> all{root.get()};
  for (int i = 1; i < 500; ++i) {
    Entity* parent = all[(i - 1) / 8];
    Entity& e = parent->CreateChild("part " + std::to_string(i));
    e.SetLocalPosition({0.1f * i, 0, 0});
    all.push_back(&e);
  }
  for (size_t i = 0; i < all.size(); ++i) {
    all[i]->AddComponent<Mover>();
    all[i]->AddComponent<Spinner>();
    all[i]->AddComponent<Follower>().anchor = all[i]->Parent();
  }
  return root;
}

void BM_Clone500EntityTemplate(benchmark::State& state) {
  LoadedEngine l;
  Scene& scene = l.engine.SetScene(std::make_unique<Scene>(l.engine, "Bench"));
  std::unique_ptr<Entity> convoy = Template500();
  for (auto _ : state) {
    Entity& copy = scene.Clone(*convoy);
    benchmark::DoNotOptimize(&copy);
    state.PauseTiming();
    scene.Destroy(copy);
    l.engine.Frame(0);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Clone500EntityTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tg

BENCHMARK_MAIN();
