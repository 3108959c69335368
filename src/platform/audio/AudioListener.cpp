/*
 * Hands the entity's current position and rotation to the engine's AudioDevice service on each
 * call, without checking whether they changed.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioDevice.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"

namespace tg {

void AudioListener::Describe(TypeBuilder<AudioListener>& t) { t.Name("AudioListener"); }

void AudioListener::Follow() {
  const Entity& e = GetEntity();
  GetEngine().Service<AudioDevice>().SetListener(e.Position(), e.Rotation());
}

}  // namespace tg
