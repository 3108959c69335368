// The cost of one physics tick in a busy level: 300 dynamic bodies, 300
// static colliders, 50 trigger volumes with overlaps and 200 ray casts per
// tick. Reported per tick: the whole tick, the time inside Bullet's own
// step, the physics layer's own work around it, and the ray casts. Measured
// twice: on the PhysicsWorld alone, and with the same level made of entities
// and components (placement sync, write-back and report dispatch included).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/InstallPhysics.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"

namespace tg {
namespace {

constexpr int kDynamic = 300;
constexpr int kStatic = 300;
constexpr int kTriggers = 50;
constexpr int kRays = 200;
constexpr float kArea = 30;  // half size of the square the level covers

// The level at the level of bodies and colliders. The constructor builds it and lets it settle;
// each measured tick then calls Tick and CastRays. Both draw from the one rng, seeded with 42, so
// an added draw anywhere shifts the positions that follow it.
struct BusyLevel {
  PhysicsWorld world;
  std::vector<BodyId> dynamic;
  std::vector<BodyId> sweepers;  // kinematic bodies carrying trigger spheres
  std::mt19937 rng{42};
  std::uniform_real_distribution<float> across{-kArea, kArea};
  int tick = 0;

  BusyLevel() {
    ColliderDef ground;
    // 70 units wide, 5 more on each side than the square that positions are drawn from; centred at
    // -0.5 with height 1, its top lies at y = 0.
    ground.shape = Shape::Box(Vec3(2 * kArea + 10, 1, 2 * kArea + 10));
    ground.pose.position = Vec3(0, -0.5f, 0);
    world.CreateCollider(ground);
    // Starts at 1 because the ground counts as one of the kStatic colliders.
    for (int i = 1; i < kStatic; ++i) {  // props: pillars and crates
      ColliderDef prop;
      // Odd i gives a box of height 2 to 4 (i = 5: 2 + 5 % 3 = 4), even i a sphere.
      prop.shape = i % 2 ? Shape::Box(Vec3(1, 2 + i % 3, 1)) : Shape::Sphere(0.8f);
      prop.pose.position = Vec3(across(rng), 1, across(rng));
      prop.layer = 1;
      world.CreateCollider(prop);
    }
    const Shape shapes[] = {Shape::Box(Vec3(0.6f)), Shape::Sphere(0.35f), Shape::Capsule(0.25f, 1)};
    for (int i = 0; i < kDynamic; ++i) {
      BodyDef def;
      // Twenty starting heights, 2 to 21, spread the bodies out vertically (i = 45 starts at 2 + 5
      // = 7).
      def.pose.position = Vec3(across(rng), 2 + static_cast<float>(i % 20), across(rng));
      BodyId b = world.CreateBody(def);
      ColliderDef col;
      col.shape = shapes[i % 3];
      col.body = b;
      col.layer = 2;
      world.CreateCollider(col);
      dynamic.push_back(b);
    }
    for (int i = 0; i < kTriggers / 2; ++i) {  // volumes lying on the ground: checkpoints, pickups, water
      ColliderDef volume;
      volume.shape = Shape::Box(Vec3(6, 3, 6));
      volume.pose.position = Vec3(across(rng), 1.5f, across(rng));
      volume.isTrigger = true;
      volume.layer = 3;
      world.CreateCollider(volume);
    }
    // The remainder rather than a second half, so the two kinds add up to kTriggers for an odd
    // count too: 51 would give 25 and 26. The spheres get their places from Tick, before the first
    // step.
    for (int i = 0; i < kTriggers - kTriggers / 2; ++i) {  // moving detection spheres: weapons, shooters
      BodyDef def;
      def.type = BodyType::Kinematic;
      BodyId b = world.CreateBody(def);
      ColliderDef sphere;
      sphere.shape = Shape::Sphere(4);
      sphere.body = b;
      sphere.isTrigger = true;
      sphere.layer = 3;
      world.CreateCollider(sphere);
      sweepers.push_back(b);
    }
    // Leaves tick at 200, a multiple of 50, so the first measured tick starts with an explosion.
    for (int i = 0; i < 200; ++i) Tick();  // let the first fall settle into a steady level
  }

  // Poses and impulses go in before Step, so that the step of the same tick acts on them.
  void Tick() {
    // Keep the level busy: sweepers circle, and an explosion every second.
    const float t = static_cast<float>(tick) * kFixedTick;
    for (size_t i = 0; i < sweepers.size(); ++i) {
      // Each sphere turns at half a radian per second on its own circle: sphere 0 at radius 5,
      // sphere 24 at radius 29, still inside kArea.
      const float a = t * 0.5f + static_cast<float>(i);
      const float r = 5 + static_cast<float>(i);
      world.SetPose(sweepers[i], Pose{Vec3(std::cos(a) * r, 1, std::sin(a) * r), kIdentity});
    }
    if (tick % 50 == 0) {
      const Vec3 centre(across(rng), 0, across(rng));
      for (BodyId b : dynamic) world.AddExplosionForce(b, 8, centre, 12, 1, ForceMode::Impulse);
    }
    world.Step();
    ++tick;
  }

  // Returns the hit count so that the caller has a result to keep alive; without one the casts
  // could be optimised away.
  int CastRays() {
    int hits = 0;
    RayHit hit;
    for (int i = 0; i < kRays; ++i) {
      const Vec3 from(across(rng), 20, across(rng));
      // One ray in four is slanted, 50 of the 200; the others drop straight down. A slanted ray
      // takes two more numbers from rng.
      const Vec3 dir = i % 4 ? Vec3(0, -1, 0) : glm::normalize(Vec3(across(rng), -10, across(rng)));
      // Even rays see only layers 1 and 2 (bits 1 and 2 of 0b110), the props and the dynamic
      // bodies; odd rays see every layer. As slanted rays have i divisible by 4, they are all
      // masked ones.
      hits += world.Raycast(from, dir, hit, kUnlimited, i % 2 ? kAllLayers : 0b110u, QueryTriggers::Ignore);
    }
    return hits;
  }
};

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Sums over the measured ticks, reported per tick.
struct TickCosts {
  // Sums in seconds, except reports, which is a count. bullet is a part of step, while rays lies
  // outside it.
  double bullet = 0, step = 0, rays = 0, reports = 0;
  // Call it after the loop, when iterations() is the number of ticks summed. With 0.8 ms in
  // bullet, 1.0 in step and 0.2 in rays per tick, layer_ms is 0.2, layer_pct_of_bullet 25 and
  // bullet_pct_of_tick about 67.
  void Report(benchmark::State& state) const {
    const double n = static_cast<double>(state.iterations());
    state.counters["bullet_step_ms"] = bullet / n * 1e3;
    state.counters["layer_ms"] = (step - bullet) / n * 1e3;
    state.counters["rays_ms"] = rays / n * 1e3;
    state.counters["tick_ms"] = (step + rays) / n * 1e3;
    state.counters["layer_pct_of_bullet"] = (step - bullet) / bullet * 100;
    state.counters["bullet_pct_of_tick"] = bullet / (step + rays) * 100;
    state.counters["trigger_reports"] = reports / n;
  }
};

void BM_WorldTick(benchmark::State& state) {
  BusyLevel level;
  TickCosts costs;
  for (auto _ : state) {
    level.Tick();
    const auto raysStart = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(level.CastRays());
    costs.rays += Since(raysStart);
    // The timings and reports are those of the latest step, so they are added up before the next
    // Tick replaces them.
    costs.bullet += level.world.LastStepTimings().bulletSeconds;
    costs.step += level.world.LastStepTimings().stepSeconds;
    costs.reports += static_cast<double>(level.world.TriggerReports().size());
  }
  costs.Report(state);
}
BENCHMARK(BM_WorldTick)->Unit(benchmark::kMillisecond);

// Hears every trigger report, as game components do.
class TriggerCounter : public Component {
  TG_COMPONENT(TriggerCounter)
 public:
  int heard = 0;
  void OnTriggerEnter(Collider&) override { ++heard; }
  void OnTriggerStay(Collider&) override { ++heard; }
  void OnTriggerExit(Collider&) override { ++heard; }
};
void TriggerCounter::Describe(TypeBuilder<TriggerCounter>& t) { t.Name("TriggerCounter"); }

// The same level made of entities.
struct BusyScene {
  Engine engine;
  // Owned by the engine once SetScene has taken it; the pointers below borrow from that scene.
  Scene* scene = nullptr;
  PhysicsSystem* physics = nullptr;
  std::vector<Rigidbody*> dynamic;
  std::vector<Entity*> sweepers;
  std::mt19937 rng{42};
  std::uniform_real_distribution<float> across{-kArea, kArea};
  int tick = 0;

  // Needs scene to be set already.
  Entity& Place(const char* name, Vec3 position) {
    Entity& e = scene->CreateEntity(name);
    e.SetPosition(position);
    return e;
  }

  BusyScene() {
    engine.SetLogSink([](LogLevel, const std::string&) {});
    InstallPhysics(engine);
    scene = &engine.SetScene(std::make_unique<Scene>(engine, "Busy"));
    physics = &scene->System<PhysicsSystem>();
    Place("ground", Vec3(0, -0.5f, 0)).AddComponent<BoxCollider>().size = Vec3(2 * kArea + 10, 1, 2 * kArea + 10);
    // From here on the draws follow the order of BusyLevel with the same seed, so both levels get
    // the same layout. Change a draw in one and the two benchmarks no longer measure the same
    // level.
    for (int i = 1; i < kStatic; ++i) {
      Entity& prop = Place("prop", Vec3(across(rng), 1, across(rng)));
      prop.SetLayer(1);
      if (i % 2) prop.AddComponent<BoxCollider>().size = Vec3(1, 2 + i % 3, 1);
      else prop.AddComponent<SphereCollider>().radius = 0.8f;
    }
    for (int i = 0; i < kDynamic; ++i) {
      Entity& e = Place("debris", Vec3(across(rng), 2 + static_cast<float>(i % 20), across(rng)));
      e.SetLayer(2);
      if (i % 3 == 0) e.AddComponent<BoxCollider>().size = Vec3(0.6f);
      else if (i % 3 == 1) e.AddComponent<SphereCollider>().radius = 0.35f;
      else {
        auto& capsule = e.AddComponent<CapsuleCollider>();
        capsule.radius = 0.25f;
        capsule.height = 1;
      }
      dynamic.push_back(&e.AddComponent<Rigidbody>());
    }
    for (int i = 0; i < kTriggers / 2; ++i) {
      Entity& volume = Place("volume", Vec3(across(rng), 1.5f, across(rng)));
      volume.SetLayer(3);
      auto& box = volume.AddComponent<BoxCollider>();
      box.size = Vec3(6, 3, 6);
      box.isTrigger = true;
      volume.AddComponent<TriggerCounter>();
    }
    for (int i = 0; i < kTriggers - kTriggers / 2; ++i) {
      Entity& sweeper = Place("sweeper", Vec3(0, 1, 0));
      sweeper.SetLayer(3);
      sweeper.AddComponent<Rigidbody>().isKinematic = true;
      auto& sphere = sweeper.AddComponent<SphereCollider>();
      sphere.radius = 4;
      sphere.isTrigger = true;
      sweeper.AddComponent<TriggerCounter>();
      sweepers.push_back(&sweeper);
    }
    for (int i = 0; i < 200; ++i) Tick();
  }

  // Calls the physics system directly instead of engine.Frame, so a tick is exactly one
  // PhysicsStep, without the rest of a frame.
  void Tick() {
    const float t = static_cast<float>(tick) * kFixedTick;
    for (size_t i = 0; i < sweepers.size(); ++i) {
      const float a = t * 0.5f + static_cast<float>(i);
      const float r = 5 + static_cast<float>(i);
      sweepers[i]->SetPosition(Vec3(std::cos(a) * r, 1, std::sin(a) * r));
    }
    if (tick % 50 == 0) {
      const Vec3 centre(across(rng), 0, across(rng));
      for (Rigidbody* b : dynamic) b->AddExplosionForce(8, centre, 12, 1, ForceMode::Impulse);
    }
    // The clock starts after the sweepers have moved and the impulses are given, so step cost
    // leaves out that upkeep.
    const auto start = std::chrono::steady_clock::now();
    physics->PhysicsStep();
    lastStepSeconds = Since(start);
    ++tick;
  }
  // Overwritten by each Tick, the settling ones included; read it before the next.
  double lastStepSeconds = 0;

  int CastRays() {
    int hits = 0;
    RaycastHit hit;
    // The same two layers as the 0b110 mask in BusyLevel.
    const LayerMask props = LayerMask::Of({1, 2});
    for (int i = 0; i < kRays; ++i) {
      const Vec3 from(across(rng), 20, across(rng));
      const Vec3 dir = i % 4 ? Vec3(0, -1, 0) : glm::normalize(Vec3(across(rng), -10, across(rng)));
      hits += Physics::Raycast(*scene, from, dir, hit, kUnlimited, i % 2 ? LayerMask::All() : props,
                               QueryTriggers::Ignore);
    }
    return hits;
  }
};

void BM_SceneTick(benchmark::State& state) {
  BusyScene level;
  TickCosts costs;
  for (auto _ : state) {
    level.Tick();
    // Timed around the whole PhysicsStep, not taken from the world's stepSeconds as in
    // BM_WorldTick. layer_ms therefore also holds the entity work, and its excess over
    // BM_WorldTick's is roughly what entities and components cost.
    costs.step += level.lastStepSeconds;
    const auto raysStart = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(level.CastRays());
    costs.rays += Since(raysStart);
    costs.bullet += level.physics->World().LastStepTimings().bulletSeconds;
    costs.reports += static_cast<double>(level.physics->World().TriggerReports().size());
  }
  costs.Report(state);
}
BENCHMARK(BM_SceneTick)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tg

BENCHMARK_MAIN();
