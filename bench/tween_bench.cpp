// 2,000 running tweens updated per frame: the load of a busy level (every
// decoration, popup and HUD element animating at once).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

namespace {

constexpr int kTweens = 2000;

void BM_UpdateRunningTweens(benchmark::State& state) {
  tg::TweenManager tweens;
  // Half the tweens drive floats and half drive points. They keep raw pointers to these elements,
  // which stay valid because neither vector is resized after this.
  std::vector<float> floats(kTweens / 2, 0.0f);
  std::vector<tg::Vec3> points(kTweens / 2, tg::Vec3(0));
  for (int i = 0; i < kTweens / 2; ++i) {
    float* f = &floats[i];
    // Durations step by 1 ms, from 0.5 s at i = 0 to 1.499 s at i = 999, so the loop ends spread
    // over many frames.
    tweens.Play(tg::Tween::Float([f] { return *f; }, [f](float v) { *f = v; })
                    .To(1)
                    .Over(0.5f + 0.001f * i)
                    .Ease(tg::Ease::InOutSine)
                    .Loops(-1, tg::LoopType::Yoyo)
                    .Target(f));
    tg::Vec3* p = &points[i];
    tweens.Play(tg::Tween::Value<tg::Vec3>([p] { return *p; }, [p](tg::Vec3 v) { *p = v; })
                    .To({0, 1, 0})
                    .Relative()
                    .Over(0.3f + 0.001f * i)
                    .Loops(-1, tg::LoopType::Restart)
                    .Target(p));
  }
  for (auto _ : state) {
    tweens.Update(1.0f / 60, 1.0f / 60);
    benchmark::DoNotOptimize(floats.data());
    benchmark::DoNotOptimize(points.data());
  }
  // Both kinds loop with -1, so the count must still be kTweens; fewer would mean the timed frames
  // did less work than intended.
  if (tweens.Count() != kTweens) state.SkipWithError("tweens ended early");
}
BENCHMARK(BM_UpdateRunningTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
