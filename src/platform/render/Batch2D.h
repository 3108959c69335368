// The 2D batch: textured or plain coloured quads and text runs in screen
// pixels, drawn over the 3D scene in the order they were added, alpha-blended.
//
// The UI canvas draws through it every frame: Begin, then quads and text in
// back-to-front order. Coordinates are screen pixels with the origin at the
// top-left corner and y down (as Input and camera screen points). The batch is
// plain data, so it works headless (tests count quads); the renderer draws it
// in as few calls as the texture changes allow. Textures must stay alive
// until the frame is drawn.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Font.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace tg {

struct Vertex2D {
  Vec2 position;
  Vec2 uv;
  std::array<uint8_t, 4> color;
};

class Batch2D {
 public:
  struct Command {
    const Texture* texture;  // nullptr: plain colour
    uint32_t firstVertex;
    uint32_t vertexCount;
  };

  // Starts a new frame for a screen of this size (pixels).
  void Begin(Vec2 screenSize);
  Vec2 ScreenSize() const { return screenSize_; }

  // Corners top-left, top-right, bottom-right, bottom-left on screen; uv is
  // (u0, v0, u1, v1) with v0 at the bottom edge (textures count v upward).
  void DrawQuad(const std::array<Vec2, 4>& corners, Color color, const Texture* texture = nullptr,
                Vec4 uv = {0, 0, 1, 1});
  // An upright rectangle from its top-left corner.
  void DrawRect(Vec2 topLeft, Vec2 size, Color color, const Texture* texture = nullptr,
                Vec4 uv = {0, 0, 1, 1});
  void DrawSprite(const Sprite& sprite, Vec2 topLeft, Vec2 size, Color color);
  // One run of text starting on a baseline (a "\n" moves down a line);
  // returns the pen after it, so runs of several styles follow each other.
  Vec2 DrawText(const Font& font, std::string_view utf8, Vec2 baseline, float size, Color color);

  size_t QuadCount() const { return vertices_.size() / 6; }
  const std::vector<Vertex2D>& Vertices() const { return vertices_; }
  const std::vector<Command>& Commands() const { return commands_; }

 private:
  void Push(const std::array<Vec2, 4>& corners, Vec4 uv, Color color, const Texture* texture);

  Vec2 screenSize_{0};
  std::vector<Vertex2D> vertices_;
  std::vector<Command> commands_;
  std::vector<GlyphQuad> glyphScratch_;
};

}  // namespace tg
