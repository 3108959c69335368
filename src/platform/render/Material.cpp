/*
 * Keeps properties in four maps by name, one per kind, so one name may exist as several kinds at
 * once. The Get methods report an absent name through Missing, while ColorOr, VectorOr and
 * FindTexture look it up silently. The setters write through the map's operator[], which creates
 * the entry when needed.
 */
#include "platform/render/Material.h"

#include "platform/render/RenderLog.h"

namespace tg {

// White and an empty texture slot exist from the start, so reading the colour or main texture of a
// new material logs nothing.
Material::Material(std::string n, std::string s) : name(std::move(n)), shader(std::move(s)) {
  colors_["_Color"] = Color(1);
  textures_["_MainTex"] = TextureProperty{};
}

std::shared_ptr<Material> Material::Instantiate(const Material& source) {
  // The property maps are copied, but the textures in them are shared pointers: both materials go
  // on using the same texture objects.
  auto copy = std::make_shared<Material>(source);
  copy->name = source.name + " (Instance)";
  copy->resourceName.clear();  // an instance is no longer the named resource
  return copy;
}

int Material::RenderQueue() const {
  // Any negative value means unset, and 0 is a real queue. A "Lit" material set to 3000 therefore
  // counts as transparent, though its own default is 2000.
  if (renderQueue >= 0) return renderQueue;
  return shader == "Transparent" || shader == "Sprite" ? 3000 : 2000;
}

bool Material::HasProperty(const std::string& p) const {
  return colors_.count(p) || floats_.count(p) || vectors_.count(p) || textures_.count(p);
}

void Material::Missing(const char* kind, const std::string& p) const {
  RenderLog("material '" + name + "' has no " + kind + " property '" + p + "'");
}

Color Material::GetColor(const std::string& p) const {
  auto it = colors_.find(p);
  if (it != colors_.end()) return it->second;
  Missing("colour", p);
  return Color(0);
}

void Material::SetColor(const std::string& p, Color v) { colors_[p] = v; }

float Material::GetFloat(const std::string& p) const {
  auto it = floats_.find(p);
  if (it != floats_.end()) return it->second;
  Missing("float", p);
  return 0;
}

void Material::SetFloat(const std::string& p, float v) { floats_[p] = v; }

Vec4 Material::GetVector(const std::string& p) const {
  auto it = vectors_.find(p);
  if (it != vectors_.end()) return it->second;
  Missing("vector", p);
  return Vec4(0);
}

void Material::SetVector(const std::string& p, Vec4 v) { vectors_[p] = v; }

std::shared_ptr<Texture> Material::GetTexture(const std::string& p) const {
  // A null result has two meanings: a slot without a texture, which is silent, or no slot at all,
  // which is logged.
  auto it = textures_.find(p);
  if (it != textures_.end()) return it->second.texture;
  Missing("texture", p);
  return nullptr;
}

void Material::SetTexture(const std::string& p, std::shared_ptr<Texture> t) {
  // Only the texture is swapped; an existing slot keeps its offset and scale.
  textures_[p].texture = std::move(t);
}

Vec2 Material::GetTextureOffset(const std::string& p) const {
  auto it = textures_.find(p);
  if (it != textures_.end()) return it->second.offset;
  Missing("texture", p);
  return Vec2(0);
}

// On an absent name this creates a slot with no texture, after which HasProperty is true for it.
void Material::SetTextureOffset(const std::string& p, Vec2 o) { textures_[p].offset = o; }

Vec2 Material::GetTextureScale(const std::string& p) const {
  auto it = textures_.find(p);
  if (it != textures_.end()) return it->second.scale;
  Missing("texture", p);
  return Vec2(1);
}

void Material::SetTextureScale(const std::string& p, Vec2 s) { textures_[p].scale = s; }

Color Material::ColorOr(const std::string& p, Color fallback) const {
  auto it = colors_.find(p);
  return it != colors_.end() ? it->second : fallback;
}

Vec4 Material::VectorOr(const std::string& p, Vec4 fallback) const {
  auto it = vectors_.find(p);
  return it != vectors_.end() ? it->second : fallback;
}

const TextureProperty* Material::FindTexture(const std::string& p) const {
  auto it = textures_.find(p);
  // Points into the map itself. Adding other properties does not move the entry, but later setter
  // calls show through the pointer.
  return it != textures_.end() ? &it->second : nullptr;
}

}  // namespace tg
