/*
 * Keeps entities as a tree in which each parent owns its children, so moving one means handing its
 * owning pointer from one sibling list to another. Placement is stored relative to the parent;
 * world values come from walking the ancestors, and a kept world matrix is marked stale whenever
 * something above it moves. Paths name an entity by steps that carry a rank where siblings share a
 * name. Entities without a scene (templates, detached trees) use the same code but send no
 * notifications.
 */
#include "platform/scene/Entity.h"

#include <algorithm>

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace tg {
namespace {

// Division that reads a zero scale as collapsing the axis (0) instead of NaN.
Vec3 SafeDivide(Vec3 v, Vec3 s) {
  auto d = [](float a, float b) { return std::abs(b) < 1e-12f ? 0.0f : a / b; };
  return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}

// A node's own placement applied to a point or vector of its local space,
// and undone.
Vec3 ApplyPlacement(Vec3 position, Quat rotation, Vec3 scale, Vec3 p) { return position + rotation * (scale * p); }
// Reverses ApplyPlacement step by step: offset, rotation, then scale. With position 1, no rotation
// and scale 2, a coordinate of 5 becomes (5 - 1) / 2 = 2. On an axis of zero scale the original
// coordinate cannot be recovered and reads as 0.
Vec3 UndoPlacement(Vec3 position, Quat rotation, Vec3 scale, Vec3 p) {
  return SafeDivide(glm::inverse(rotation) * (p - position), scale);
}

// Empty steps are dropped, so "a//b/" gives "a" and "b", and "" gives none. The parts are views
// into `path` and must not outlive its text.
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

// One step of a path: a name, and which of the siblings of that name it is
// (from 1). "slot#2" is the second "slot"; a step without a rank, or one
// whose "#" is not followed by digits only, is the whole name's first.
struct PathStep {
  std::string_view name;
  size_t rank = 1;
  bool ranked = false;
};

PathStep ParseStep(std::string_view step) {
  // The last "#" counts, so "slot#2#1" means the first entity named "slot#2".
  const size_t hash = step.rfind('#');
  if (hash == std::string_view::npos || hash + 1 == step.size()) return {step};
  size_t rank = 0;
  for (char c : step.substr(hash + 1)) {
    // Tested before each digit is added, so rank never passes 10,000,009 and cannot overflow. A
    // longer number makes the step a plain name.
    if (c < '0' || c > '9' || rank > 1'000'000) return {step};
    rank = rank * 10 + static_cast<size_t>(c - '0');
  }
  if (rank == 0) return {step};
  return {step.substr(0, hash), rank, true};
}

// A name that ParseStep would read as ranked must carry its rank to name
// itself.
bool LooksRanked(std::string_view name) { return ParseStep(name).ranked; }

// `siblings` holds Entity pointers or owners.
template <class List>
Entity* FindStep(const List& siblings, std::string_view step) {
  const PathStep parsed = ParseStep(step);
  // Only siblings with the wanted name raise `seen`: for "slot#2" among slot, lamp, slot, it
  // reaches 2 at the third entry, which is returned.
  size_t seen = 0;
  for (const auto& s : siblings)
    if (s->Name() == parsed.name && ++seen == parsed.rank) return &*s;
  if (!parsed.ranked) return nullptr;
  // Hand-written data may name an entity whose own name ends in "#<n>".
  for (const auto& s : siblings)
    if (s->Name() == step) return &*s;
  return nullptr;
}

}  // namespace

Entity::Entity(std::string name) : name_(std::move(name)) {}
Entity::~Entity() = default;

// Builds a path that FindStep can resolve again, counting same-named siblings up to this one. The
// first "slot" stays "slot", the second becomes "slot#2", and an entity really named "slot#2"
// becomes "slot#2#1", so the two cannot be confused. Without a sibling list the bare name is used.
std::string Entity::Path() const {
  std::string step = name_;
  if (const auto* siblings = Siblings()) {
    size_t rank = 0;
    for (const auto& s : *siblings) {
      if (s->name_ == name_) ++rank;
      if (s.get() == this) break;
    }
    if (rank > 1 || LooksRanked(name_)) step.append("#").append(std::to_string(rank));
  }
  return parent_ ? parent_->Path() + "/" + step : step;
}

std::string Entity::QuotedPath() const { return std::string(1, '"').append(Path()).append(1, '"'); }

bool Entity::ActiveInHierarchy() const {
  for (const Entity* e = this; e; e = e->parent_)
    if (!e->activeSelf_) return false;
  return true;
}

void Entity::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool was = ActiveInHierarchy();
  activeSelf_ = active;
  // Under an inactive ancestor the flag changes but the effective state does not, so the scene
  // hears nothing.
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

// The list that owns this entity, or null for the root of a tree outside a scene, which nothing
// here can reorder.
std::vector<std::unique_ptr<Entity>>* Entity::Siblings() const {
  if (parent_) return &parent_->children_;
  if (scene_) return &scene_->roots_;
  return nullptr;
}

int Entity::SiblingIndex() const {
  if (auto* list = Siblings())
    for (size_t i = 0; i < list->size(); ++i)
      if ((*list)[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Entity::SetSiblingIndex(int index) {
  auto* list = Siblings();
  if (!list) return;
  int from = SiblingIndex();
  const int last = static_cast<int>(list->size()) - 1;
  if ((index < 0 || index > last) && scene_)
    scene_->ReportMisuse("SetSiblingIndex", QuotedPath() + " has no sibling index " + std::to_string(index) +
                                                " (0 to " + std::to_string(last) + "); it goes to the nearest end");
  index = std::clamp(index, 0, last);
  if (from == index) return;
  // Removing first makes `index` the final position: moving A to 2 in A B C leaves B C, and
  // inserting at 2 gives B C A.
  auto owned = std::move((*list)[from]);
  list->erase(list->begin() + from);
  list->insert(list->begin() + index, std::move(owned));
}

Entity& Entity::AddDetachedChild(std::unique_ptr<Entity> child) {
  // AdoptChild does not touch scene_, so both sides must be outside a scene or one tree would hold
  // entities with different scenes.
  if (scene_ || child->scene_) throw Fault("a tree in a scene cannot be attached as a detached child");
  Entity& e = *child;
  AdoptChild(std::move(child));
  return e;
}

Entity& Entity::CreateChild(std::string name) {
  auto owned = std::make_unique<Entity>(std::move(name));
  Entity& e = *owned;
  e.scene_ = scene_;
  e.destroying_ = destroying_;  // goes with its parent
  AdoptChild(std::move(owned));
  return e;
}

Entity* Entity::FindChild(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

// Searches below this entity only; its own name is not part of the path. An empty path returns the
// entity itself, whereas FindFrom returns null for one.
Entity* Entity::Find(std::string_view path) const {
  const Entity* e = this;
  for (std::string_view part : SplitPath(path)) {
    e = FindStep(e->children_, part);
    if (!e) return nullptr;
  }
  return const_cast<Entity*>(e);
}

Entity* Entity::FindFrom(const std::vector<Entity*>& tops, std::string_view path) {
  const std::vector<std::string_view> parts = SplitPath(path);
  if (parts.empty()) return nullptr;
  Entity* e = FindStep(tops, parts.front());
  for (size_t i = 1; e && i < parts.size(); ++i) e = FindStep(e->children_, parts[i]);
  return e;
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

// Hands ownership to the caller: dropping the result frees the whole subtree. Returns null when
// `child` is not a direct child.
std::unique_ptr<Entity> Entity::TakeChild(Entity* child) {
  for (auto it = children_.begin(); it != children_.end(); ++it)
    if (it->get() == child) {
      std::unique_ptr<Entity> owned = std::move(*it);
      children_.erase(it);
      owned->parent_ = nullptr;
      owned->MarkMoved();
      return owned;
    }
  return nullptr;
}

// A negative index, or one at or past the end, appends. The child's world matrix depends on its
// parent, so it is marked stale.
void Entity::AdoptChild(std::unique_ptr<Entity> child, int index) {
  child->parent_ = this;
  child->MarkMoved();
  if (index < 0 || index >= static_cast<int>(children_.size())) children_.push_back(std::move(child));
  else children_.insert(children_.begin() + index, std::move(child));
}

// With worldPositionStays the local values are recomputed to keep the world placement; otherwise
// they are kept and the entity may shift in the world.
void Entity::SetParent(Entity* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would make the tree own itself, and the loops that follow parent_ would never end.
  if (parent && (parent == this || parent->IsChildOf(*this))) {
    if (scene_)
      scene_->ReportMisuse("SetParent",
                           QuotedPath() + " cannot move under itself or its descendant " + parent->QuotedPath());
    return;
  }
  if (parent && parent->scene_ != scene_) return;  // trees of different scenes or templates stay apart
  if (!parent && !scene_) return;                  // a template has no root list to move to
  if (!parent_ && !scene_) return;                 // a template root cannot move

  // World values must be read before the move, while the old ancestors still apply.
  const Vec3 position = Position();
  const Quat rotation = Rotation();
  const Vec3 axes[3] = {TransformVector(kRight), TransformVector(kUp), TransformVector(kForward)};
  const bool wasActive = ActiveInHierarchy();

  std::unique_ptr<Entity> self = parent_ ? parent_->TakeChild(this) : scene_->TakeRoot(this);
  if (parent) parent->AdoptChild(std::move(self));
  else scene_->AdoptRoot(std::move(self));

  if (worldPositionStays) {
    SetPosition(position);
    SetRotation(rotation);
    // The scale that keeps each local axis as long as it was in the world.
    const Quat toLocal = glm::inverse(localRotation_);
    // Each world axis is taken into the new parent's space and only its part along the same local
    // axis is kept. With own scale 1 under a parent scaled 2, the x axis has length 2; under a new
    // parent scaled 4 it becomes 0.5, again 2 in the world. Skew from rotated, unevenly scaled
    // ancestors cannot be held in three numbers and is lost.
    for (int i = 0; i < 3; ++i) {
      Vec3 inParent = parent_ ? parent_->InverseTransformVector(axes[i]) : axes[i];
      localScale_[i] = (toLocal * inParent)[i];
    }
    // The scale was written straight to the field, so the matrix is marked stale here.
    MarkMoved();
  }
  if (scene_) {
    scene_->OnParentChanged(*this);
    if (ActiveInHierarchy() != wasActive) scene_->OnActivationChanged(*this);
  }
}

void Entity::DetachChildren() {
  // Children() returns a copy, which is needed because each SetParent call removes an entry from
  // children_. In a template SetParent returns early and the children stay.
  for (Entity* c : Children()) c->SetParent(nullptr, true);
}

// World placement is computed from the entity up: each ancestor's placement
// is applied in turn, which is the product of their matrices without
// building one.

Vec3 Entity::Position() const {
  Vec3 p = localPosition_;
  for (const Entity* a = parent_; a; a = a->parent_)
    p = ApplyPlacement(a->localPosition_, a->localRotation_, a->localScale_, p);
  return p;
}

Quat Entity::Rotation() const {
  Quat r = localRotation_;
  for (const Entity* a = parent_; a; a = a->parent_) r = a->localRotation_ * r;
  return r;
}

// Measures how long each local axis is in the world along its rotated direction: own scale 3 under
// a parent scaled 2 gives 6. Skew is left out, so this is only approximate under rotated, unevenly
// scaled ancestors.
Vec3 Entity::LossyScale() const {
  const Quat r = Rotation();
  const Vec3 axes[3] = {kRight, kUp, kForward};
  Vec3 s;
  for (int i = 0; i < 3; ++i) s[i] = glm::dot(r * axes[i], TransformVector(axes[i]));
  return s;
}

Vec3 Entity::TransformVector(Vec3 v) const {
  for (const Entity* a = this; a; a = a->parent_) v = a->localRotation_ * (a->localScale_ * v);
  return v;
}

Vec3 Entity::InverseTransformVector(Vec3 v) const {
  // The recursion undoes the outermost ancestor first, the reverse of the order in
  // TransformVector.
  if (parent_) v = parent_->InverseTransformVector(v);
  return SafeDivide(glm::inverse(localRotation_) * v, localScale_);
}

Vec3 Entity::TransformPoint(Vec3 p) const {
  for (const Entity* a = this; a; a = a->parent_)
    p = ApplyPlacement(a->localPosition_, a->localRotation_, a->localScale_, p);
  return p;
}

Vec3 Entity::InverseTransformPoint(Vec3 p) const {
  if (parent_) p = parent_->InverseTransformPoint(p);
  return UndoPlacement(localPosition_, localRotation_, localScale_, p);
}

void Entity::SetPosition(Vec3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Entity::SetRotation(Quat q) {
  // World rotation is the parent's times the local one, so the parent's inverse goes on the left.
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}

void Entity::LookAt(Vec3 target, Vec3 up) {
  Vec3 d = target - Position();
  // A target closer than about 1e-6 units gives no usable direction, so the rotation stays.
  if (glm::length2(d) < 1e-12f) return;
  SetRotation(LookRotation(d, up));
}

// The world matrix is read far more often than placements change (every
// renderer, every frame): it is kept and composed again from the parent's
// only after a move of this entity or an ancestor.
const Mat4& Entity::LocalToWorld() const {
  if (!worldStale_) return localToWorld_;
  Mat4 local = glm::mat4_cast(localRotation_);
  // Scaling the columns of the rotation matrix equals applying scale first and rotation second, as
  // ApplyPlacement does.
  local[0] *= localScale_.x;
  local[1] *= localScale_.y;
  local[2] *= localScale_.z;
  local[3] = Vec4(localPosition_, 1);
  // The parent's call refreshes any stale ancestors before their matrices are used.
  localToWorld_ = parent_ ? parent_->LocalToWorld() * local : local;
  worldStale_ = false;
  return localToWorld_;
}

void Entity::MarkSubtreeMoved() {
  worldStale_ = true;
  // Every descendant's matrix includes this one, so the mark has to travel down.
  for (auto& c : children_) c->MarkMoved();
}

bool Entity::IsRemoved(const Component& c) { return c.removed_; }

void Entity::AttachComponent(std::unique_ptr<Component> c) {
  // Owner and list entry are set before the scene is told, so the component can already reach its
  // entity then.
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

// A component of another entity is ignored. In a scene the removal is left to Scene::Destroy;
// outside one the component is freed at once and `c` is dangling afterwards.
void Entity::RemoveComponent(Component& c) {
  if (c.entity_ != this) return;
  if (scene_) {
    scene_->Destroy(c);
    return;
  }
  // A template's component has no lifecycle to finish.
  std::erase_if(components_, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

// Outside a scene the message is dropped, even when `required` is set.
void Entity::SendMessage(const std::string& message, const MessageArg& arg, bool required) {
  if (scene_) scene_->SendMessage(*this, message, arg, required);
}

}  // namespace tg
