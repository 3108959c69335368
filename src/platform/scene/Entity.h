// Entity: a node of the scene tree.
//
// An entity has a name, a tag, a physics layer, an active-self flag (active in
// the hierarchy = itself and every ancestor active), a parent and ordered
// children (the sibling index), a local placement (position, rotation, scale)
// and the components attached to it. Entities are made by the loader or by
// Scene::Clone and freed by Scene::Destroy at the end of the frame; game code
// holds Ref<Entity>, which tests as absent once the entity is gone.
//
// World placement composes exactly through the parents' full placement
// (position, rotation and scale), so a child of a rotated, non-uniformly
// scaled parent lands where the parent's matrix puts it. The world rotation
// is the product of the rotations alone; LossyScale is the scale along the
// entity's own world axes, which is exact unless a non-uniformly scaled
// parent is rotated against its child (a skew that no scale can express).
// A zero scale never produces NaN: the inverse treats it as collapsing.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

namespace tg {

class Component;
class Scene;

class Entity : public Object {
 public:
  explicit Entity(std::string name = "Entity");
  ~Entity() override;
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;

  // --- identity
  const std::string& Name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  // Path from the scene root ("Stage/LevelInstance/Level 1"), the one form
  // in which scripts, the state dump and the data name an entity. A sibling
  // that shares its name with earlier ones carries its rank among them:
  // "Player/slots/slot#2" is the second child named "slot" ("slot" and
  // "slot#1" the first). A name that itself ends in "#<digits>" always
  // carries its rank ("wave#3#1"), so a path names one entity alone.
  std::string Path() const;
  // The path in double quotes, as log lines show it.
  std::string QuotedPath() const;

  // --- activity
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  // The scene this entity lives in; nullptr for templates.
  Scene* GetScene() const { return scene_; }
  // Marked for destruction (it goes at the end of the frame).
  bool IsDestroying() const { return destroying_; }

  // --- hierarchy
  Entity* Parent() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  Entity* Child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  // Like Child, but a missing child is a fault of the data.
  Entity& RequireChild(size_t i) const;
  std::vector<Entity*> Children() const;
  int SiblingIndex() const;
  // Moves the entity among its siblings; an index out of range is logged
  // and taken as the nearest end.
  void SetSiblingIndex(int index);
  // Creates an active, empty child (last sibling) in this entity's scene or
  // template; the way loaders build trees.
  Entity& CreateChild(std::string name);
  // Appends a tree built outside any scene as the last child; only for
  // entities that are not in a scene themselves (trees being loaded).
  Entity& AddDetachedChild(std::unique_ptr<Entity> child);
  // Direct child by name, or nullptr.
  Entity* FindChild(std::string_view name) const;
  // Descendant by path of names ("body/area", "slots/slot#2"), or nullptr.
  Entity* Find(std::string_view path) const;
  // The entity a path names from `tops`, the top-level entities of a scene
  // or a file ("Stage/LevelInstance"), or nullptr. Resolves what Path makes.
  static Entity* FindFrom(const std::vector<Entity*>& tops, std::string_view path);
  // Like Find, but a missing node is a fault of the data.
  Entity& Require(std::string_view path) const;
  bool IsChildOf(const Entity& ancestor) const;
  Entity* Root();

  // Moves the entity under `parent` (nullptr: the scene root), keeping its
  // world placement or, with worldPositionStays false, its local values.
  // A move under itself or its own descendant is logged and ignored.
  void SetParent(Entity* parent, bool worldPositionStays = true);
  // Detaches to the scene root keeping the world placement.
  void DetachToRoot() { SetParent(nullptr, true); }
  // Detaches every child to the scene root keeping world placement.
  void DetachChildren();

  // --- placement
  Vec3 LocalPosition() const { return localPosition_; }
  Quat LocalRotation() const { return localRotation_; }
  Vec3 LocalScale() const { return localScale_; }
  Vec3 LocalEulerAngles() const { return ToEuler(localRotation_); }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkMoved();
  }
  void SetLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    MarkMoved();
  }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkMoved();
  }
  void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(FromEuler(e)); }

  Vec3 Position() const;
  Quat Rotation() const;
  Vec3 LossyScale() const;
  Vec3 EulerAngles() const { return ToEuler(Rotation()); }
  void SetPosition(Vec3 p);
  void SetRotation(Quat q);
  void SetEulerAngles(Vec3 e) { SetRotation(FromEuler(e)); }
  void SetPositionAndRotation(Vec3 p, Quat q) {
    SetPosition(p);
    SetRotation(q);
  }

  Vec3 Forward() const { return Rotation() * kForward; }
  Vec3 Up() const { return Rotation() * kUp; }
  Vec3 Right() const { return Rotation() * kRight; }
  void LookAt(Vec3 target, Vec3 up = kUp);
  void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }

  // Kept from the last call until this entity or an ancestor moves or the
  // parent changes.
  const Mat4& LocalToWorld() const;
  Mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 localDir) const { return Rotation() * localDir; }
  Vec3 InverseTransformDirection(Vec3 worldDir) const { return glm::inverse(Rotation()) * worldDir; }
  // Like the directions, but scaled too (offsets and sizes).
  Vec3 TransformVector(Vec3 localVector) const;
  Vec3 InverseTransformVector(Vec3 worldVector) const;

  // --- components
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto* c = new T(std::forward<Args>(args)...);
    AttachComponent(std::unique_ptr<Component>(c));
    return *c;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsRemoved(*c)) return t;
    return nullptr;
  }
  // Like GetComponent, but a missing component is a fault of the data.
  template <class T>
  T& RequireComponent() const {
    if (T* t = GetComponent<T>()) return *t;
    throw Fault(std::string("\"").append(Path()).append("\" has no ").append(TypeName<T>()));
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsRemoved(*c)) out.push_back(t);
    return out;
  }
  // This entity first, then its descendants depth-first; inactive entities
  // are skipped unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    if (!includeInactive && !ActiveInHierarchy()) return found;
    Walk(includeInactive, [&](const Entity& e) {
      if (!found) found = e.GetComponent<T>();
      return !found;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    if (!includeInactive && !ActiveInHierarchy()) return out;
    Walk(includeInactive, [&](const Entity& e) {
      for (T* t : e.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Entity* e = this; e; e = e->parent_)
      if (T* t = e->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  // Removes a component at the end of the frame (at once on a template).
  void RemoveComponent(Component& c);

  // A fresh component of a type known only by its description (the loader).
  Component& AddComponent(const TypeInfo& type);

  // Calls the operation `message` on every component of this entity that
  // declares it (and accepts the argument). With `required`, no receiver at
  // all is logged as a fault of the data.
  void SendMessage(const std::string& message, const MessageArg& arg = {}, bool required = false);

  // Depth-first walk: this entity first, then children in order. The visitor
  // returns false to stop. Inactive subtrees are skipped unless includeInactive.
  template <class F>
  bool Walk(bool includeInactive, F&& visit) const {
    if (!includeInactive && !activeSelf_) return true;
    if (!visit(*this)) return false;
    for (auto& c : children_)
      if (!static_cast<const Entity&>(*c).Walk(includeInactive, visit)) return false;
    return true;
  }
  template <class F>
  bool Walk(bool includeInactive, F&& visit) {
    if (!includeInactive && !activeSelf_) return true;
    if (!visit(*this)) return false;
    for (size_t i = 0; i < children_.size(); ++i)
      if (!children_[i]->Walk(includeInactive, visit)) return false;
    return true;
  }

 private:
  friend class Scene;
  friend class Component;
  template <class T>
  static std::string_view TypeName() {
    if constexpr (requires { TypeOf<T>(); }) return TypeOf<T>().name;
    return "required component";
  }
  static bool IsRemoved(const Component& c);
  void AttachComponent(std::unique_ptr<Component> c);
  std::unique_ptr<Entity> TakeChild(Entity* child);
  void AdoptChild(std::unique_ptr<Entity> child, int index = -1);
  // The list this entity is one of: its parent's children or the scene's
  // roots; nullptr for a template root.
  std::vector<std::unique_ptr<Entity>>* Siblings() const;
  // The world matrices of this entity and its descendants are out of date.
  // A stale entity's descendants are all stale, so marking stops there.
  void MarkMoved() {
    if (!worldStale_) MarkSubtreeMoved();
  }
  void MarkSubtreeMoved();

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroying_ = false;
  Scene* scene_ = nullptr;
  Entity* parent_ = nullptr;
  std::vector<std::unique_ptr<Entity>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_{0};
  Quat localRotation_{kIdentity};
  Vec3 localScale_{1};
  mutable Mat4 localToWorld_{1};
  mutable bool worldStale_ = true;
};

template <class C>
C* FindComponentOn(Entity* e) {
  return e ? e->GetComponent<C>() : nullptr;
}

}  // namespace tg
