/*
 * Connects a TweenManager to its scene: random numbers come from the engine, owners from the
 * running component, and faults go back to the scene. The lambdas hold scene and engine by
 * reference, so both must outlive this system.
 */
#include "platform/tween/TweenSystem.h"

#include "platform/scene/Engine.h"

namespace tg {

// The owners it hands out are the scene's components, so they come back as such.
TweenSystem::TweenSystem(Scene& scene)
    : manager_(TweenHost{
          .random = [&engine = scene.GetEngine()](float min, float max) { return engine.random.Range(min, max); },
          .owner = [&scene]() -> Object* { return scene.RunningComponent(); },
          .guard =
              [&scene](Object* owner, const std::function<void()>& step) {
                if (owner) return scene.Dispatch(*static_cast<Component*>(owner), "tween", step);
                // Without an owner there is no component to dispatch to, so the step is guarded
                // here.
                return RunGuarded(step, [&](const char* reason) { scene.ReportFault(nullptr, "tween", reason); });
              },
          .log = [&scene](const Object* owner,
                          const std::string& line) { scene.ReportFault(static_cast<const Component*>(owner), "tween", line); }}) {}

TweenManager& Tweens(const Component& component) { return Tweens(component.GetScene()); }

TweenManager& Tweens(Scene& scene) { return scene.System<TweenSystem>().Manager(); }

}  // namespace tg
