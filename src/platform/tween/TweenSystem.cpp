#include "platform/tween/TweenSystem.h"

#include "platform/scene/Engine.h"

namespace tg {

TweenSystem::TweenSystem(Scene& scene)
    : manager_([&engine = scene.GetEngine()](float min, float max) { return engine.random.Range(min, max); },
               [&scene](const std::string& line) { scene.GetEngine().LogError("tween in \"" + scene.Name() + "\": " + line); }) {}

TweenManager& Tweens(const Component& component) { return Tweens(component.GetScene()); }

TweenManager& Tweens(Scene& scene) { return scene.System<TweenSystem>().Manager(); }

}  // namespace tg
