// The cost of one frame of a fight: the combat end-to-end level
// (tests/fixtures/combat) with 300 enemies in the roster, 12 armed weapons
// on the vehicle firing at their own rate, and 1,000 live bullets in the
// air. One frame lasts exactly one physics tick (0.02 s), so the figure is
// the roster, the weapons, the physics step with its reports (the weapons'
// trigger stays, the enemies' contacts) and the rest of the frame.
//
// Two layouts of the same 300 enemies:
//   Level  spread over 150 units of track around and ahead of the vehicle,
//          as a level places them: the roster drives every one (the far
//          ones idle, the near ones turn and walk), the weapons see the
//          few inside their spheres.
//   Crowd  all of them packed within 19 units, so every enemy walks each
//          frame and every weapon sees dozens: a worst case.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "combat/Bullet.h"
#include "combat/Enemy.h"
#include "combat/EnemyManager.h"
#include "combat/Weapon.h"
#include "flow/GameManager.h"
#include "game/GameTypes.h"
#include "platform/app/App.h"
#include "platform/data/DataLoader.h"
#include "platform/log/Log.h"
#include "vehicle/Player.h"

namespace tg {
namespace {

constexpr int kEnemies = 300;
constexpr int kWeapons = 12;
constexpr int kBullets = 1000;
constexpr float kTick = 0.02f;

AppOptions BenchOptions() {
  AppOptions o;
  o.headless = true;
  o.seed = 7;
  o.saveDir = std::filesystem::temp_directory_path() / "tg-combat-bench";
  return o;
}

enum class Layout { Level, Crowd };

class BusyFight {
 public:
  explicit BusyFight(Layout layout) : app_(BenchOptions()), layout_(layout) {
    app_.GetLog().SetEchoToStderr(false);
    Engine& engine = app_.GetEngine();
    RegisterGameTypes(engine.types);
    InstallDataLoader(engine, TG_SOURCE_DIR "/tests/fixtures/combat");
    engine.LoadSceneNow("Main");
    engine.Frame(kTick);
    GameManager::instance->LevelStart();
    for (int i = 0; i < 3; ++i) engine.Frame(kTick);
    Player::instance->ChangeSpeed(0);  // the fight stays where it is
    Populate();
  }

  // Kept out of line so a profiler can count the frames alone.
  [[gnu::noinline]] void Frame() { app_.GetEngine().Frame(kTick); }
  size_t Enemies() const { return EnemyManager::instance->enemies.size(); }
  size_t Bullets() {
    size_t n = 0;
    for (Entity* e : app_.GetEngine().CurrentScene()->Roots()) n += Bullet::IsBulletName(e->Name());
    return n;
  }

 private:
  void Populate() {
    Engine& engine = app_.GetEngine();
    Scene& scene = *engine.CurrentScene();
    TemplateLibrary& templates = engine.Service<DataLoader>().Templates();
    const Vec3 centre = Player::instance->GetEntity().Position();
    Entity& enemies = GameManager::instance->GetCurrentLevel()->Require("enemies");

    for (int i = 0; i < kEnemies; ++i) {
      Entity& e = scene.Clone(templates.Get("Zombie"), centre + Place(i), kIdentity, &enemies);
      Enemy& enemy = *e.GetComponent<Enemy>();
      enemy.health = 1 << 30;     // lives through the whole run
      enemy.attackDistance = 0;   // walks, never attacks
      enemy.moveSpeed = 0.05f;    // moves its collider every frame, slowly enough to stay in the crowd
      EnemyManager::instance->AddEnemy(enemy);
    }

    Entity& mounts = Player::instance->GetEntity().Require("weapons");
    for (int i = 0; i < kWeapons; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / kWeapons;
      Entity& gun = scene.Clone(templates.Get("Gun"), &mounts);
      gun.SetLocalPosition(Vec3(1.5f * std::cos(a), 0, 1.5f * std::sin(a)));
      gun.SetLocalRotation(FromEuler(Vec3(0, -a * kRad2Deg + 90, 0)));
      gun.SetLayer(mounts.Layer());
      gun.SendMessage("Init");
    }

    // High above the fight, drifting apart: they meet nothing.
    for (int i = 0; i < kBullets; ++i) {
      const Vec3 at = centre + Vec3(static_cast<float>(i % 40) - 20, 60 + static_cast<float>(i / 40), 0);
      Bullet::Launch(scene, Template{&templates.Get("Bullet"), "Bullet"},
                     {.position = at, .rotation = kIdentity, .velocity = Vec3(0, 0.5f, 0), .lifetime = 1e6f,
                      .name = Bullet::NameFor(10)});
    }
    for (int i = 0; i < 10; ++i) Frame();
  }

  // Where enemy i stands, relative to the vehicle.
  Vec3 Place(int i) const {
    if (layout_ == Layout::Crowd) {
      // A sunflower disc between 3 and 19 units around the vehicle.
      const float r = 3 + 16 * std::sqrt((static_cast<float>(i) + 0.5f) / kEnemies);
      const float a = 2.39996f * static_cast<float>(i);
      return Vec3(r * std::cos(a), 0, r * std::sin(a));
    }
    // Rows of five across the track, 2.5 units apart, from 20 behind to 128 ahead.
    return Vec3(-8 + 4 * static_cast<float>(i % 5), 0, -20 + 2.5f * static_cast<float>(i / 5));
  }

  App app_;
  Layout layout_;
};

void RunFight(benchmark::State& state, Layout layout) {
  BusyFight fight(layout);
  for (auto _ : state) fight.Frame();
  state.counters["enemies"] = static_cast<double>(fight.Enemies());
  state.counters["bullets"] = static_cast<double>(fight.Bullets());
}
void BM_CombatFrameLevel(benchmark::State& state) { RunFight(state, Layout::Level); }
void BM_CombatFrameCrowd(benchmark::State& state) { RunFight(state, Layout::Crowd); }
BENCHMARK(BM_CombatFrameLevel)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CombatFrameCrowd)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace tg

BENCHMARK_MAIN();
