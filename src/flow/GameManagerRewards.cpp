// GameManager's rewards and saved progress: the coin balance, the score, the
// supplies, the coin-fly animation and the key-value store.
#include "flow/GameManager.h"

#include <limits>

#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/TweenSystem.h"
#include "ui/UIManager.h"

namespace tg {
namespace {

// Balances stop at the ends of int instead of wrapping round to the other sign.
int SaturatingAdd(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace

void GameManager::GiveCoins(int amount, Vec3 pos) {
  coins = SaturatingAdd(coins, amount);
  levelCoins = SaturatingAdd(levelCoins, amount);
  UIManager::instance->UpdateUI();
  if (glm::length2(pos) < 1e-10f) return;
  StartRoutine(CoinAnim(amount, pos), "CoinAnim");
}

// The balance has already changed; this is only its picture. Coins burst out
// of `pos` and fly to the HUD counter, about one per frame.
Routine GameManager::CoinAnim(int count, Vec3 pos) {
  Scene& scene = GetScene();
  Random& random = GetEngine().random;
  for (int c = 0; c < count; ++c) {
    Entity& coin = scene.Clone(coinTemplate, pos + random.InsideUnitSphere() * 0.5f, kIdentity);
    if (Camera* camera = Camera::Main(scene)) coin.LookAt(camera->GetEntity().Position());
    Ref<Entity> flying(&coin);
    Tweens(scene).Play(EntityTween::Position(coin)
                           .To(pos + random.InsideUnitSphere() * 3.0f)
                           .Over(0.3f)
                           .Ease(Ease::OutCubic)
                           .OnComplete([&scene, flying] { FlyToCounter(scene, flying); }));
    co_await Wait::Seconds(0.3f / static_cast<float>(count) + random.Range(-0.1f, 0.0f));
  }
}

void GameManager::FlyToCounter(Scene& scene, Ref<Entity> coin) {
  Entity* flying = coin.Get();
  if (!flying) return;
  const Vec3 counter = UIManager::instance->coins_text->Position();
  Tweens(scene).Play(EntityTween::Position(*flying).To(counter).Over(0.3f).Ease(Ease::InSine).OnComplete([&scene, coin] {
    if (Entity* done = coin.Get()) scene.Destroy(*done);
  }));
}

void GameManager::KillAllTweens() { Tweens(*this).KillAll(); }

void GameManager::GiveScore(int points) {
  score += points;
  UIManager::instance->UpdateUI();
}

void GameManager::GiveSupplies() {
  supplies += 1;
  UIManager::instance->UpdateUI();
}

void GameManager::SavePlayerData() { WriteProgress(level); }

void GameManager::WriteProgress(int storedLevel) {
  // One write: a kill while saving leaves the old progress or the new, never
  // the new level with the old balance.
  Store().SetInts({{"level", storedLevel}, {"coins", coins}});
}

void GameManager::LoadPlayerData() {
  const KeyValueStore& store = Store();
  if (level == 0) level = store.GetInt("level", 1);
  coins = store.GetInt("coins", 0);
  if (coins < 0) {
    GetEngine().LogWarning("the saved coin balance " + std::to_string(coins) + " is negative; starting from 0");
    coins = 0;
  }
}

void GameManager::ResetPlayerData() {
  sessionStarted = false;
  Store().DeleteAll();
}

KeyValueStore& GameManager::Store() const { return GetEngine().Service<KeyValueStore>(); }

}  // namespace tg
