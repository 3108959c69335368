/*
 * Runs the life of a scene: it owns the root entities, clones and destroys trees, calls the
 * component hooks and drives each frame's phases. A component entering the scene gets a sequence
 * number, then is created, enabled, started and only then ticked; going away it is disabled and
 * then destroyed. Hooks may change nearly everything while they run, so batches are held as Refs
 * and checked again before each call, and flags are set before the hook they belong to. Destroying
 * only marks and queues; the memory goes in FreeDestroyed, the last step of Frame.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <typeinfo>

#include "platform/scene/Engine.h"

namespace tg {
namespace {

// When a frame hits this cap, RunPhysicsTicks drops the time still owed, so one long stall is not
// carried into the frames after it.
constexpr int kMaxPhysicsTicksPerFrame = 50;

}  // namespace

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Scene::~Scene() {
  // Set first: from here on ActivateTrees and StartRoutine do nothing, and a component attached by
  // a hook is numbered but gets no created hook.
  tearingDown_ = true;
  routines_.clear();
  newRoutines_.clear();
  invokes_.clear();
  timedDestroys_.clear();
  // By index: a hook may still add roots (they get no lifecycle now).
  for (size_t i = 0; i < roots_.size(); ++i) FreeTree(*roots_[i]);
  routines_.clear();  // started by OnDestroyed hooks
  physicsTicks_.Clear();
  frameTicks_.Clear();
  lateTicks_.Clear();
  pendingStart_.clear();
  // The entities go while the systems still exist, so the slots in systemOrder_ must be emptied
  // after this.
  roots_.clear();
  systems_.clear();
  // Later systems build on earlier ones (the UI on rendering): they go first.
  while (!systemOrder_.empty()) systemOrder_.pop_back();
}

// ---------------------------------------------------------------------------
// Entities

Entity& Scene::CreateEntity(const std::string& name, Entity* parent) {
  if (parent) return parent->CreateChild(name);
  auto owned = std::make_unique<Entity>(name);
  Entity& e = *owned;
  e.scene_ = this;
  roots_.push_back(std::move(owned));
  return e;
}

Entity& Scene::AddRoot(std::unique_ptr<Entity> root) {
  Entity& e = *root;
  // The tree is in the root list and carries its scene before any of its hooks run, so a created
  // hook can already find it there.
  roots_.push_back(std::move(root));
  Adopt(e);
  if (e.ActiveInHierarchy()) ActivateTree(e);
  return e;
}

std::vector<Entity*> Scene::Roots() const {
  std::vector<Entity*> out;
  out.reserve(roots_.size());
  for (auto& r : roots_) out.push_back(r.get());
  return out;
}

// Hands ownership to the caller and keeps the order of the other roots; nullptr when the entity is
// not a root. Dropping the result frees the tree without running any hooks, which is why
// FreeDestroyed calls FreeTree first.
std::unique_ptr<Entity> Scene::TakeRoot(Entity* e) {
  for (auto it = roots_.begin(); it != roots_.end(); ++it)
    if (it->get() == e) {
      std::unique_ptr<Entity> owned = std::move(*it);
      roots_.erase(it);
      return owned;
    }
  return nullptr;
}

// Only the parent link and the stale mark change. Scene, sequence numbers and activity are left as
// they were, unlike in AddRoot.
void Scene::AdoptRoot(std::unique_ptr<Entity> e) {
  e->parent_ = nullptr;
  e->MarkMoved();
  roots_.push_back(std::move(e));
}

void Scene::Enter(Component& c) {
  c.seq_ = nextSeq_++;
  c.order_ = c.Type().order;
}

// Numbers components in walk order, inactive entities included: a root with two components and a
// child with one get n, n+1 and n+2.
void Scene::Adopt(Entity& root) {
  root.Walk(true, [&](Entity& e) {
    e.scene_ = this;
    for (auto& c : e.components_) Enter(*c);
    return true;
  });
}

// Copies a node and its children with no scene set, so no hook runs until Place. Fields of the
// copied components may still refer to the original tree; CopyDetached mends them once the map is
// complete. The destroying mark is not copied.
std::unique_ptr<Entity> Scene::CopyNode(const Entity& src, RemapTable& map) {
  auto copy = std::make_unique<Entity>(src.name_);
  Entity& e = *copy;
  e.tag_ = src.tag_;
  e.layer_ = src.layer_;
  e.activeSelf_ = src.activeSelf_;
  e.localPosition_ = src.localPosition_;
  e.localRotation_ = src.localRotation_;
  e.localScale_ = src.localScale_;
  map.emplace(&src, &e);
  e.components_.reserve(src.components_.size());
  for (auto& c : src.components_) {
    // A component waiting for removal gets no copy and so no pair in the map.
    if (c->removed_) continue;
    Component* cc = c->Type().copy(*c);
    cc->entity_ = &e;
    map.emplace(c.get(), cc);
    e.components_.emplace_back(cc);
  }
  e.children_.reserve(src.children_.size());
  for (auto& child : src.children_) e.AdoptChild(CopyNode(*child, map));
  return copy;
}

// Works in two passes because a field may refer to a node that is copied later. The count gives
// the map its final size up front: three entities with two components each are 9 objects, which
// reserve turns into 32 slots, so no rehash happens while copying.
std::unique_ptr<Entity> Scene::CopyDetached(const Entity& original) {
  RemapTable map;
  size_t objects = 0;
  original.Walk(true, [&](const Entity& e) {
    objects += 1 + e.components_.size();
    return true;
  });
  map.reserve(objects);
  std::unique_ptr<Entity> root = CopyNode(original, map);
  // References inside the copy point at the copy.
  root->Walk(true, [&](Entity& e) {
    for (auto& c : e.components_) RemapFields(c->Type(), c.get(), map);
    return true;
  });
  return root;
}

Entity& Scene::Place(std::unique_ptr<Entity> root, Entity* parent, const Vec3* position, const Quat* rotation) {
  Entity& r = *root;
  // A parent that is not in this scene, such as a template, is passed over and the clone becomes a
  // root.
  if (parent && parent->scene_ == this) parent->AdoptChild(std::move(root));
  else roots_.push_back(std::move(root));
  Adopt(r);
  if (r.parent_ && r.parent_->destroying_) MarkDestroying(r);  // goes with its parent
  // World values, so they are set once the parent is known, and before activation so that the
  // created hooks see the final placement.
  if (position) r.SetPosition(*position);
  if (rotation) r.SetRotation(*rotation);
  if (r.ActiveInHierarchy()) ActivateTree(r);
  return r;
}

Entity& Scene::Clone(const Entity& original, Entity* parent) {
  return Place(CopyDetached(original), parent, nullptr, nullptr);
}

Entity& Scene::Clone(const Entity& original, Vec3 position, Quat rotation, Entity* parent) {
  return Place(CopyDetached(original), parent, &position, &rotation);
}

Entity& Scene::Clone(const Template& t, Entity* parent) {
  // An empty name means the field was never filled in; a name without a root means nothing was
  // found under it.
  if (!t.root) throw Fault(t.name.empty() ? "template not set" : "template \"" + t.name + "\" is missing");
  return Clone(*t.root, parent);
}

Entity& Scene::Clone(const Template& t, Vec3 position, Quat rotation, Entity* parent) {
  if (!t.root) throw Fault(t.name.empty() ? "template not set" : "template \"" + t.name + "\" is missing");
  return Clone(*t.root, position, rotation, parent);
}

void Scene::Destroy(Entity& e, float delay) {
  // Entities of another scene, and templates, are silently ignored. With a delay, nothing is
  // marked yet: a delay of 2 at time 10 is due at 12, and the entity lives normally until then.
  if (e.scene_ != this) return;
  if (delay > 0) {
    timedDestroys_.push_back({Ref<Entity>(&e), engine_.time.time + delay});
    return;
  }
  if (e.destroying_) {
    // Going with a destroyed ancestor already is no fault of the caller.
    if (!e.parent_ || !e.parent_->destroying_) ReportMisuse("Destroy", e.QuotedPath() + " is already destroyed");
    return;
  }
  MarkDestroying(e);
  // Only the top of the tree is queued; its descendants are marked and go with it.
  destroyQueue_.push_back(&e);
}

// The component stops ticking now but stays in its entity's list, and live if it was, until
// FreeDestroyed runs its disabled and destroyed hooks.
void Scene::Destroy(Component& c) {
  if (!c.entity_ || c.entity_->scene_ != this) return;
  if (c.removed_) {
    ReportMisuse("Destroy", c.Type().name + " of " + c.entity_->QuotedPath() + " is already destroyed");
    return;
  }
  c.removed_ = true;
  LeaveTicks(c);
  componentRemoveQueue_.push_back(&c);
}

// Marked entities stop ticking at once; they are freed at the end of the frame.
void Scene::MarkDestroying(Entity& root) {
  // Inactive descendants are marked too, so other code can test an entity's own flag without
  // climbing to its ancestors.
  root.Walk(true, [&](Entity& e) {
    e.destroying_ = true;
    for (auto& c : e.components_) LeaveTicks(*c);
    return true;
  });
}

// Keeps two rules: whatever sits under a marked entity is marked, and a marked entity is queued or
// has a marked parent. An entity may end up queued twice; FreeDestroyed finds the second Ref
// empty.
void Scene::OnParentChanged(Entity& e) {
  const bool parentDying = e.parent_ && e.parent_->destroying_;
  if (parentDying && !e.destroying_) MarkDestroying(e);  // goes with its new parent
  else if (!parentDying && e.destroying_) destroyQueue_.push_back(&e);  // moved out of a dying tree, still goes
}

Entity* Scene::Find(const std::string& path) const { return Entity::FindFrom(Roots(), path); }

// Returns the first match in root order, depth-first, or nullptr. The visitor ends the walk within
// one root, the break ends the loop over roots.
Entity* Scene::FindByName(const std::string& name, bool includeInactive) const {
  Entity* found = nullptr;
  for (auto& r : roots_) {
    r->Walk(includeInactive, [&](const Entity& e) {
      if (e.name_ == name) found = const_cast<Entity*>(&e);
      return !found;
    });
    if (found) break;
  }
  return found;
}

// ---------------------------------------------------------------------------
// Lifecycle

void Scene::AddRoots(std::vector<std::unique_ptr<Entity>> roots) {
  // All trees enter the scene before any is activated, so hooks in the first can find entities of
  // the last, and execution order holds across all of them.
  std::vector<Entity*> added;
  for (auto& r : roots) {
    added.push_back(r.get());
    roots_.push_back(std::move(r));
    Adopt(*added.back());
  }
  ActivateTrees(added);
}

void Scene::ActivateTree(Entity& root) { ActivateTrees({&root}); }

void Scene::ActivateTrees(const std::vector<Entity*>& trees) {
  if (tearingDown_) return;
  std::vector<Component*> batch;
  for (Entity* root : trees)
    if (root->ActiveInHierarchy())
      root->Walk(false, [&](Entity& e) {
        for (auto& c : e.components_)
          if (!c->removed_) batch.push_back(c.get());
        return true;
      });
  SortInExecutionOrder(batch);
  // Refs, because a component may go while the hooks of others run; it is then skipped.
  std::vector<Ref<Component>> refs(batch.begin(), batch.end());
  // Everything in the batch was active when it was gathered; only a hook
  // that changed some activity meanwhile makes the check worth its walk.
  const uint64_t stamp = activityChanges_;
  auto stillActive = [&](const Component& c) {
    return activityChanges_ == stamp || c.entity_->ActiveInHierarchy();
  };
  // The whole tree is created before any of it is enabled.
  for (auto& r : refs) {
    Component* c = r.Get();
    // A component created by an earlier activation skips this pass and is only enabled in the next
    // one.
    if (!c || c->created_ || !stillActive(*c)) continue;
    // Set before the hook, so a nested activation from inside it does not create the component
    // twice.
    c->created_ = true;
    Dispatch(*c, "created", [&] { c->OnCreated(); });
  }
  for (auto& r : refs) {
    Component* c = r.Get();
    // A component still not created here was switched off by an earlier hook before its turn; the
    // next activation creates it.
    if (!c || c->live_ || !c->enabled_ || c->removed_ || !c->created_ || !stillActive(*c)) continue;
    MakeLive(*c);
  }
}

void Scene::Deactivate(Entity& root) {
  std::vector<Ref<Component>> batch;
  // Inactive entities must be walked: the root itself may just have been switched off, and a walk
  // over active ones would stop there at once.
  root.Walk(true, [&](Entity& e) {
    for (auto& c : e.components_)
      if (c->live_) batch.emplace_back(c.get());
    return true;
  });
  for (auto& r : batch)
    if (Component* c = r.Get(); c && c->live_) MakeNotLive(*c);
}

void Scene::OnActivationChanged(Entity& e) {
  // Tells an ActivateTrees that is still running further up the stack to check activity again.
  // Switching on an entity below an inactive ancestor ends in Deactivate, which finds nothing
  // live.
  ++activityChanges_;
  if (e.ActiveInHierarchy()) ActivateTree(e);
  else Deactivate(e);
}

void Scene::OnComponentAttached(Component& c) {
  // Done even on an inactive entity, so the component has its number when it is activated later.
  Enter(c);
  if (tearingDown_ || !c.entity_->ActiveInHierarchy()) return;
  c.created_ = true;
  Dispatch(c, "created", [&] { c.OnCreated(); });
  // The created hook may have disabled or removed the component, or toggled it and so made it live
  // already.
  if (c.enabled_ && !c.removed_ && !c.live_) MakeLive(c);
}

void Scene::OnEnabledChanged(Component& c) {
  if (c.enabled_) {
    // Without created_ the component would be enabled ahead of its created hook; ActivateTrees
    // enables it in its turn instead.
    if (!c.live_ && c.created_ && !c.removed_ && c.entity_->ActiveInHierarchy()) MakeLive(c);
  } else if (c.live_) {
    MakeNotLive(c);
  }
}

// All state is settled before the hook runs. If OnEnabled disables the component again,
// MakeNotLive takes it out of the ticks; joining them after the hook would leave a disabled
// component ticking.
void Scene::MakeLive(Component& c) {
  c.live_ = true;
  ++liveCount_;
  if (c.started_) JoinTicks(c);
  else pendingStart_.emplace_back(&c);
  Dispatch(c, "enabled", [&] { c.OnEnabled(); });
}

// An entry in pendingStart_ is left behind; RunPendingStarts drops it because the component is no
// longer live.
void Scene::MakeNotLive(Component& c) {
  c.live_ = false;
  --liveCount_;
  LeaveTicks(c);
  Dispatch(c, "disabled", [&] { c.OnDisabled(); });
}

void Scene::JoinTicks(Component& c) {
  if (c.removed_ || c.entity_->destroying_) return;
  const TypeInfo& t = c.Type();
  // The tick flags count only when the description is of the object's exact class. Otherwise the
  // object may have hooks the flags do not mention, so it joins all three lists.
  const bool known = t.cppType && *t.cppType == typeid(c);
  if (!known || t.physicsTick) physicsTicks_.Add(c);
  if (!known || t.frameTick) frameTicks_.Add(c);
  if (!known || t.lateFrameTick) lateTicks_.Add(c);
}

// Also called for components that never joined a list, so Remove has to accept those.
void Scene::LeaveTicks(Component& c) {
  physicsTicks_.Remove(c);
  frameTicks_.Remove(c);
  lateTicks_.Remove(c);
}

void Scene::RunPendingStarts() {
  // Started hooks may create or enable more components; looping until the list is empty starts
  // those in the same call.
  while (!pendingStart_.empty()) {
    std::vector<Component*> batch;
    for (auto& r : pendingStart_)
      if (Component* c = r.Get(); c && !c->started_ && c->live_ && !c->entity_->destroying_) batch.push_back(c);
    pendingStart_.clear();
    SortInExecutionOrder(batch);
    // unique drops only neighbours, so the sort has to come first.
    batch.erase(std::unique(batch.begin(), batch.end()), batch.end());  // enabled twice before starting
    std::vector<Ref<Component>> refs(batch.begin(), batch.end());
    for (auto& r : refs) {
      Component* c = r.Get();
      if (!c || c->started_ || !c->live_) continue;
      c->started_ = true;
      Dispatch(*c, "started", [&] { c->OnStarted(); });
      // If the hook disabled the component, MakeLive puts it into the ticks when it is enabled
      // again, since started_ is now set.
      if (c->live_) JoinTicks(*c);
    }
  }
}

void Scene::RunTicks(TickList& list, void (Component::*hook)(), const char* operation) {
  // Hooks may add and remove list members during the pass, so ForEach has to cope with both.
  list.ForEach([&](Component& c) { Dispatch(c, operation, [&] { (c.*hook)(); }); });
}

void Scene::ReportFault(const Component* c, std::string_view operation, const std::string& reason) {
  // Without a component the line names the scene. A type "Door" on entity "Stage/Gate" gives: Door
  // on "Stage/Gate" during started: reason.
  std::string who = c ? c->Type().name : std::string("scene");
  std::string where = c && c->entity_ ? c->entity_->Path() : name_;
  engine_.LogError(who + " on \"" + where + "\" during " + std::string(operation) + ": " + reason);
}

void Scene::ReportMisuse(std::string_view call, const std::string& reason) {
  // Blames the component whose hook is running, the one that made the call, not the object it was
  // made on.
  if (running_.component) ReportFault(running_.component, running_.operation, std::string(call) + ": " + reason);
  else ReportFault(nullptr, call, reason);
}

void Scene::SendMessage(Entity& e, const std::string& message, const MessageArg& arg, bool required) {
  // Receivers are gathered first because a call may change the entity's component list. Disabled
  // components receive messages too; only removed ones are left out.
  std::vector<Ref<Component>> receivers;
  for (auto& c : e.components_)
    if (!c->removed_ && c->Type().FindMessage(message)) receivers.emplace_back(c.get());
  bool received = false;
  for (auto& r : receivers) {
    Component* c = r.Get();
    if (!c) continue;
    const MessageInfo* m = c->Type().FindMessage(message);
    Dispatch(*c, message.c_str(), [&] {
      if (m->call(*c, arg)) received = true;
    });
  }
  if (required && !received)
    engine_.LogError("message \"" + message + "\" sent to \"" + e.Path() + "\" has no receiver");
}

// ---------------------------------------------------------------------------
// Routines and delayed calls

RoutineId Scene::StartRoutine(Component& owner, Routine r, std::string name) {
  // An id of 0 means that nothing was started. Otherwise the first step has already run when this
  // returns, and the routine may even be over.
  if (!r.Valid() || tearingDown_) return 0;
  // Routines started during a routine pass join the list after it.
  std::vector<RoutineEntry>& list = inRoutinePass_ ? newRoutines_ : routines_;
  RoutineId id = nextRoutineId_++;
  list.push_back({id, Ref<Component>(&owner), std::move(name), std::move(r)});
  ResumeRoutine(list, list.size() - 1);
  return id;
}

// The entry is in `list` while its step runs, so that StopRoutine and
// StopAllRoutines called from inside the step find it. The step may start
// routines that grow the list, so the entry is looked up again afterwards.
void Scene::ResumeRoutine(std::vector<RoutineEntry>& list, size_t index) {
  Component* owner = list[index].owner.Get();
  if (!owner) {
    list[index].stopped = true;
    return;
  }
  // A copy: the step may start routines that move the entry.
  const std::string operation = list[index].name.empty() ? "a routine" : list[index].name;
  // A step that fails ends its routine: it is never resumed, and the next pass erases the entry.
  if (!Dispatch(*owner, operation, [&] { list[index].routine.Resume(); })) {
    list[index].stopped = true;
    return;
  }
  RoutineEntry& entry = list[index];
  if (!entry.routine.Done()) ScheduleRoutine(entry);
}

void Scene::ScheduleRoutine(RoutineEntry& entry) {
  auto& p = entry.routine.Promise();
  // Resume clears the wait before each step, so None here means that the awaiter did not set one.
  if (p.wait == WaitKind::None) p.wait = WaitKind::Frame;  // suspended on a foreign awaiter
  // Seconds(1) awaited at time 10 wakes in the first routine pass at time 11 or later; Frame
  // awaited in frame 40 wakes in frame 41.
  if (p.wait == WaitKind::Seconds) entry.wakeTime = engine_.time.time + p.seconds;
  entry.wakeFrame = engine_.time.frameCount + 1;
}

void Scene::StopRoutine(RoutineId id) {
  // Only sets a flag, since a routine may stop itself and its coroutine must not be destroyed
  // while its step runs. Both lists are searched because one started during a pass waits in
  // newRoutines_.
  for (auto* list : {&routines_, &newRoutines_})
    for (auto& e : *list)
      if (e.id == id) e.stopped = true;
}

void Scene::StopRoutines(const Component& owner) {
  for (auto* list : {&routines_, &newRoutines_})
    for (auto& e : *list)
      if (e.owner.Get() == &owner) e.stopped = true;
}

void Scene::RunRoutines(bool endOfFrame) {
  // While this is set, StartRoutine leaves routines_ alone, so the list does not grow under the
  // loop.
  inRoutinePass_ = true;
  const double now = engine_.time.time;
  const int64_t frame = engine_.time.frameCount;
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineEntry& e = routines_[i];
    if (e.Over()) continue;
    WaitKind w = e.routine.Promise().wait;
    bool due = false;
    if (endOfFrame) due = w == WaitKind::EndOfFrame;
    else if (w == WaitKind::Frame) due = frame >= e.wakeFrame;
    else if (w == WaitKind::Seconds) due = now >= e.wakeTime;
    if (due) ResumeRoutine(routines_, i);
  }
  inRoutinePass_ = false;
  // New routines are appended at the end, which keeps the list in starting order.
  std::erase_if(routines_, [](const RoutineEntry& e) { return e.Over(); });
  for (auto& e : newRoutines_) routines_.push_back(std::move(e));
  newRoutines_.clear();
}

void Scene::Invoke(Component& owner, const std::string& message, float delay, float interval) {
  // The name and its lack of an argument are checked here, so RunInvokes can use the lookup
  // without testing it.
  const MessageInfo* m = owner.Type().FindMessage(message);
  if (!m) {
    ReportFault(&owner, "Invoke", "no operation named \"" + message + "\"");
    return;
  }
  if (m->takesArgument) {
    ReportFault(&owner, "Invoke", "operation \"" + message + "\" takes an argument, a delayed call has none");
    return;
  }
  // A negative delay counts as zero. A negative interval means a single call.
  invokes_.push_back({Ref<Component>(&owner), message, engine_.time.time + std::max(delay, 0.0f), interval});
}

void Scene::CancelInvoke(const Component& owner, const std::string& message) {
  // An empty message cancels every delayed call of the owner. Entries are only emptied, not
  // erased, because RunInvokes may be going through the list.
  for (auto& e : invokes_)
    if (e.owner.Get() == &owner && (message.empty() || e.message == message)) e.owner.Reset();
}

void Scene::RunInvokes() {
  const double now = engine_.time.time;
  // The count is fixed beforehand, so calls added by these calls wait for the next frame. The list
  // may grow meanwhile, hence the indexing and the copied message.
  for (size_t i = 0, n = invokes_.size(); i < n; ++i) {
    Component* c = invokes_[i].owner.Get();
    if (!c || invokes_[i].due > now) continue;
    std::string message = invokes_[i].message;
    // Moved on before the call, so the call can cancel its own repetition. An entry runs at most
    // once a pass: due at 1 with interval 0.5, at time 2.1 it runs and becomes due at 1.5, and it
    // catches up over the next frames.
    if (invokes_[i].interval >= 0) invokes_[i].due += std::max(invokes_[i].interval, 1e-4f);
    else invokes_[i].owner.Reset();
    const MessageInfo* m = c->Type().FindMessage(message);
    Dispatch(*c, message.c_str(), [&] { m->call(*c, MessageArg{}); });
  }
  std::erase_if(invokes_, [](const InvokeEntry& e) { return !e.owner; });
}

void Scene::RunTimedDestroys() {
  const double now = engine_.time.time;
  std::vector<Ref<Entity>> due;
  // Entries whose entity has gone in the meantime are dropped here as well.
  std::erase_if(timedDestroys_, [&](const TimedDestroy& t) {
    if (!t.entity) return true;
    if (t.due > now) return false;
    due.push_back(t.entity);
    return true;
  });
  // What is already going meanwhile goes as it is: the request was sound when made.
  for (auto& r : due)
    if (Entity* e = r.Get(); e && !e->destroying_) Destroy(*e);
}

// ---------------------------------------------------------------------------
// Systems

void Scene::AddSystem(std::unique_ptr<SceneSystem> system, SystemOrder order) {
  // Inserts behind slots of the same order, so equals keep the order they were added in: a new B
  // in A, B, B, C lands just before C.
  auto after = std::upper_bound(systemOrder_.begin(), systemOrder_.end(), order,
                                [](SystemOrder o, const SystemSlot& slot) { return o < slot.order; });
  systemOrder_.insert(after, SystemSlot{order, std::move(system)});
}

// Runs one phase on each system while allowing insertions. If C runs at index 1 of A, C and B is
// inserted before it, C moves to index 2; without the search the loop would run C twice. The
// search relies on no slot being removed during a phase.
template <class Phase>
void Scene::RunSystems(Phase&& phase) {
  for (size_t i = 0; i < systemOrder_.size(); ++i) {
    SceneSystem* system = systemOrder_[i].system.get();
    phase(*system);
    // A system made meanwhile may sit before this one now: it joins the
    // phases from the next one on.
    while (systemOrder_[i].system.get() != system) ++i;
  }
}

// ---------------------------------------------------------------------------
// The frame

void Scene::RunPhysicsTicks() {
  const float fixed = kFixedTick;
  // Time left over is carried to the next frame: with a tick of 0.02, a frame of 0.05 makes two
  // steps and leaves 0.01.
  physicsAccumulator_ += engine_.time.deltaTime;
  int ticks = 0;
  // The small tolerance keeps rounding from putting off a step that is due exactly now.
  while (physicsAccumulator_ + 1e-7 >= fixed && ticks < kMaxPhysicsTicksPerFrame) {
    physicsAccumulator_ -= fixed;
    ++ticks;
    RunTicks(physicsTicks_, &Component::OnPhysicsTick, "physics tick");
    // Systems step after the component ticks, so what a tick changed counts in the same step.
    RunSystems([](SceneSystem& s) { s.PhysicsStep(); });
  }
  if (ticks == kMaxPhysicsTicksPerFrame) physicsAccumulator_ = 0;
}

// A component that never became active was never created, so it gets neither hook.
void Scene::Finish(Component& c) {
  if (c.live_) MakeNotLive(c);
  if (c.created_) Dispatch(c, "destroyed", [&] { c.OnDestroyed(); });
}

// Runs the farewell only; the caller releases the memory. The second walk waits until all hooks
// are done, so a destroyed hook can still use what the systems hold for any entity of the tree.
void Scene::FreeTree(Entity& root) {
  // By index: a hook may add components or children to the dying tree.
  root.Walk(true, [&](Entity& e) {
    for (size_t i = 0; i < e.components_.size(); ++i) Finish(*e.components_[i]);
    return true;
  });
  root.Walk(true, [&](Entity& e) {
    for (SystemSlot& s : systemOrder_) s.system->OnEntityFreed(e);
    return true;
  });
}

void Scene::FreeDestroyed() {
  // Hooks run here may destroy more; that goes too, before the frame ends.
  while (!componentRemoveQueue_.empty() || !destroyQueue_.empty()) {
    // Components go before entities, so one removed together with its entity is already erased
    // when FreeTree runs and is not finished twice. The queue is moved out because hooks may add
    // to it.
    std::vector<Ref<Component>> components = std::move(componentRemoveQueue_);
    componentRemoveQueue_.clear();
    for (auto& r : components) {
      Component* c = r.Get();
      if (!c) continue;
      Finish(*c);
      std::erase_if(c->entity_->components_, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    std::vector<Ref<Entity>> entities = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& r : entities) {
      Entity* root = r.Get();
      if (!root) continue;  // freed with an ancestor
      FreeTree(*root);
      // The hooks ran with the tree still in place; now it is taken out of its list, so that its
      // destructors run when nothing lists it any more.
      std::unique_ptr<Entity> owned = root->parent_ ? root->parent_->TakeChild(root) : TakeRoot(root);
      owned.reset();
    }
  }
}

void Scene::Frame() {
  RunPendingStarts();
  RunPhysicsTicks();
  // Physics ticks may have enabled new components; they start here, ahead of this frame's frame
  // ticks. Those enabled later in the frame start at the top of the next one.
  RunPendingStarts();
  RunTicks(frameTicks_, &Component::OnFrame, "frame tick");
  RunRoutines(false);
  RunInvokes();
  RunTimedDestroys();
  const float dt = engine_.time.deltaTime, udt = engine_.time.unscaledDeltaTime;
  RunSystems([dt, udt](SceneSystem& s) { s.TweenPhase(dt, udt); });
  RunTicks(lateTicks_, &Component::OnLateFrame, "late frame tick");
  RunSystems([](SceneSystem& s) { s.RenderPhase(); });
  RunRoutines(true);
  RunSystems([](SceneSystem& s) { s.EndOfFramePhase(); });
  // Last, so that an entity destroyed during the frame stays valid for all phases above.
  FreeDestroyed();
}

void Scene::Quit() {
  std::vector<Component*> live;
  for (auto& r : roots_)
    r->Walk(false, [&](Entity& e) {
      for (auto& c : e.components_)
        if (c->live_) live.push_back(c.get());
      return true;
    });
  // Gathered over all roots before sorting, so execution order holds for the whole scene. Nothing
  // is disabled or freed here.
  SortInExecutionOrder(live);
  std::vector<Ref<Component>> refs(live.begin(), live.end());
  for (auto& r : refs)
    if (Component* c = r.Get()) Dispatch(*c, "quit", [&] { c->OnQuit(); });
}

}  // namespace tg
