// Materials: a shader name plus named colour, float, vector and texture
// properties ("_Color", "_MainTex", "_Plane" ...).
//
// Renderers hold shared materials; `MeshRenderer::materials` hands out the
// renderer's own copies (made on first use) so an effect that tints or
// scrolls one renderer leaves the others alone. Tweens animate the
// properties through the setters. Reading a property the material does not
// have logs one line and gives the default (transparent black, 0, the zero
// vector, no texture, offset 0 and scale 1); setting one adds it.
//
// Shaders the renderer knows: "Lit" (the default: lit colour x texture, fog,
// clipped by "_Plane"), "Unlit", "Transparent" (lit, alpha-blended), and
// "Sprite" (unlit, alpha-blended; sprites and world labels).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeInfo.h"
#include "platform/render/Texture.h"

namespace tg {

struct TextureProperty {
  std::shared_ptr<Texture> texture;
  Vec2 offset{0};
  Vec2 scale{1};
};

class Material : public Object, public Resource {
 public:
  explicit Material(std::string name = "", std::string shader = "Lit");
  Material(const Material& other) = default;

  // The renderer's own copy of a shared material, named "<name> (Instance)".
  static std::shared_ptr<Material> Instantiate(const Material& source);

  std::string name;
  std::string shader;
  // Draw order group: below 3000 opaque (front to back), from 3000 on
  // blended (back to front). -1 takes the shader's own.
  int renderQueue = -1;
  int RenderQueue() const;
  bool IsTransparent() const { return RenderQueue() >= 3000; }

  bool HasProperty(const std::string& property) const;

  Color GetColor(const std::string& property) const;
  void SetColor(const std::string& property, Color value);
  float GetFloat(const std::string& property) const;
  void SetFloat(const std::string& property, float value);
  Vec4 GetVector(const std::string& property) const;
  void SetVector(const std::string& property, Vec4 value);

  std::shared_ptr<Texture> GetTexture(const std::string& property) const;
  void SetTexture(const std::string& property, std::shared_ptr<Texture> texture);
  Vec2 GetTextureOffset(const std::string& property) const;
  void SetTextureOffset(const std::string& property, Vec2 offset);
  Vec2 GetTextureScale(const std::string& property) const;
  void SetTextureScale(const std::string& property, Vec2 scale);

  // Shorthands for "_Color" and "_MainTex".
  Color color() const { return GetColor("_Color"); }
  void SetColor(Color c) { SetColor("_Color", c); }
  std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }

  // Reads without logging, for the renderer: `fallback` when absent.
  Color ColorOr(const std::string& property, Color fallback) const;
  Vec4 VectorOr(const std::string& property, Vec4 fallback) const;
  const TextureProperty* FindTexture(const std::string& property) const;

 private:
  void Missing(const char* kind, const std::string& property) const;

  std::map<std::string, Color> colors_;
  std::map<std::string, float> floats_;
  std::map<std::string, Vec4> vectors_;
  std::map<std::string, TextureProperty> textures_;
};

}  // namespace tg
