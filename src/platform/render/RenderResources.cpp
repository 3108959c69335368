/*
 * Loads the render module's resources by name from folders under the resource directory.
 * RegisterRenderLoaders ties one function to each resource type; sprite sets and materials call
 * back into Resources for the sprites and textures they name. JSON files go through InFile, and
 * their values through Read and ReadValue, so that an error gathers the key and then the file on
 * its way out. Loaders report failure by throwing DataError, not by returning null.
 */
#include "platform/render/RenderResources.h"

#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/core/ErrorText.h"
#include "platform/data/JsonText.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/Font.h"
#include "platform/render/GltfImport.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/ResourceFileContext.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteSet.h"
#include "platform/scene/Resources.h"

namespace tg {

namespace {

namespace fs = std::filesystem;

// Reads the object of `path` (a file that is no JSON object is an error with
// its line and column) and runs `read` on it, with its errors prefixed by the file.
template <class F>
void InFile(const fs::path& path, F&& read) {
  // Stays outside the try block, so errors from reading the file do not get the prefix added
  // below.
  const Json document = ReadJsonFile(path);
  try {
    if (!document.is_object()) ThrowExpected("an object {\"key\": value, ...}", document);
    read(document);
  } catch (const DataError& e) {
    // ReadValue has already put the key in front, so the text reads file, key, problem.
    throw DataError(path.generic_string() + ": " + e.what());
  } catch (const Json::exception& e) {
    // The JSON library's own exceptions become DataError too, so callers see one type for bad
    // content.
    throw DataError(path.generic_string() + ": " + ErrorText(e));
  }
}

// The object at `key`, or an empty one when `j` lacks it.
Json Section(const Json& j, const std::string& key) {
  // A missing section is fine and loops zero times, but one of another type, even null, is an
  // error.
  auto it = j.find(key);
  if (it == j.end()) return Json::object();
  if (!it->is_object()) throw DataError("\"" + key + "\": expected an object {\"name\": value, ...}, got " + ShortJson(*it));
  return *it;
}

// One value, with errors naming its key.
template <class T>
T ReadValue(const Json& v, const std::string& key, T value, LoadContext& ctx) {
  try {
    // The value starts as the caller's default and is loaded in place.
    Codec<T>::Load(value, v, ctx);
  } catch (const DataError& e) {
    throw DataError("\"" + key + "\": " + e.what());
  }
  return value;
}

// The value at `key`, or `fallback` when the object lacks it.
template <class T>
T Read(const Json& j, const std::string& key, T fallback, LoadContext& ctx) {
  // Only a missing key yields the fallback; a key that is present but holds a bad value is left to
  // the codec to judge.
  return j.contains(key) ? ReadValue(j.at(key), key, fallback, ctx) : fallback;
}

std::shared_ptr<Texture> LoadTexture(Resources& r, const std::string& name) {
  fs::path path = r.ResourceDir() / "textures" / (name + ".png");
  // Checked first so that a missing file and a damaged one give different messages.
  if (!fs::exists(path)) throw DataError(path.string() + ": no such texture");
  auto t = Texture::LoadPng(path.string());
  if (!t) throw DataError(path.string() + ": not a readable PNG");
  t->name = name;
  return t;
}

std::shared_ptr<Sprite> LoadSprite(Resources& r, const std::string& name) {
  fs::path image = r.ResourceDir() / "sprites" / (name + ".png");
  if (!fs::exists(image)) throw DataError(image.string() + ": no such sprite");
  auto texture = Texture::LoadPng(image.string());
  if (!texture) throw DataError(image.string() + ": not a readable PNG");
  texture->name = name;
  texture->repeat = false;
  auto sprite = std::make_shared<Sprite>(texture, name);
  fs::path settings = r.ResourceDir() / "sprites" / (name + ".json");
  // The settings file is optional. Each key it lacks keeps the value the new Sprite came with,
  // except pointFilter, which falls back to false.
  if (fs::exists(settings)) {
    InFile(settings, [&](const Json& j) {
      ResourceFileContext ctx(r);
      sprite->pivot = Read(j, "pivot", sprite->pivot, ctx);
      sprite->pixelsPerUnit = Read(j, "pixelsPerUnit", sprite->pixelsPerUnit, ctx);
      sprite->border = Read(j, "border", sprite->border, ctx);
      sprite->rectPosition = Read(j, "rectPosition", sprite->rectPosition, ctx);
      sprite->rectSize = Read(j, "rectSize", sprite->rectSize, ctx);
      texture->pointFilter = Read(j, "pointFilter", false, ctx);
    });
  }
  return sprite;
}

std::shared_ptr<SpriteSet> LoadSpriteSet(Resources& r, const std::string& name) {
  fs::path path = r.ResourceDir() / "spritesets" / (name + ".json");
  auto set = std::make_shared<SpriteSet>();
  // Without a "sprites" key the set stays empty. A name listed twice just fills the same entry
  // again.
  InFile(path, [&](const Json& j) {
    ResourceFileContext ctx(r);
    for (const std::string& s : Read(j, "sprites", std::vector<std::string>{}, ctx))
      set->sprites[s] = r.Load<Sprite>(s);
  });
  return set;
}

std::shared_ptr<Material> LoadMaterial(Resources& r, const std::string& name) {
  fs::path path = r.ResourceDir() / "materials" / (name + ".json");
  auto m = std::make_shared<Material>(name);
  InFile(path, [&](const Json& j) {
    ResourceFileContext ctx(r);
    m->shader = Read(j, "shader", m->shader, ctx);
    m->renderQueue = Read(j, "renderQueue", m->renderQueue, ctx);
    // Set only when the key is there, so a material without it keeps its default colour and is not
    // forced to white.
    if (j.contains("color")) m->SetColor(Read(j, "color", Color(1), ctx));
    // The sections are kept in named variables because items() refers to the object it is called
    // on; a temporary could be gone before the loop runs.
    const Json colors = Section(j, "colors");
    const Json floats = Section(j, "floats");
    const Json vectors = Section(j, "vectors");
    const Json textures = Section(j, "textures");
    for (auto& [k, v] : colors.items()) m->SetColor(k, ReadValue(v, k, Color(1), ctx));
    for (auto& [k, v] : floats.items()) m->SetFloat(k, ReadValue(v, k, 0.0f, ctx));
    for (auto& [k, v] : vectors.items()) m->SetVector(k, ReadValue(v, k, Vec4(0), ctx));
    for (auto& [k, v] : textures.items()) {
      if (!v.is_object()) throw DataError("\"textures\": \"" + k + "\" must be {\"texture\": name, ...}");
      std::string texture = Read(v, "texture", std::string(), ctx);
      // An entry may leave out the texture name and set only offset and scale, which default to 0
      // and 1.
      if (!texture.empty()) m->SetTexture(k, r.Load<Texture>(texture));
      m->SetTextureOffset(k, Read(v, "offset", Vec2(0), ctx));
      m->SetTextureScale(k, Read(v, "scale", Vec2(1), ctx));
    }
  });
  return m;
}

std::shared_ptr<Mesh> LoadMesh(Resources& r, const std::string& name) {
  // Primitive names win over files, so a mesh file called Box would not be looked at. The result
  // is the shared instance, not a copy.
  if (auto primitive = MeshPrimitives::FromName(name)) return MeshPrimitives::Shared(*primitive);
  // The order is .glb, .gltf, then .json. A model file that exists but fails to import is an error
  // and does not fall through to the next format.
  for (const char* model : {".glb", ".gltf"}) {
    fs::path file = r.ResourceDir() / "meshes" / (name + model);
    if (!fs::exists(file)) continue;
    std::string error;
    auto mesh = ImportGltfMesh(file.string(), name, error);
    if (!mesh) throw DataError(file.string() + ": " + error);
    return mesh;
  }
  fs::path path = r.ResourceDir() / "meshes" / (name + ".json");
  auto mesh = std::make_shared<Mesh>(name);
  InFile(path, [&](const Json& j) {
    ResourceFileContext ctx(r);
    // Vertices go in before the triangle lists that index them; the normals and bounds computed
    // below need the geometry in place.
    mesh->SetVertices(Read(j, "vertices", std::vector<Vec3>{}, ctx));
    mesh->SetUV(Read(j, "uv", std::vector<Vec2>{}, ctx));
    auto subMeshes = Read(j, "subMeshes", std::vector<std::vector<uint32_t>>{}, ctx);
    // The position in the list becomes the sub-mesh number, and so the number of the material that
    // MeshRenderer pairs with it.
    for (size_t i = 0; i < subMeshes.size(); ++i)
      if (!mesh->SetTriangles(std::move(subMeshes[i]), static_cast<int>(i)))
        throw DataError("\"subMeshes\"[" + std::to_string(i) + "]: bad triangle list");
    if (j.contains("normals"))
      mesh->SetNormals(Read(j, "normals", std::vector<Vec3>{}, ctx));
    else
      mesh->RecalculateNormals();
    mesh->RecalculateBounds();
  });
  return mesh;
}

std::shared_ptr<Font> LoadFont(Resources& r, const std::string& name) {
  // These two names go to Font::Default and bypass the fonts folder; the flag picks the bold face.
  if (name == "DejaVuSans" || name == "DejaVuSans-Bold") {
    auto f = Font::Default(name == "DejaVuSans-Bold");
    if (!f) throw DataError("the DejaVu fonts are not installed");
    return f;
  }
  fs::path path = r.ResourceDir() / "fonts" / (name + ".ttf");
  auto f = Font::Load(path.string(), name);
  if (!f) throw DataError(path.string() + ": not a readable TrueType font");
  return f;
}

std::shared_ptr<AnimatorController> LoadAnimator(Resources& r, const std::string& name) {
  fs::path path = r.ResourceDir() / "animators" / (name + ".json");
  auto c = std::make_shared<AnimatorController>();
  InFile(path, [&](const Json& j) {
    ResourceFileContext ctx(r);
    // Fills the controller through its type description, so the accepted keys are the fields
    // described there.
    LoadFields(TypeOf<AnimatorController>(), c.get(), j, ctx);
  });
  return c;
}

}  // namespace

// Has to run before any of these types is loaded through r, including the sprites and textures
// that sprite sets and materials ask for.
void RegisterRenderLoaders(Resources& r) {
  r.RegisterLoader<Texture>(&LoadTexture);
  r.RegisterLoader<Sprite>(&LoadSprite);
  r.RegisterLoader<SpriteSet>(&LoadSpriteSet);
  r.RegisterLoader<Material>(&LoadMaterial);
  r.RegisterLoader<Mesh>(&LoadMesh);
  r.RegisterLoader<Font>(&LoadFont);
  r.RegisterLoader<AnimatorController>(&LoadAnimator);
}

}  // namespace tg
