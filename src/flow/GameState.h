// GameState: where the level cycle stands. GameManager owns the value; the
// vehicle, the roster, the spawners and the UI read it to know whether the
// level runs (Ready), waits for its start (Loaded), is over (LevelComplete,
// GameOver) or stands in a checkpoint (Paused, set and cleared by the vehicle).
#pragma once

#include <array>
#include <cstdint>

#include "platform/scene/TypeInfo.h"

namespace tg {

enum class GameState : int32_t { Loaded = 0, Ready = 1, LevelComplete = 2, GameOver = 3, Paused = 4 };

template <>
struct EnumNames<GameState> {
  static constexpr std::array names{"Loaded", "Ready", "LevelComplete", "GameOver", "Paused"};
};

}  // namespace tg
