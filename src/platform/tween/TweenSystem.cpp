#include "platform/tween/TweenSystem.h"

#include "platform/scene/Engine.h"

namespace tg {

TweenSystem::TweenSystem(Scene& scene)
    : manager_([&engine = scene.GetEngine()](float min, float max) { return engine.random.Range(min, max); },
               [&scene](const Object* owner, const std::string& line) {
                 scene.ReportFault(dynamic_cast<const Component*>(owner), "tween", line);
               },
               [&scene]() -> Object* { return scene.RunningComponent(); }) {}

TweenManager& Tweens(const Component& component) { return Tweens(component.GetScene()); }

TweenManager& Tweens(Scene& scene) { return scene.System<TweenSystem>().Manager(); }

}  // namespace tg
