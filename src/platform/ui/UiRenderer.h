// UiRenderer: draws one canvas into the frame's 2D batch.
//
// Every enabled graphic on an active entity is painted in drawing order
// (hierarchy order), its colour's alpha multiplied by the opacity groups
// above it. Called by UiSystem::DrawInto.
#pragma once

#include "platform/render/Batch2D.h"

namespace tg {

class Canvas;

struct UiRenderer {
  static void Draw(const Canvas& canvas, Batch2D& batch);
};

}  // namespace tg
