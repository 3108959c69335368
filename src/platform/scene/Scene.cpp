#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/scene/Engine.h"

namespace tg {
namespace {

constexpr int kMaxPhysicsTicksPerFrame = 50;

}  // namespace

// Components are ordered by their type's execution order, then by creation.
struct ExecutionOrder {
  bool operator()(const Component* a, const Component* b) const;
};

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Scene::~Scene() {
  tearingDown_ = true;
  routines_.clear();
  newRoutines_.clear();
  invokes_.clear();
  for (auto& r : roots_)
    r->Walk(true, [&](Entity& e) {
      for (auto& c : e.components_) {
        Component& comp = *c;
        if (comp.live_) {
          comp.live_ = false;
          Dispatch(comp, "disabled", [&] { comp.OnDisabled(); });
        }
        if (comp.created_) Dispatch(comp, "destroyed", [&] { comp.OnDestroyed(); });
      }
      for (auto& s : systemOrder_) s->OnEntityFreed(e);
      return true;
    });
  ticking_.clear();
  roots_.clear();
  systems_.clear();
  systemOrder_.clear();
}

// ---------------------------------------------------------------------------
// Entities

Entity& Scene::CreateEntity(const std::string& name, Entity* parent) {
  auto owned = std::make_unique<Entity>(name);
  Entity& e = *owned;
  e.scene_ = this;
  if (parent) parent->AdoptChild(std::move(owned));
  else roots_.push_back(std::move(owned));
  return e;
}

Entity& Scene::AddRoot(std::unique_ptr<Entity> root) {
  Entity& e = *root;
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

std::unique_ptr<Entity> Scene::TakeRoot(Entity* e) {
  for (auto it = roots_.begin(); it != roots_.end(); ++it)
    if (it->get() == e) {
      std::unique_ptr<Entity> owned = std::move(*it);
      roots_.erase(it);
      return owned;
    }
  return nullptr;
}

void Scene::AdoptRoot(std::unique_ptr<Entity> e) {
  e->parent_ = nullptr;
  roots_.push_back(std::move(e));
}

void Scene::Adopt(Entity& root) {
  root.Walk(true, [&](Entity& e) {
    e.scene_ = this;
    for (auto& c : e.components_) c->seq_ = nextSeq_++;
    return true;
  });
}

namespace {

std::unique_ptr<Entity> CopyTree(const Entity& src, RemapTable& map) {
  auto copy = std::make_unique<Entity>(src.Name());
  Entity& e = *copy;
  e.SetTag(src.Tag());
  e.SetLayer(src.Layer());
  e.SetLocalPosition(src.LocalPosition());
  e.SetLocalRotation(src.LocalRotation());
  e.SetLocalScale(src.LocalScale());
  map[&src] = &e;
  return copy;
}

}  // namespace

std::unique_ptr<Entity> Scene::CopyDetached(const Entity& original) {
  RemapTable map;
  map.reserve(64);
  std::function<std::unique_ptr<Entity>(const Entity&)> copyNode = [&](const Entity& src) {
    std::unique_ptr<Entity> e = CopyTree(src, map);
    e->activeSelf_ = src.activeSelf_;
    for (auto& c : src.components_) {
      if (c->removed_) continue;
      Component* cc = c->Type().copy(*c);
      cc->entity_ = e.get();
      map[c.get()] = cc;
      e->components_.emplace_back(cc);
    }
    for (auto& child : src.children_) e->AdoptChild(copyNode(*child));
    return e;
  };
  std::unique_ptr<Entity> root = copyNode(original);
  // References inside the copy point at the copy.
  root->Walk(true, [&](Entity& e) {
    for (auto& c : e.components_) RemapFields(c->Type(), c.get(), map);
    return true;
  });
  return root;
}

Entity& Scene::Place(std::unique_ptr<Entity> root, Entity* parent, const Vec3* position, const Quat* rotation) {
  Entity& r = *root;
  if (parent) parent->AdoptChild(std::move(root));
  else roots_.push_back(std::move(root));
  Adopt(r);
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
  if (!t.root) throw Fault(t.name.empty() ? "template not set" : "template \"" + t.name + "\" is missing");
  return Clone(*t.root, parent);
}

Entity& Scene::Clone(const Template& t, Vec3 position, Quat rotation, Entity* parent) {
  if (!t.root) throw Fault(t.name.empty() ? "template not set" : "template \"" + t.name + "\" is missing");
  return Clone(*t.root, position, rotation, parent);
}

void Scene::Destroy(Entity& e, float delay) {
  if (e.scene_ != this) return;
  if (delay > 0) {
    timedDestroys_.push_back({Ref<Entity>(&e), engine_.time.time + delay});
    return;
  }
  if (e.destroying_) return;
  e.Walk(true, [](Entity& x) {
    x.destroying_ = true;
    return true;
  });
  destroyQueue_.push_back(&e);
}

void Scene::Destroy(Component& c) {
  if (c.removed_) return;
  c.removed_ = true;
  componentRemoveQueue_.push_back(&c);
}

Entity* Scene::Find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  for (auto& r : roots_)
    if (r->name_ == first) {
      if (slash == std::string::npos) return r.get();
      if (Entity* e = r->Find(std::string_view(path).substr(slash + 1))) return e;
    }
  return nullptr;
}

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

bool ExecutionOrder::operator()(const Component* a, const Component* b) const {
  int oa = a->Type().order, ob = b->Type().order;
  if (oa != ob) return oa < ob;
  return a->seq_ < b->seq_;
}

void Scene::ActivateTree(Entity& root) {
  std::vector<Component*> batch;
  root.Walk(false, [&](Entity& e) {
    for (auto& c : e.components_)
      if (!c->removed_) batch.push_back(c.get());
    return true;
  });
  std::stable_sort(batch.begin(), batch.end(), ExecutionOrder{});
  std::vector<Ref<Component>> refs(batch.begin(), batch.end());
  for (auto& r : refs) {
    Component* c = r.Get();
    if (!c || c->created_ || !c->entity_->ActiveInHierarchy()) continue;
    c->created_ = true;
    Dispatch(*c, "created", [&] { c->OnCreated(); });
  }
  for (auto& r : refs) {
    Component* c = r.Get();
    if (!c || c->live_ || !c->enabled_ || c->removed_ || !c->created_ || !c->entity_->ActiveInHierarchy()) continue;
    MakeLive(*c);
  }
}

void Scene::Deactivate(Entity& root) {
  std::vector<Ref<Component>> batch;
  root.Walk(true, [&](Entity& e) {
    for (auto& c : e.components_)
      if (c->live_) batch.emplace_back(c.get());
    return true;
  });
  for (auto& r : batch)
    if (Component* c = r.Get(); c && c->live_) MakeNotLive(*c);
}

void Scene::OnActivationChanged(Entity& e) {
  if (e.ActiveInHierarchy()) ActivateTree(e);
  else Deactivate(e);
}

void Scene::OnComponentAttached(Component& c) {
  c.seq_ = nextSeq_++;
  if (!c.entity_->ActiveInHierarchy()) return;
  c.created_ = true;
  Dispatch(c, "created", [&] { c.OnCreated(); });
  if (c.enabled_ && !c.removed_ && !c.live_) MakeLive(c);
}

void Scene::OnEnabledChanged(Component& c) {
  if (c.enabled_) {
    if (!c.live_ && c.created_ && !c.removed_ && c.entity_->ActiveInHierarchy()) MakeLive(c);
  } else if (c.live_) {
    MakeNotLive(c);
  }
}

void Scene::MakeLive(Component& c) {
  c.live_ = true;
  tickingAdds_.emplace_back(&c);
  if (!c.started_) pendingStart_.emplace_back(&c);
  Dispatch(c, "enabled", [&] { c.OnEnabled(); });
}

void Scene::MakeNotLive(Component& c) {
  c.live_ = false;
  if (c.tickIndex_ != Component::kNotTicking) {
    ticking_[c.tickIndex_] = nullptr;
    c.tickIndex_ = Component::kNotTicking;
    tickingDirty_ = true;
  }
  Dispatch(c, "disabled", [&] { c.OnDisabled(); });
}

void Scene::MergeTickList() {
  if (!tickingDirty_ && tickingAdds_.empty()) return;
  std::erase(ticking_, nullptr);
  std::vector<Component*> adds;
  adds.reserve(tickingAdds_.size());
  for (auto& r : tickingAdds_)
    if (Component* c = r.Get(); c && c->live_ && c->tickIndex_ == Component::kNotTicking &&
                                std::find(adds.begin(), adds.end(), c) == adds.end())
      adds.push_back(c);
  tickingAdds_.clear();
  std::stable_sort(adds.begin(), adds.end(), ExecutionOrder{});
  std::vector<Component*> merged;
  merged.reserve(ticking_.size() + adds.size());
  std::merge(ticking_.begin(), ticking_.end(), adds.begin(), adds.end(), std::back_inserter(merged),
             ExecutionOrder{});
  ticking_ = std::move(merged);
  for (size_t i = 0; i < ticking_.size(); ++i) ticking_[i]->tickIndex_ = i;
  tickingDirty_ = false;
}

void Scene::RunPendingStarts() {
  while (!pendingStart_.empty()) {
    std::vector<Component*> batch;
    for (auto& r : pendingStart_)
      if (Component* c = r.Get(); c && !c->started_ && c->live_ && !c->entity_->destroying_) batch.push_back(c);
    pendingStart_.clear();
    std::stable_sort(batch.begin(), batch.end(), ExecutionOrder{});
    std::vector<Ref<Component>> refs(batch.begin(), batch.end());
    for (auto& r : refs) {
      Component* c = r.Get();
      if (!c || c->started_ || !c->live_) continue;
      c->started_ = true;
      Dispatch(*c, "started", [&] { c->OnStarted(); });
    }
  }
}

void Scene::RunTicks(void (Component::*hook)(), const char* operation) {
  MergeTickList();
  // Components joining during this pass wait for the next one.
  for (size_t i = 0, n = ticking_.size(); i < n; ++i) {
    Component* c = ticking_[i];
    if (!c || !c->started_ || c->removed_ || c->entity_->destroying_) continue;
    try {
      (c->*hook)();
    } catch (const std::exception& e) {
      ReportFault(c, operation, e.what());
    }
  }
}

size_t Scene::LiveComponentCount() const {
  size_t n = 0;
  for (auto* c : ticking_)
    if (c) ++n;
  for (auto& r : tickingAdds_)
    if (r) ++n;
  return n;
}

void Scene::ReportFault(const Component* c, const std::string& operation, const std::string& reason) {
  std::string who = c ? c->Type().name : std::string("scene");
  std::string where = c && c->entity_ ? c->entity_->Path() : name_;
  engine_.LogError(who + " on \"" + where + "\" during " + operation + ": " + reason);
}

void Scene::SendMessage(Entity& e, const std::string& message, const MessageArg& arg, bool required) {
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
  if (!r.Valid()) return 0;
  RoutineEntry entry{nextRoutineId_++, Ref<Component>(&owner), std::move(name), std::move(r)};
  ResumeRoutine(entry);
  if (entry.routine.Done() || entry.stopped) return entry.id;
  RoutineId id = entry.id;
  if (inRoutinePass_) newRoutines_.push_back(std::move(entry));
  else routines_.push_back(std::move(entry));
  return id;
}

void Scene::ResumeRoutine(RoutineEntry& entry) {
  Component* owner = entry.owner.Get();
  if (!owner) {
    entry.stopped = true;
    return;
  }
  try {
    entry.routine.Resume();
  } catch (const std::exception& e) {
    ReportFault(owner, entry.name.empty() ? "a routine" : entry.name, e.what());
    entry.stopped = true;
    return;
  }
  if (!entry.routine.Done()) ScheduleRoutine(entry);
}

void Scene::ScheduleRoutine(RoutineEntry& entry) {
  auto& p = entry.routine.Promise();
  if (p.wait == WaitKind::Seconds) entry.wakeTime = engine_.time.time + p.seconds;
  entry.wakeFrame = engine_.time.frameCount + 1;
}

void Scene::StopRoutine(RoutineId id) {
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
  inRoutinePass_ = true;
  const double now = engine_.time.time;
  const int64_t frame = engine_.time.frameCount;
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineEntry& e = routines_[i];
    if (e.stopped || e.routine.Done()) continue;
    if (!e.owner) {
      e.stopped = true;
      continue;
    }
    WaitKind w = e.routine.Promise().wait;
    bool due = false;
    if (endOfFrame) due = w == WaitKind::EndOfFrame;
    else if (w == WaitKind::Frame) due = frame >= e.wakeFrame;
    else if (w == WaitKind::Seconds) due = now >= e.wakeTime;
    if (!due) continue;
    // Resume a moved-out copy so that routines started meanwhile can't move it.
    RoutineEntry running = std::move(e);
    ResumeRoutine(running);
    routines_[i] = std::move(running);
  }
  inRoutinePass_ = false;
  std::erase_if(routines_, [](const RoutineEntry& e) { return e.stopped || e.routine.Done() || !e.owner; });
  for (auto& e : newRoutines_) routines_.push_back(std::move(e));
  newRoutines_.clear();
}

void Scene::Invoke(Component& owner, const std::string& message, float delay, float interval) {
  if (!owner.Type().FindMessage(message)) {
    ReportFault(&owner, "Invoke", "no operation named \"" + message + "\"");
    return;
  }
  invokes_.push_back({Ref<Component>(&owner), message, engine_.time.time + std::max(delay, 0.0f), interval});
}

void Scene::CancelInvoke(const Component& owner, const std::string& message) {
  for (auto& e : invokes_)
    if (e.owner.Get() == &owner && (message.empty() || e.message == message)) e.owner.Reset();
}

void Scene::RunInvokes() {
  const double now = engine_.time.time;
  for (size_t i = 0, n = invokes_.size(); i < n; ++i) {
    Component* c = invokes_[i].owner.Get();
    if (!c || invokes_[i].due > now) continue;
    std::string message = invokes_[i].message;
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
  std::erase_if(timedDestroys_, [&](const TimedDestroy& t) {
    if (!t.entity) return true;
    if (t.due > now) return false;
    due.push_back(t.entity);
    return true;
  });
  for (auto& r : due)
    if (Entity* e = r.Get()) Destroy(*e);
}

// ---------------------------------------------------------------------------
// The frame

void Scene::RunPhysicsTicks() {
  const float fixed = engine_.time.fixedDeltaTime;
  physicsAccumulator_ += engine_.time.deltaTime;
  int ticks = 0;
  while (physicsAccumulator_ + 1e-7 >= fixed && ticks < kMaxPhysicsTicksPerFrame) {
    physicsAccumulator_ -= fixed;
    ++ticks;
    RunTicks(&Component::OnPhysicsTick, "physics tick");
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->PhysicsStep(fixed);
  }
  if (ticks == kMaxPhysicsTicksPerFrame) physicsAccumulator_ = 0;
}

void Scene::FreeDestroyed() {
  for (auto& r : componentRemoveQueue_) {
    Component* c = r.Get();
    if (!c) continue;
    if (c->live_) MakeNotLive(*c);
    if (c->created_) Dispatch(*c, "destroyed", [&] { c->OnDestroyed(); });
    Entity& e = *c->entity_;
    std::erase_if(e.components_, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
  }
  componentRemoveQueue_.clear();

  while (!destroyQueue_.empty()) {
    std::vector<Ref<Entity>> queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& r : queue) {
      Entity* root = r.Get();
      if (!root) continue;  // freed with an ancestor
      root->Walk(true, [&](Entity& e) {
        for (auto& c : e.components_) {
          Component& comp = *c;
          if (comp.live_) MakeNotLive(comp);
          if (comp.created_) Dispatch(comp, "destroyed", [&] { comp.OnDestroyed(); });
        }
        return true;
      });
      root->Walk(true, [&](Entity& e) {
        for (auto& s : systemOrder_) s->OnEntityFreed(e);
        return true;
      });
      std::unique_ptr<Entity> owned = root->parent_ ? root->parent_->TakeChild(root) : TakeRoot(root);
      owned.reset();
    }
  }
  if (tickingDirty_) MergeTickList();
}

void Scene::Frame() {
  RunPendingStarts();
  RunPhysicsTicks();
  RunPendingStarts();
  RunTicks(&Component::OnFrame, "frame tick");
  RunRoutines(false);
  RunInvokes();
  RunTimedDestroys();
  const float dt = engine_.time.deltaTime, udt = engine_.time.unscaledDeltaTime;
  for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->TweenPhase(dt, udt);
  RunTicks(&Component::OnLateFrame, "late frame tick");
  for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->RenderPhase();
  RunRoutines(true);
  for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->EndOfFramePhase();
  FreeDestroyed();
}

void Scene::Quit() {
  MergeTickList();
  std::vector<Ref<Component>> all(ticking_.begin(), ticking_.end());
  for (auto& r : all)
    if (Component* c = r.Get()) Dispatch(*c, "quit", [&] { c->OnQuit(); });
}

}  // namespace tg
