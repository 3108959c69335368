/*
 * Builds tween definitions that read and write one part of an entity's placement through a pair of
 * lambdas. Each method takes the entity's address, gives a getter and a setter to a Tween factory
 * and passes the result through Targeted, which binds it to the entity. Nothing is played here;
 * the caller completes the returned def and starts it.
 */
#include "platform/tween/EntityTween.h"

namespace tg {
namespace {

// The getters and setters hold the plain pointer: the tween asks whether the
// entity is still alive before every call.
template <class Def>
Def Targeted(Def def, Entity& e) {
  // The check that the entity is alive depends on this target, so a new method here must go
  // through Targeted as well.
  def.Target(e);
  return def;
}

template <int Axis>
ValueTweenDef<float> LocalAxis(Entity& e) {
  // Both lambdas copy this pointer, since they run after the function has returned.
  Entity* p = &e;
  return Targeted(Tween::Float([p] { return p->LocalPosition()[Axis]; },
                               [p](float v) {
                                 // The whole position is read again at each write and one
                                 // component replaced, so LocalX and LocalZ tweens can run on one
                                 // entity together. A LocalPosition tween writes all three and
                                 // would override them.
                                 Vec3 l = p->LocalPosition();
                                 l[Axis] = v;
                                 p->SetLocalPosition(l);
                               }),
                  e);
}

}  // namespace

ValueTweenDef<Vec3> EntityTween::Position(Entity& e) {
  Entity* p = &e;
  return Targeted(Tween::Value<Vec3>([p] { return p->Position(); }, [p](Vec3 v) { p->SetPosition(v); }), e);
}

ValueTweenDef<Vec3> EntityTween::LocalPosition(Entity& e) {
  Entity* p = &e;
  return Targeted(Tween::Value<Vec3>([p] { return p->LocalPosition(); }, [p](Vec3 v) { p->SetLocalPosition(v); }),
                  e);
}

ValueTweenDef<float> EntityTween::LocalX(Entity& e) { return LocalAxis<0>(e); }
ValueTweenDef<float> EntityTween::LocalY(Entity& e) { return LocalAxis<1>(e); }
ValueTweenDef<float> EntityTween::LocalZ(Entity& e) { return LocalAxis<2>(e); }

ValueTweenDef<float> EntityTween::WorldY(Entity& e) {
  Entity* p = &e;
  return Targeted(Tween::Float([p] { return p->Position().y; },
                               [p](float y) {
                                 // World x and z are read at each write, so sideways movement made
                                 // by other code between two writes is kept.
                                 Vec3 w = p->Position();
                                 w.y = y;
                                 p->SetPosition(w);
                               }),
                  e);
}

RotationTweenDef EntityTween::Rotation(Entity& e) {
  Entity* p = &e;
  return Targeted(Tween::Rotation([p] { return p->Rotation(); }, [p](Quat q) { p->SetRotation(q); }), e);
}

RotationTweenDef EntityTween::LocalRotation(Entity& e) {
  Entity* p = &e;
  return Targeted(Tween::Rotation([p] { return p->LocalRotation(); }, [p](Quat q) { p->SetLocalRotation(q); }), e);
}

ValueTweenDef<Vec3> EntityTween::Scale(Entity& e) {
  Entity* p = &e;
  return Targeted(Tween::Value<Vec3>([p] { return p->LocalScale(); }, [p](Vec3 s) { p->SetLocalScale(s); }), e);
}

// Writes the same local position as the LocalPosition and single-axis tweens, so when one of those
// runs at the same time the later write wins.
ShakeDef<Vec3> EntityTween::ShakePosition(Entity& e) {
  Entity* p = &e;
  return Targeted(Tween::Shake([p] { return p->LocalPosition(); }, [p](Vec3 v) { p->SetLocalPosition(v); }), e);
}

ShakeDef<Quat> EntityTween::ShakeRotation(Entity& e) {
  Entity* p = &e;
  return Targeted(Tween::ShakeRotation([p] { return p->LocalRotation(); }, [p](Quat q) { p->SetLocalRotation(q); }),
                  e);
}

ShakeDef<Vec3> EntityTween::ShakeScale(Entity& e) {
  Entity* p = &e;
  return Targeted(Tween::Shake([p] { return p->LocalScale(); }, [p](Vec3 s) { p->SetLocalScale(s); }), e);
}

}  // namespace tg
