/*
 * Turns a label's rich text into a mesh of textured quads and hands it to the renderer. Both
 * LocalBounds and CollectDraws go through GlyphMesh, which compares the public fields with the
 * values of the last build and calls Rebuild on a difference. Rebuild splits the text into lines
 * of pieces, places them as quads and lets LabelMeshBuilder group these by texture. The mesh and
 * its texture list are filled together, one texture for each sub-mesh.
 */
#include "platform/render/WorldLabel.h"

#include "platform/render/BuiltinAssets.h"
#include "platform/render/Font.h"
#include "platform/scene/Entity.h"
#include "platform/text/RichText.h"

namespace tg {

namespace {

constexpr float kUnitsPerPoint = 0.1f;

// One run of one style on one line.
struct Piece {
  // Set for sprites too, whose height comes from the font's ascent and descent.
  const Font* font = nullptr;
  std::string text;
  const Sprite* sprite = nullptr;
  Color color{1};
};

struct Line {
  std::vector<Piece> pieces;
  float width = 0;
};

// One quad of the label before it goes into the mesh.
struct LabelQuad {
  const Texture* texture = nullptr;
  Vec2 min{0}, max{0};
  Vec4 uv{0};
  Color color{1};
  // Sprites get no outline or shadow copies.
  bool sprite = false;
};

// Collects quads into one index list per texture.
class LabelMeshBuilder {
 public:
  // A texture's slot, later its sub-mesh number, is given at first use, so the order of calls
  // decides which texture draws first.
  void Quad(const Texture* texture, Vec2 min, Vec2 max, Vec4 uv, Color color) {
    size_t slot = 0;
    while (slot < textures_.size() && textures_[slot] != texture) ++slot;
    if (slot == textures_.size()) {
      textures_.push_back(texture);
      indices_.emplace_back();
    }
    // Indices count from the vertices already present: the second quad has base 4 and gets 4, 5, 6
    // and 4, 6, 7.
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), {{min.x, min.y, 0}, {min.x, max.y, 0}, {max.x, max.y, 0}, {max.x, min.y, 0}});
    uv_.insert(uv_.end(), {{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}});
    colors_.insert(colors_.end(), 4, color);
    indices_[slot].insert(indices_[slot].end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }

  // Moves the collected data out, so a builder is good for one call. Vertices are set before the
  // normals, whose number is taken from the mesh's vertex count.
  void Finish(Mesh& mesh, std::vector<const Texture*>& textures) {
    mesh.SetSubMeshCount(0);
    mesh.SetVertices(std::move(vertices_));
    mesh.SetNormals(std::vector<Vec3>(mesh.VertexCount(), Vec3(0, 0, -1)));
    mesh.SetUV(std::move(uv_));
    mesh.SetColors(std::move(colors_));
    for (size_t i = 0; i < indices_.size(); ++i) mesh.SetTriangles(std::move(indices_[i]), static_cast<int>(i));
    mesh.RecalculateBounds();
    textures = std::move(textures_);
  }

 private:
  std::vector<Vec3> vertices_;
  std::vector<Vec2> uv_;
  std::vector<Color> colors_;
  std::vector<std::vector<uint32_t>> indices_;
  std::vector<const Texture*> textures_;
};

}  // namespace

void WorldLabel::Describe(TypeBuilder<WorldLabel>& t) {
  t.Name("WorldLabel")
      .Base<Renderer>()
      .Field("text", &WorldLabel::text)
      .Field("color", &WorldLabel::color)
      .Field("fontSize", &WorldLabel::fontSize)
      .Field("bold", &WorldLabel::bold)
      .Field("alignment", &WorldLabel::alignment)
      .Field("spriteSet", &WorldLabel::spriteSet)
      .Field("outline", &WorldLabel::outline)
      .Field("shadow", &WorldLabel::shadow);
}

// Leaves the mesh, its textures and the built values at their defaults, so a copy builds its own
// mesh instead of writing into the original's. A new visible field belongs here and in Describe,
// Built, Shows and RebuildIfChanged.
WorldLabel::WorldLabel(const WorldLabel& o)
    : Renderer(o),
      text(o.text),
      color(o.color),
      fontSize(o.fontSize),
      bold(o.bold),
      alignment(o.alignment),
      spriteSet(o.spriteSet),
      outline(o.outline),
      shadow(o.shadow) {}

// The sprite set is compared by address, not by content.
bool WorldLabel::Built::Shows(const WorldLabel& l) const {
  return text == l.text && color == l.color && fontSize == l.fontSize && bold == l.bold && alignment == l.alignment &&
         spriteSet == l.spriteSet.get() && outline.width == l.outline.width && outline.color == l.outline.color &&
         shadow.offset == l.shadow.offset && shadow.color == l.shadow.color;
}

void WorldLabel::RebuildIfChanged() const {
  if (mesh_ && built_.Shows(*this)) return;
  // Values are given by position, so their order must match the members of Built.
  built_ = Built{text, color, fontSize, bold, alignment, spriteSet.get(), outline, shadow};
  Rebuild();
}

void WorldLabel::Rebuild() const {
  if (!mesh_) mesh_ = std::make_shared<Mesh>("label");
  const float size = fontSize * kUnitsPerPoint;
  const Font* regular = Font::Default(false).get();
  const Font* heavy = Font::Default(true).get();
  LabelMeshBuilder builder;
  // Without both fonts the mesh is left with no sub-meshes, and CollectDraws adds nothing.
  if (!regular || !heavy) {
    builder.Finish(*mesh_, textures_);
    return;
  }

  // Split the styled spans into lines and measure them.
  std::vector<Line> lines(1);
  const RichText rich = RichText::Parse(text);
  for (const RichSpan& span : rich.Spans()) {
    const Font* font = span.bold || bold ? heavy : regular;
    // A tag's colour replaces the label's, but the alphas multiply: 0.5 in the tag and 0.5 on the
    // label give 0.25.
    Color c = span.color ? Color(Vec3(*span.color), span.color->w * color.w) : color;
    if (span.IsSprite()) {
      const Sprite* s = spriteSet ? spriteSet->Find(span.sprite) : nullptr;
      // An unknown sprite takes no room. The height check keeps the division below from dividing
      // by zero.
      if (!s || !s->texture || s->rectSize.y <= 0) continue;
      lines.back().pieces.push_back({font, {}, s, Color(1, 1, 1, color.w)});
      // The sprite is as tall as the font's ascent to descent and keeps its proportions: a 64 x 32
      // sprite is twice as wide as that height.
      lines.back().width += size * (font->Ascent(1) - font->Descent(1)) * s->rectSize.x / s->rectSize.y;
      continue;
    }
    size_t start = 0;
    // With <=, text ending in a newline gets one more pass: for "a\n" start becomes 2, the part is
    // empty and the loop ends. Empty parts add no piece, yet their line still counts in the
    // height.
    while (start <= span.text.size()) {
      size_t end = span.text.find('\n', start);
      std::string part = span.text.substr(start, end == std::string::npos ? std::string::npos : end - start);
      if (!part.empty()) {
        // Measured before the next line moves the text away.
        lines.back().width += font->Measure(part, size);
        lines.back().pieces.push_back({font, std::move(part), nullptr, c});
      }
      if (end == std::string::npos) break;
      lines.emplace_back();
      start = end + 1;
    }
  }

  std::vector<LabelQuad> quads;
  const float lineHeight = regular->LineHeight(size);
  // Centres the block on y = 0. Two lines of height 4 with ascent 3 start at 2 * 4 * 0.5 - 3 = 1,
  // and the second baseline is at -3.
  float baseline = lines.size() * lineHeight * 0.5f - regular->Ascent(size);
  for (const Line& line : lines) {
    float x = alignment == TextAlignment::Left ? 0 : alignment == TextAlignment::Center ? -line.width * 0.5f : -line.width;
    for (const Piece& p : line.pieces) {
      if (p.sprite) {
        const float h = size * (p.font->Ascent(1) - p.font->Descent(1));
        const float w = h * p.sprite->rectSize.x / p.sprite->rectSize.y;
        const Vec2 min(x, baseline + p.font->Descent(size));
        quads.push_back({p.sprite->texture.get(), min, min + Vec2(w, h), p.sprite->UvRect(), p.color, true});
        x += w;
        continue;
      }
      for (size_t i = 0; i < p.text.size();) {
        // NextCodepoint moves i past the character it reads, which is why the loop header has no
        // step.
        const uint32_t cp = Font::NextCodepoint(p.text, i);
        GlyphQuad q;
        if (p.font->GlyphAt(cp, size, Vec2(x, baseline), q))
          quads.push_back({p.font->Atlas().get(), q.min, q.max, q.uv, p.color, false});
        // The pen advances even when GlyphAt gives no quad.
        x += p.font->Advance(cp, size);
      }
    }
    baseline -= lineHeight;
  }
  // Sub-meshes draw in index order: the copies under the text come first.
  for (const TextCopy& copy : TextBackdrop(outline, shadow, color.w, kUnitsPerPoint))
    for (const LabelQuad& q : quads)
      if (!q.sprite) builder.Quad(q.texture, q.min + copy.offset, q.max + copy.offset, q.uv, copy.color);
  for (const LabelQuad& q : quads) builder.Quad(q.texture, q.min, q.max, q.uv, q.color);
  builder.Finish(*mesh_, textures_);
}

const Mesh* WorldLabel::GlyphMesh() const {
  RebuildIfChanged();
  return mesh_.get();
}

Bounds WorldLabel::LocalBounds() const { return GlyphMesh()->GetBounds(); }

void WorldLabel::CollectDraws(std::vector<DrawItem>& out) {
  // Comes before textures_ is read, since a rebuild replaces that list.
  const Mesh* m = GlyphMesh();
  const Material* material = sharedMaterial() ? sharedMaterial().get() : BuiltinAssets::SpriteMaterial().get();
  const Mat4 model = GetEntity().LocalToWorld();
  for (int i = 0; i < m->SubMeshCount(); ++i) {
    DrawItem d;
    d.mesh = m;
    d.subMesh = i;
    d.material = material;
    d.model = model;
    d.texture = textures_[i];
    out.push_back(d);
  }
}

}  // namespace tg
