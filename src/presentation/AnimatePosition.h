// AnimatePosition: a decoration that moves back and forth by itself. The
// local-position tween starts once: when started, or when the entity first
// becomes visible (`onVisible`), or when the vehicle enters its trigger
// volume (`onTrigger`), whichever is asked for and comes first. It can play
// sounds at the start, at every cycle end and at completion, spawn a
// template every second cycle, and enable `activateOther` when a finite
// run completes (a disabled component starts when enabled, so animations
// chain).
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TimedTween.h"

namespace tg {

class AnimatePosition : public Component {
  TG_COMPONENT(AnimatePosition)

 public:
  Vec3 initOffset{0};
  Vec3 targetPos{1, 1, 1};
  bool randomDir = false;
  float duration = 1;
  float durationRandom = 0;
  float delay = 0;
  float delayRandom = 0;
  int loops = -1;
  LoopType loopType = LoopType::Yoyo;
  bool from = false;
  bool isRelative = true;
  Ease ease = Ease::OutQuad;
  bool independantUpdate = false;
  bool onTrigger = false;
  bool onVisible = false;
  Ref<Component> activateOther;
  std::shared_ptr<AudioClip> soundOnStart;
  std::shared_ptr<AudioClip> soundOnComplete;
  std::shared_ptr<AudioClip> soundOnStep;
  Template spawnOnStep;

  void OnCreated() override;
  void OnStarted() override;
  void OnBecameVisible() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void StartAnimation();
  void StepComplete();
  void Complete();
  void Play(const std::shared_ptr<AudioClip>& clip);

  Ref<Entity> thisTransform;
  bool activated = false;
  int step = 1;
};

}  // namespace tg
