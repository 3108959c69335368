// Shared set-up of the tween tests: a manager, a float and a Vec3 property,
// and a helper that runs frames of fixed length.
#pragma once

#include <gtest/gtest.h>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

namespace tg::test {

class TweenFixture : public ::testing::Test {
 protected:
  TweenManager tweens{TweenHost{.log = [this](const Object*, const std::string& line) { logged.push_back(line); }}};
  float value = 0;
  Vec3 point{0};
  std::vector<std::string> logged;

  ValueTweenDef<float> ValueTween() {
    return Tween::Float([this] { return value; }, [this](float v) { value = v; });
  }
  ValueTweenDef<Vec3> PointTween() {
    return Tween::Value<Vec3>([this] { return point; }, [this](Vec3 v) { point = v; });
  }
  // `count` updates of `dt` scaled seconds (unscaled time runs at the same rate).
  void Run(int count, float dt) {
    for (int i = 0; i < count; ++i) tweens.Update(dt, dt);
  }
};

}  // namespace tg::test
