#include "platform/scene/Entity.h"

#include <algorithm>

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace tg {
namespace {

// World placement composed from the root down.
struct World {
  Vec3 position{0};
  Quat rotation{kIdentity};
  Vec3 scale{1};
};

World ComposeWorld(const Entity& e) {
  const Entity* chain[128];
  int n = 0;
  for (const Entity* p = &e; p && n < 128; p = p->Parent()) chain[n++] = p;
  World w;
  for (int i = n - 1; i >= 0; --i) {
    const Entity* p = chain[i];
    w.position += w.rotation * (w.scale * p->LocalPosition());
    w.rotation = w.rotation * p->LocalRotation();
    w.scale *= p->LocalScale();
  }
  return w;
}

Vec3 SafeDivide(Vec3 v, Vec3 s) {
  auto d = [](float a, float b) { return std::abs(b) < 1e-12f ? 0.0f : a / b; };
  return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}

std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > start) parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

}  // namespace

Entity::Entity(std::string name) : name_(std::move(name)) {}
Entity::~Entity() = default;

std::string Entity::Path() const {
  if (!parent_) return name_;
  return parent_->Path() + "/" + name_;
}

bool Entity::ActiveInHierarchy() const {
  for (const Entity* e = this; e; e = e->parent_)
    if (!e->activeSelf_) return false;
  return true;
}

void Entity::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool was = ActiveInHierarchy();
  activeSelf_ = active;
  if (scene_ && ActiveInHierarchy() != was) scene_->OnActivationChanged(*this);
}

Entity& Entity::RequireChild(size_t i) const {
  if (Entity* c = Child(i)) return *c;
  throw Fault("\"" + Path() + "\" has no child number " + std::to_string(i));
}

std::vector<Entity*> Entity::Children() const {
  std::vector<Entity*> out;
  out.reserve(children_.size());
  for (auto& c : children_) out.push_back(c.get());
  return out;
}

int Entity::SiblingIndex() const {
  if (parent_) {
    for (size_t i = 0; i < parent_->children_.size(); ++i)
      if (parent_->children_[i].get() == this) return static_cast<int>(i);
    return 0;
  }
  if (scene_) {
    auto roots = scene_->Roots();
    for (size_t i = 0; i < roots.size(); ++i)
      if (roots[i] == this) return static_cast<int>(i);
  }
  return 0;
}

void Entity::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& v = parent_->children_;
  int from = SiblingIndex();
  index = std::clamp(index, 0, static_cast<int>(v.size()) - 1);
  if (from == index) return;
  auto owned = std::move(v[from]);
  v.erase(v.begin() + from);
  v.insert(v.begin() + index, std::move(owned));
}

Entity* Entity::FindChild(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

Entity* Entity::Find(std::string_view path) const {
  const Entity* e = this;
  for (std::string_view part : SplitPath(path)) {
    e = e->FindChild(part);
    if (!e) return nullptr;
  }
  return const_cast<Entity*>(e);
}

Entity& Entity::Require(std::string_view path) const {
  if (Entity* e = Find(path)) return *e;
  throw Fault("\"" + Path() + "\" has no child \"" + std::string(path) + "\"");
}

bool Entity::IsChildOf(const Entity& ancestor) const {
  for (const Entity* e = parent_; e; e = e->parent_)
    if (e == &ancestor) return true;
  return false;
}

Entity* Entity::Root() {
  Entity* e = this;
  while (e->parent_) e = e->parent_;
  return e;
}

std::unique_ptr<Entity> Entity::TakeChild(Entity* child) {
  for (auto it = children_.begin(); it != children_.end(); ++it)
    if (it->get() == child) {
      std::unique_ptr<Entity> owned = std::move(*it);
      children_.erase(it);
      owned->parent_ = nullptr;
      return owned;
    }
  return nullptr;
}

void Entity::AdoptChild(std::unique_ptr<Entity> child, int index) {
  child->parent_ = this;
  if (index < 0 || index >= static_cast<int>(children_.size())) children_.push_back(std::move(child));
  else children_.insert(children_.begin() + index, std::move(child));
}

void Entity::SetParent(Entity* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  World w = ComposeWorld(*this);
  bool wasActive = ActiveInHierarchy();

  std::unique_ptr<Entity> self;
  if (parent_) self = parent_->TakeChild(this);
  else if (scene_) self = scene_->TakeRoot(this);
  if (!self) return;  // a template root cannot move

  if (parent) parent->AdoptChild(std::move(self));
  else if (scene_) scene_->AdoptRoot(std::move(self));

  if (worldPositionStays) {
    SetPosition(w.position);
    SetRotation(w.rotation);
    Vec3 parentScale = parent_ ? parent_->LossyScale() : Vec3(1);
    localScale_ = SafeDivide(w.scale, parentScale);
  }
  if (scene_ && ActiveInHierarchy() != wasActive) scene_->OnActivationChanged(*this);
}

void Entity::DetachChildren() {
  for (Entity* c : Children()) c->SetParent(nullptr, true);
}

Vec3 Entity::Position() const { return ComposeWorld(*this).position; }
Quat Entity::Rotation() const { return ComposeWorld(*this).rotation; }
Vec3 Entity::LossyScale() const { return ComposeWorld(*this).scale; }

void Entity::SetPosition(Vec3 p) {
  if (!parent_) {
    localPosition_ = p;
    return;
  }
  World w = ComposeWorld(*parent_);
  localPosition_ = SafeDivide(glm::inverse(w.rotation) * (p - w.position), w.scale);
}

void Entity::SetRotation(Quat q) {
  if (!parent_) {
    SetLocalRotation(q);
    return;
  }
  SetLocalRotation(glm::inverse(parent_->Rotation()) * q);
}

void Entity::LookAt(Vec3 target, Vec3 up) {
  Vec3 d = target - Position();
  if (glm::length2(d) < 1e-12f) return;
  SetRotation(LookRotation(d, up));
}

Mat4 Entity::LocalToWorld() const {
  World w = ComposeWorld(*this);
  Mat4 m = glm::mat4_cast(w.rotation);
  m[0] *= w.scale.x;
  m[1] *= w.scale.y;
  m[2] *= w.scale.z;
  m[3] = Vec4(w.position, 1);
  return m;
}

Vec3 Entity::TransformPoint(Vec3 local) const {
  World w = ComposeWorld(*this);
  return w.position + w.rotation * (w.scale * local);
}

Vec3 Entity::InverseTransformPoint(Vec3 world) const {
  World w = ComposeWorld(*this);
  return SafeDivide(glm::inverse(w.rotation) * (world - w.position), w.scale);
}

bool Entity::IsRemoved(const Component& c) { return c.removed_; }

void Entity::AttachComponent(std::unique_ptr<Component> c) {
  c->entity_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  if (scene_) scene_->OnComponentAttached(ref);
}

Component& Entity::AddComponent(const TypeInfo& type) {
  if (!type.create) throw Fault(type.name + " cannot be created");
  Component* c = type.create();
  AttachComponent(std::unique_ptr<Component>(c));
  return *c;
}

Entity& Entity::AddChild(std::unique_ptr<Entity> child) {
  if (scene_ || child->scene_) throw Fault("AddChild is for trees outside a scene");
  Entity& ref = *child;
  AdoptChild(std::move(child));
  return ref;
}

void Entity::RemoveComponent(Component& c) {
  if (scene_) scene_->Destroy(c);
}

void Entity::SendMessage(const std::string& message, const MessageArg& arg, bool required) {
  if (scene_) scene_->SendMessage(*this, message, arg, required);
}

}  // namespace tg
