// WorldLabel: rich text placed in the world (the floating "+5" above a killed
// enemy), drawn in the entity's XY plane facing -z, centred on the entity
// vertically and by `alignment` horizontally.
//
// `text` takes the rich-text tags (bold, colour, inline sprites from
// `spriteSet`); `color` is the colour of untagged text and its alpha fades
// everything; `fontSize` is in points, ten points to a world unit (36 points
// make an em of 3.6 units before the entity's scale); `outline` and `shadow`
// draw copies of the glyphs beneath the text, in points (see TextBackdrop).
// The glyph mesh is rebuilt only when something it shows has changed.
#pragma once

#include <memory>
#include <string>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteSet.h"
#include "platform/render/TextBackdrop.h"

namespace tg {

enum class TextAlignment { Left, Center, Right };

template <>
struct EnumNames<TextAlignment> {
  static constexpr std::array<const char*, 3> names{"Left", "Center", "Right"};
};

class WorldLabel : public Renderer {
  TG_COMPONENT(WorldLabel)

 public:
  WorldLabel() = default;
  WorldLabel(const WorldLabel& other);

  std::string text;
  Color color{1};
  float fontSize = 36;
  bool bold = false;
  TextAlignment alignment = TextAlignment::Center;
  std::shared_ptr<SpriteSet> spriteSet;
  TextOutline outline;
  TextShadow shadow;

  Bounds LocalBounds() const override;
  void CollectDraws(std::vector<DrawItem>& out) override;

  // The mesh as last built (tests).
  const Mesh* GlyphMesh() const;

 private:
  struct Built {
    std::string text;
    Color color{-1};
    float fontSize = -1;
    bool bold = false;
    TextAlignment alignment = TextAlignment::Center;
    const SpriteSet* spriteSet = nullptr;
    TextOutline outline;
    TextShadow shadow;
    bool Shows(const WorldLabel& l) const;
  };
  void RebuildIfChanged() const;
  void Rebuild() const;

  mutable Built built_;
  mutable std::shared_ptr<Mesh> mesh_;
  // Texture of each sub-mesh (font atlases, then inline sprites' textures).
  mutable std::vector<const Texture*> textures_;
};

}  // namespace tg
