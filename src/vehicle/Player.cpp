/*
 * Prepares the vehicle and then runs its ride, energy account and checkpoint stops. OnCreated
 * gathers the vehicle's own components and nodes; OnStarted does the part that depends on the
 * level and game managers. Once the game state is Ready, OnFrame passes pointer gestures on and
 * copies the track fraction to `levelProgress`. Speed flows one way: ChangeSpeed sets the target
 * `moveSpeed`, a tween moves `currentSpeed` toward it, and its updates hand that value to the
 * spline follower. A checkpoint bypasses this chain and writes the follower directly.
 */
#include "vehicle/Player.h"

#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"
#include "platform/tween/TweenSystem.h"
#include "ui/UIManager.h"

namespace tg {

void Player::Describe(TypeBuilder<Player>& t) {
  t.Name("Player")
      .ClassState("instance", &Player::instance)
      .Field("sensitivity", &Player::sensitivity)
      .Field("pickupLayers", &Player::pickupLayers)
      .Field("slotLayers", &Player::slotLayers)
      .Field("damagedByLayers", &Player::damagedByLayers)
      .Field("moveSpeed", &Player::moveSpeed)
      .State("currentSpeed", &Player::currentSpeed)
      .Field("health", &Player::health)
      .Field("invincibilityDuration", &Player::invincibilityDuration)
      .State("invincible", &Player::invincible)
      .Field("energy", &Player::energy)
      .Field("slotDefaultColor", &Player::slotDefaultColor)
      .Field("activeSlotIndicator", &Player::activeSlotIndicator)
      .Field("activeSlotSound", &Player::activeSlotSound)
      .Field("errorSound", &Player::errorSound)
      .Field("installFX", &Player::installFX)
      .Field("removeFX", &Player::removeFX)
      .Field("hitFX", &Player::hitFX)
      .Field("deathFX", &Player::deathFX)
      .State("currentHealth", &Player::currentHealth)
      .State("energyUsed", &Player::energyUsed)
      .State("levelProgress", &Player::levelProgress)
      .State("ready", &Player::ready)
      .State("dead", &Player::dead)
      .State("isDragging", &Player::isDragging)
      .State("installedItems", &Player::installedItems)
      .State("draggedItem", &Player::draggedItem)
      .State("currentSlot", &Player::currentSlot)
      .State("body", &Player::body)
      .State("slots", &Player::slots)
      .State("weaponsContainer", &Player::weaponsContainer)
      .State("thisCollider", &Player::thisCollider)
      .State("sc", &Player::sc)
      .State("itemsList", &Player::itemsList)
      .State("thisAudio", &Player::thisAudio)
      .State("activeSlotIndex", &Player::activeSlotIndex)
      .State("inCheckpoint", &Player::inCheckpoint)
      .State("readyAtFrameEnd", &Player::readyAtFrameEnd)
      .State("pressInPlay", &Player::pressInPlay)
      .Message("OnLevelComplete", &Player::OnLevelComplete)
      .Message("OnGameOver", &Player::OnGameOver);
}

// ---------------------------------------------------------------------------
// Set-up

void Player::OnCreated() {
  instance = this;
  // Must be taken before play alters the values: ChangeSpeed overwrites `moveSpeed` and GiveEnergy
  // raises `energy`. The last entry, the follow speed, is a placeholder until the follower is
  // found below.
  authored_ = {moveSpeed, health, energy, 0};
  Entity& self = GetEntity();
  // Until Init the vehicle neither touches nor triggers anything.
  thisCollider = &self.RequireComponent<CapsuleCollider>();
  thisCollider->SetEnabled(false);
  sc = &self.RequireComponent<SplineFollower>();
  authored_.followSpeed = sc->followSpeed;
  // Provisional: the started step binds the current level's track.
  sc->Bind(GetScene().FindComponent<Spline>());
  LoadCatalogue();
  body = self.FindChild("body");
  thisAudio = &self.RequireComponent<AudioSource>();
  FindParts();
  RecordAuthoredNodes();
}

void Player::LoadCatalogue() {
  try {
    itemsList = ItemsList::Load(GetEngine().resources);
  } catch (const std::exception& e) {
    // Every grab, install and sale needs the catalogue: no level can be played.
    GetEngine().LogError(std::string("the item catalogue \"") + ItemsList::kResourceName +
                         "\" cannot be loaded, so no level can start: " + e.what());
    // This only raises a flag: OnCreated carries on with `itemsList` still null, and a later call
    // to Catalogue throws.
    GetEngine().quitRequested = true;
    GetEngine().exitCode = 1;
  }
}

void Player::FindParts() {
  // The later node of the walk wins when a name occurs twice.
  GetEntity().Walk(false, [this](Entity& e) {
    if (e.Name() == "slots") slots = &e;
    if (e.Name() == "weapons") weaponsContainer = &e;
    return true;
  });
}

void Player::OnStarted() {
  activeSlotIndicator->SetActive(false);
  // Makes one empty entry per slot node, including those hidden on the next line, so an entry's
  // index stays equal to its slot's sibling index.
  installedItems.assign(slots->ChildCount(), Ref<Entity>());
  ApplyLevelSlots();
  BindTrack();
}

void Player::ApplyLevelSlots() {
  const int n = LevelManager::instance->playerSlots;
  // -1 means no limit. Otherwise the first n slots stay as they are: with n = 3 and five slots,
  // indices 0 to 2 are left alone and 3 and 4 are hidden. Nothing here shows a hidden slot again.
  if (n == -1) return;
  for (Entity* slot : slots->Children())
    if (slot->SiblingIndex() > n - 1) slot->SetActive(false);
}

void Player::BindTrack() {
  Entity& level = GameManager::instance->GetCurrentLevel().Require();
  sc->Bind(level.GetComponentInChildren<Spline>());
}

const ItemsList& Player::Catalogue() const {
  if (!itemsList) throw Fault("the item catalogue is not loaded");
  return *itemsList;
}

// ---------------------------------------------------------------------------
// Ride

void Player::Init() {
  ready = true;
  thisCollider->SetEnabled(true);
  currentHealth = health;
  // The target does not change here; the call is made for its tween, which on a new vehicle takes
  // `currentSpeed` from 0 to the default 3.
  ChangeSpeed(moveSpeed);
  UIManager::instance->UpdateHealthUI();
  UIManager::instance->UpdateEnergyUI();
}

void Player::ChangeSpeed(float newSpeed) {
  moveSpeed = newSpeed;
  // A running change is not stopped: both write currentSpeed until the older one ends.
  Tweens(*this).Play(Tween::Float([this] { return currentSpeed; }, [this](float v) { currentSpeed = v; })
                         .To(moveSpeed)
                         .Over(1)
                         .OnUpdate([this] {
                           // `sc` is looked up at each update, so a follower that is gone is
                           // skipped.
                           if (SplineFollower* follower = sc.Get()) follower->followSpeed = currentSpeed;
                         })
                         .Target(*this));
}

void Player::OnFrame() {
  const Input& input = GetEngine().Service<Input>();
  // A press landed in the state the last frame ended in. The tap that starts
  // the level is read by the UI in this same frame, before or after this
  // tick, and neither it nor its release is a gesture in play.
  if (input.GetPointerDown()) pressInPlay = readyAtFrameEnd;
  // Comes after the press test on purpose: a press made while paused must be recorded as outside
  // play, so that holding it into the Ready state does not start a drag.
  if (GameManager::instance->gameState != GameState::Ready) return;
  if (pressInPlay) {
    const Vec2 pointer = input.PointerPosition();
    if (input.GetPointerDown()) OnPress(pointer);
    else if (input.GetPointer()) OnHold(pointer);
    else if (input.GetPointerUp()) OnRelease();
  }
  levelProgress = sc->Fraction();
}

// If a tap starts the level in frame 10, the press still reads the false stored at the end of
// frame 9, whichever component ticks first; the next press reads true.
void Player::OnLateFrame() { readyAtFrameEnd = GameManager::instance->gameState == GameState::Ready; }

// ---------------------------------------------------------------------------
// Energy

void Player::UpdateEnergy(float amount) {
  // Moves the used side of the account, while GiveEnergy moves the capacity. Nothing is clamped or
  // compared with `energy` here, so whether an item fits has to be decided before the call.
  energyUsed += amount;
  UIManager::instance->UpdateEnergyUI();
}

void Player::GiveEnergy(int amount) {
  energy += static_cast<float>(amount);
  UIManager::instance->UpdateEnergyUI();
}

// ---------------------------------------------------------------------------
// Checkpoints and the end of the level

void Player::CheckpointEnter() {
  // A second entry while the vehicle is stopped must not pause the game and open the upgrades
  // screen again; CheckpointExit clears the flag for the next checkpoint.
  if (inCheckpoint) return;
  inCheckpoint = true;
  GameManager::instance->gameState = GameState::Paused;
  UIManager::instance->ToggleUpgradesScreen(true);
  // Only the follower is stopped. `moveSpeed` and `currentSpeed` keep their values, so the tween
  // started at the exit resumes from about the old speed instead of from 0.
  sc->followSpeed = 0;
  SetTimeScale(0);
}

void Player::CheckpointExit() {
  inCheckpoint = false;
  GameManager::instance->gameState = GameState::Ready;
  SetTimeScale(1);
  // Every checkpoint passed makes the ride faster.
  ChangeSpeed(moveSpeed + 0.2f);
}

// Clears the status flag and nothing else: OnFrame is gated by the game state, not by `ready`, and
// the collider and the follower's speed are left as they are.
void Player::OnLevelComplete() { ready = false; }

void Player::OnGameOver() { ready = false; }

// ---------------------------------------------------------------------------
// Helpers

void Player::SetTimeScale(float scale) { GetEngine().time.timeScale = scale; }

void Player::PlaySound(const std::shared_ptr<AudioClip>& clip) {
  if (clip) thisAudio->PlayOneShot(clip);
}

}  // namespace tg
