// Scene: the live entity tree and one frame of the game.
//
// The scene owns its root entities, runs the lifecycle of their components,
// the routines, delayed calls and delayed destructions, and the per-scene
// systems (physics, tweens, rendering, UI) that other engine modules plug in
// with System<T>(). Frame() is one frame of it; the order of everything in a
// frame is written once, in docs/architecture.md ("The frame"), and pinned by
// the frame-order test of the app.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Fault.h"
#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Routine.h"
#include "platform/scene/TickList.h"

namespace tg {

class Engine;
class Scene;

// Where a system runs among the scene's systems, in every phase of the
// frame: lower first, whatever order they were made in. Each system type
// declares its own as `static constexpr SystemOrder kOrder`.
enum class SystemOrder : int {
  Physics = 100,    // steps the world, then its trigger and contact reports
  Animation = 200,  // animators
  Tweens = 300,     // tweens
  Render = 400,     // visibility reports, then drawing (the UI laid out as it is drawn)
  UiLayout = 500,   // the UI laid out for this frame's queries (the only layout headless)
};

// A per-scene service plugged in by an engine module (physics, tweens, render).
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // One fixed tick (kFixedTick) of the scene's physics.
  virtual void PhysicsStep() {}
  virtual void TweenPhase(float /*dt*/, float /*unscaledDt*/) {}
  virtual void RenderPhase() {}
  virtual void EndOfFramePhase() {}
  // Called for every entity just before it is freed.
  virtual void OnEntityFreed(Entity&) {}
};

class Scene {
 public:
  Scene(Engine& engine, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  Engine& GetEngine() const { return engine_; }

  // --- entities
  // Creates an active, empty entity (under parent, or at the root).
  Entity& CreateEntity(const std::string& name, Entity* parent = nullptr);
  // Adds a tree built outside the scene (the loader's); it becomes part of
  // the scene and its active components are created and enabled.
  Entity& AddRoot(std::unique_ptr<Entity> root);
  // Adds several trees at once (a loaded scene): every component of all of
  // them is created before any of them is enabled, in execution order.
  void AddRoots(std::vector<std::unique_ptr<Entity>> roots);
  size_t RootCount() const { return roots_.size(); }
  Entity* Root(size_t i) const { return i < roots_.size() ? roots_[i].get() : nullptr; }
  std::vector<Entity*> Roots() const;

  // Clone of a template or of a scene entity: the copy keeps the original's
  // local placement (under `parent`, or as world placement at the root) and
  // active flag. References inside the copied tree point into the copy.
  Entity& Clone(const Entity& original, Entity* parent = nullptr);
  // Clone placed at a world position and rotation.
  Entity& Clone(const Entity& original, Vec3 position, Quat rotation, Entity* parent = nullptr);
  // Clone of a template field; a missing template is a fault of the data.
  Entity& Clone(const Template& t, Entity* parent = nullptr);
  Entity& Clone(const Template& t, Vec3 position, Quat rotation, Entity* parent = nullptr);

  // A copy of a tree that belongs to no scene (for the loader's template
  // instances); references inside it point into the copy.
  static std::unique_ptr<Entity> CopyDetached(const Entity& original);

  // Marks the entity and its subtree; it is freed at the end of this frame
  // (or after `delay` scaled seconds). Destroying it again is logged and
  // changes nothing; what goes with a destroyed ancestor already is quiet.
  void Destroy(Entity& e, float delay = 0);
  void Destroy(Component& c);

  // By path from the root ("Stage/LevelInstance", "Player/slots/slot#2"),
  // as Entity::Path makes it; or nullptr.
  Entity* Find(const std::string& path) const;
  // First entity with that name, depth-first from the roots; active only
  // unless includeInactive.
  Entity* FindByName(const std::string& name, bool includeInactive = false) const;

  // Components of type T on active entities, enabled ones, depth-first.
  template <class T>
  std::vector<T*> FindComponents() const {
    std::vector<T*> out;
    for (auto& r : roots_)
      r->Walk(false, [&](const Entity& e) {
        for (T* c : e.GetComponents<T>())
          if (c->Enabled()) out.push_back(c);
        return true;
      });
    return out;
  }
  template <class T>
  T* FindComponent() const {
    auto all = FindComponents<T>();
    return all.empty() ? nullptr : all.front();
  }

  // --- systems
  // The scene's system of type T, made on first use (T declares kOrder).
  template <class T>
  T& System() {
    auto it = systems_.find(typeid(T));
    if (it != systems_.end()) return static_cast<T&>(*it->second);
    auto owned = std::make_unique<T>(*this);
    T& ref = *owned;
    systems_.emplace(typeid(T), owned.get());
    AddSystem(std::move(owned), T::kOrder);
    return ref;
  }
  template <class T>
  T* FindSystem() const {
    auto it = systems_.find(typeid(T));
    return it == systems_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // --- the frame (docs/architecture.md has its order)
  void Frame();
  // OnQuit on every live component (application exit).
  void Quit();

  // --- the fault boundary
  // Runs `fn` as the operation `operation` of component `c`: a Fault (or any
  // exception) ends it with one log line; true when it ran to its end. The
  // scene's hooks, physics, render and UI reports and tween steps all run
  // through it.
  template <class F>
  bool Dispatch(Component& c, std::string_view operation, F&& fn) {
    const Running outer = running_;
    running_ = {&c, operation};
    const bool ended = RunGuarded(fn, [&](const char* reason) { ReportFault(&c, operation, reason); });
    running_ = outer;
    return ended;
  }
  // The one shape of a fault line: component, entity path, operation, reason
  // ("Weapon on \"Player/weapons/Cannon\" during frame tick: reference not
  // set"); without a component, "scene" and the scene's name stand in.
  void ReportFault(const Component* c, std::string_view operation, const std::string& reason);
  // A call that breaks its precondition and is ignored (`call` names it):
  // one line naming the component whose operation made it, if one runs.
  void ReportMisuse(std::string_view call, const std::string& reason);
  // The component whose operation runs now (inside Dispatch), or nullptr.
  Component* RunningComponent() const { return running_.component; }

  // --- used by Component and Entity
  RoutineId StartRoutine(Component& owner, Routine r, std::string name);
  void StopRoutine(RoutineId id);
  void StopRoutines(const Component& owner);
  void Invoke(Component& owner, const std::string& message, float delay, float interval);
  void CancelInvoke(const Component& owner, const std::string& message);
  void OnComponentAttached(Component& c);
  void OnActivationChanged(Entity& e);
  void OnEnabledChanged(Component& c);
  void OnParentChanged(Entity& e);
  void SendMessage(Entity& e, const std::string& message, const MessageArg& arg, bool required);

  std::unique_ptr<Entity> TakeRoot(Entity* e);
  void AdoptRoot(std::unique_ptr<Entity> e);

  // Number of live components (enabled and active in the hierarchy).
  size_t LiveComponentCount() const { return liveCount_; }

 private:
  friend class Entity;

  struct RoutineEntry {
    RoutineId id;
    Ref<Component> owner;
    std::string name;
    Routine routine;
    double wakeTime = 0;
    int64_t wakeFrame = 0;
    bool stopped = false;
    bool Over() const { return stopped || routine.Done() || !owner; }
  };
  struct InvokeEntry {
    Ref<Component> owner;
    std::string message;
    double due = 0;
    float interval = -1;  // < 0: once
  };
  struct TimedDestroy {
    Ref<Entity> entity;
    double due = 0;
  };

  struct Running {
    Component* component = nullptr;
    std::string_view operation;
  };
  struct SystemSlot {
    SystemOrder order;
    std::unique_ptr<SceneSystem> system;
  };

  void AddSystem(std::unique_ptr<SceneSystem> system, SystemOrder order);
  // Calls `phase` on every system in their declared order.
  template <class Phase>
  void RunSystems(Phase&& phase);
  void Adopt(Entity& e);  // sets scene pointers in a subtree
  void Enter(Component& c);  // takes the next creation sequence number
  void MarkDestroying(Entity& root);
  static std::unique_ptr<Entity> CopyNode(const Entity& src, RemapTable& map);
  Entity& Place(std::unique_ptr<Entity> root, Entity* parent, const Vec3* position, const Quat* rotation);
  void ActivateTree(Entity& root);
  void ActivateTrees(const std::vector<Entity*>& trees);
  void Deactivate(Entity& root);
  void MakeLive(Component& c);
  void MakeNotLive(Component& c);
  void RunPendingStarts();
  void JoinTicks(Component& c);
  void LeaveTicks(Component& c);
  void RunTicks(TickList& list, void (Component::*hook)(), const char* operation);
  void RunRoutines(bool endOfFrame);
  void RunInvokes();
  void RunTimedDestroys();
  void RunPhysicsTicks();
  void FreeDestroyed();
  void FreeTree(Entity& root);
  void Finish(Component& c);  // OnDisabled (if live) and OnDestroyed (if created)
  void ResumeRoutine(std::vector<RoutineEntry>& list, size_t index);
  void ScheduleRoutine(RoutineEntry& entry);

  Engine& engine_;
  std::string name_;
  std::vector<std::unique_ptr<Entity>> roots_;
  std::unordered_map<std::type_index, SceneSystem*> systems_;
  std::vector<SystemSlot> systemOrder_;  // by declared order, then by when they were made
  Running running_;

  // Live, started components by the hooks their types override.
  TickList physicsTicks_{0};
  TickList frameTicks_{1};
  TickList lateTicks_{2};
  size_t liveCount_ = 0;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Entity>> destroyQueue_;
  std::vector<Ref<Component>> componentRemoveQueue_;
  std::vector<RoutineEntry> routines_;
  std::vector<RoutineEntry> newRoutines_;  // started during the routine pass
  bool inRoutinePass_ = false;
  std::vector<InvokeEntry> invokes_;
  std::vector<TimedDestroy> timedDestroys_;
  RoutineId nextRoutineId_ = 1;
  uint64_t nextSeq_ = 1;
  double physicsAccumulator_ = 0;
  uint64_t activityChanges_ = 0;  // counts SetActive/SetParent changes of activity
  bool tearingDown_ = false;  // no lifecycle for entities made while the scene goes
};

}  // namespace tg
