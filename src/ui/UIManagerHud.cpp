// The heads-up display: counters, hearts, the energy bar with its preview,
// and the level progress marker.
#include <charconv>
#include <cmath>
#include <cstdio>

#include "flow/GameManager.h"
#include "platform/core/CharConv.h"
#include "platform/render/Sprite.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTween.h"
#include "ui/UIManager.h"
#include "vehicle/Player.h"

namespace tg {

namespace {

// A plain decimal without trailing zeros: 12, 12.5.
std::string PlainNumber(float value) {
  // Room enough for the 39 digits of the largest float. Should the conversion fail, std::to_string
  // gives six decimals instead, 12.500000 for 12.5.
  char buffer[64];
  auto [end, error] = ToChars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (error != std::errc()) return std::to_string(value);
  return std::string(buffer, end);
}

// Minutes and seconds of a duration, "{0:D2}:{1:D2}"; whole hours are not shown.
std::string MinutesSeconds(float seconds) {
  // Negative durations count as zero and fractions are dropped: 125.9 becomes 125 and reads 02:05.
  // 3725 reads 02:05 as well, since its 62 minutes wrap to 2.
  const long long whole = static_cast<long long>(std::floor(std::max(seconds, 0.0f)));
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d", static_cast<int>(whole / 60 % 60), static_cast<int>(whole % 60));
  return buffer;
}

std::string Fraction(int part, int total) { return std::to_string(part) + "/" + std::to_string(total); }

}  // namespace

void UIManager::UpdateUI() {
  Guarded("UpdateUI", [&] {
    const GameManager& game = *GameManager::instance;
    score_text->text = std::to_string(game.score);
    coins_text->RequireComponent<Label>().text = std::to_string(game.coins);
    const std::string supplies = Fraction(game.supplies, game.totalSupplies);
    // The label's own text is the record of the last count shown, so the comparison has to come
    // before the text is overwritten.
    if (supplies_text->text != supplies) {
      Entity& icon = supplies_text->GetEntity().Require("icon");
      Tweens(*this).Play(EntityTween::Scale(icon).From(Vec3(3)).Over(0.5f));
    }
    supplies_text->text = supplies;
    timer_text->text = MinutesSeconds(game.levelTime);
  });
}

void UIManager::UpdateHealthUI() {
  Guarded("UpdateHealthUI", [&] {
    const Player& vehicle = *player;
    // With health 3 and currentHealth 2, hearts 0 and 1 are full and heart 2 is empty. Missing
    // hearts are cloned on the way; the loop adds hearts but removes none.
    for (int i = 0; i < vehicle.health; ++i) {
      Entity* heart = healthBar->Child(static_cast<size_t>(i));
      if (!heart) heart = &GetScene().Clone(ui_health, healthBar.Get());
      Image& image = heart->RequireComponent<Image>();
      if (i < vehicle.currentHealth) {
        image.sprite = heartIcons.at(1);
        continue;
      }
      image.sprite = heartIcons.at(0);
      // Every empty heart pops, but not again while its last pop plays.
      if (!Tweens(*this).IsTweening(heart)) Tweens(*this).Play(EntityTween::Scale(*heart).From(Vec3(2)).Over(0.3f));
    }
  });
}

void UIManager::UpdateEnergyUI() {
  Guarded("UpdateEnergyUI", [&] {
    const Player& vehicle = *player;
    Entity& bar = ParentOf(energyBar->GetEntity());
    // Denser segment marks for a larger capacity.
    bar.Require("bars").RequireComponent<Image>().pixelsPerUnitMultiplier = vehicle.energy * 0.01f + 1;
    // 30 used of 120 fills a quarter of the bar. The capacity is the divisor here, so it must not
    // be zero.
    Tweens(*this).Play(UiTween::Fill(*energyBar).To(vehicle.energyUsed / vehicle.energy).Over(0.3f));
    bar.Require("text").RequireComponent<Label>().text =
        PlainNumber(vehicle.energyUsed) + "/" + PlainNumber(vehicle.energy);
    // The preview of a dragged item is dropped at each refresh, until UpdateEnergyNeeded sets it
    // again.
    energyNeededBar->SetFillAmount(0);
    const float freeEnergy = vehicle.energy - vehicle.energyUsed;
    for (size_t i = 0; i < inventory_screen->ChildCount(); ++i) {
      // Child i of the bar belongs to item i. A child without an item would make at() throw and
      // end the refresh, which is why nothing else may be placed under inventory_screen.
      const Item& item = availableItems.at(i);
      // An item that needs exactly the free energy still counts as affordable: with 20 free, a
      // cost of 20 stays opaque and 21 is dimmed.
      inventory_screen->RequireChild(i).RequireComponent<OpacityGroup>().alpha =
          freeEnergy < static_cast<float>(item.energy) ? 0.5f : 1.0f;
    }
  });
}

void UIManager::UpdateEnergyNeeded(float val) {
  Guarded("UpdateEnergyNeeded", [&] {
    // Exactly 1 still fits. With a capacity of 100 and 90 used, dragging an item of 20 gives 1.1
    // and the second colour.
    energyNeededBar->color = val > 1 ? energyColors.at(1) : energyColors.at(0);
    energyNeededBar->SetFillAmount(val);
  });
}

void UIManager::UpdateLevelProgress() {
  Guarded("UpdateLevelProgress", [&] {
    // The track is measured at each refresh, so the marker follows a change of its size. A
    // progress of 0.25 on a track 400 wide puts the marker at x = 100.
    const float trackWidth = ParentOf(levelProgress->GetEntity()).RequireComponent<RectTransform>().SizeDelta().x;
    levelProgress->SetAnchoredPosition({trackWidth * static_cast<float>(player->levelProgress), 0});
  });
}

void UIManager::UpdateEnemiesUI(int enemiesKilled, int enemiesTotal) {
  Guarded("UpdateEnemiesUI", [&] { enemies_text->text = Fraction(enemiesKilled, enemiesTotal); });
}

}  // namespace tg
