// The cost of one physics tick in a busy level: 300 dynamic bodies, 300
// static colliders, 50 trigger volumes with overlaps and 200 ray casts per
// tick. Reported per tick: the whole tick, the time inside Bullet's own
// step, the physics layer's own work around it, and the ray casts.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace tg {
namespace {

constexpr int kDynamic = 300;
constexpr int kStatic = 300;
constexpr int kTriggers = 50;
constexpr int kRays = 200;
constexpr float kArea = 30;  // half size of the square the level covers

struct BusyLevel {
  PhysicsWorld world;
  std::vector<BodyId> dynamic;
  std::vector<BodyId> sweepers;  // kinematic bodies carrying trigger spheres
  std::mt19937 rng{42};
  std::uniform_real_distribution<float> across{-kArea, kArea};
  int tick = 0;

  BusyLevel() {
    ColliderDef ground;
    ground.shape = Shape::Box(Vec3(2 * kArea + 10, 1, 2 * kArea + 10));
    ground.pose.position = Vec3(0, -0.5f, 0);
    world.CreateCollider(ground);
    for (int i = 1; i < kStatic; ++i) {  // props: pillars and crates
      ColliderDef prop;
      prop.shape = i % 2 ? Shape::Box(Vec3(1, 2 + i % 3, 1)) : Shape::Sphere(0.8f);
      prop.pose.position = Vec3(across(rng), 1, across(rng));
      prop.layer = 1;
      world.CreateCollider(prop);
    }
    const Shape shapes[] = {Shape::Box(Vec3(0.6f)), Shape::Sphere(0.35f), Shape::Capsule(0.25f, 1)};
    for (int i = 0; i < kDynamic; ++i) {
      BodyDef def;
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
    for (int i = 0; i < 200; ++i) Tick();  // let the first fall settle into a steady level
  }

  void Tick() {
    // Keep the level busy: sweepers circle, and an explosion every second.
    const float t = static_cast<float>(tick) * PhysicsWorld::kTickSeconds;
    for (size_t i = 0; i < sweepers.size(); ++i) {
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

  int CastRays() {
    int hits = 0;
    RayHit hit;
    for (int i = 0; i < kRays; ++i) {
      const Vec3 from(across(rng), 20, across(rng));
      const Vec3 dir = i % 4 ? Vec3(0, -1, 0) : glm::normalize(Vec3(across(rng), -10, across(rng)));
      hits += world.Raycast(from, dir, hit, kUnlimited, i % 2 ? kAllLayers : 0b110u, QueryTriggers::Ignore);
    }
    return hits;
  }
};

void BM_PhysicsTick(benchmark::State& state) {
  BusyLevel level;
  double bullet = 0, step = 0, rays = 0;
  size_t triggerReports = 0;
  for (auto _ : state) {
    level.Tick();
    const auto raysStart = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(level.CastRays());
    rays += std::chrono::duration<double>(std::chrono::steady_clock::now() - raysStart).count();
    bullet += level.world.LastStepTimings().bulletSeconds;
    step += level.world.LastStepTimings().stepSeconds;
    triggerReports += level.world.TriggerReports().size();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["bullet_step_ms"] = bullet / n * 1e3;
  state.counters["layer_ms"] = (step - bullet) / n * 1e3;
  state.counters["rays_ms"] = rays / n * 1e3;
  state.counters["tick_ms"] = (step + rays) / n * 1e3;
  state.counters["layer_pct_of_bullet"] = (step - bullet) / bullet * 100;
  state.counters["bullet_pct_of_tick"] = bullet / (step + rays) * 100;
  state.counters["trigger_reports"] = static_cast<double>(triggerReports) / n;
}
BENCHMARK(BM_PhysicsTick)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tg

BENCHMARK_MAIN();
