/*
 * Runs the loaders that RegisterRenderLoaders adds to Resources against small files written into a
 * temporary data folder. Each test writes its files below the resources folder, loads them by bare
 * name, and checks the resulting object or the DataError. The requested type decides which
 * subfolder is searched, so a material and a texture are both named without path or extension.
 */
#include "platform/render/RenderResources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/AnimatorController.h"
#include "platform/render/Font.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/PngFile.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteSet.h"
#include "platform/scene/Resources.h"

namespace tg {
namespace {

namespace fs = std::filesystem;

class RenderResourcesTest : public ::testing::Test {
 protected:
  RenderResourcesTest() {
    // The process id keeps test processes that run at the same time out of each other's folders.
    // Clearing the folder first removes what an interrupted run with the same id may have left.
    root = fs::temp_directory_path() / ("tg_render_resources_" + std::to_string(::getpid()));
    fs::remove_all(root);
    resources.dataDir = root;
    RegisterRenderLoaders(resources);
  }
  ~RenderResourcesTest() override { fs::remove_all(root); }

  void Write(const std::string& relative, const std::string& text) {
    fs::path p = root / "resources" / relative;
    fs::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // test loads it.
    std::ofstream(p) << text;
  }
  void WritePngFile(const std::string& relative, int w, int h) {
    fs::path p = root / "resources" / relative;
    fs::create_directories(p.parent_path());
    // Four bytes a pixel, all 200: a 4 by 2 image takes 32 bytes. The value is arbitrary to these
    // tests, which look at sizes and not at colours.
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, 200);
    ASSERT_TRUE(WritePng(p.string(), w, h, pixels));
  }

  fs::path root;
  Resources resources;
};

TEST_F(RenderResourcesTest, MaterialsReadTheirShaderAndNamedProperties) {
  WritePngFile("textures/stripes.png", 4, 2);
  Write("materials/water.json", R"({
    "shader": "Transparent", "color": "#3388FF80",
    "floats": {"_Speed": 0.5}, "vectors": {"_Plane": [0, 1, 0, -2]},
    "textures": {"_MainTex": {"texture": "stripes", "offset": [0.25, 0], "scale": [2, 3]}}})");
  auto m = resources.Load<Material>("water");
  EXPECT_EQ(m->shader, "Transparent");
  EXPECT_TRUE(m->IsTransparent());
  // The last two hex digits are the alpha: 0x80 is 128, so about 0.502.
  EXPECT_NEAR(m->color().w, 128 / 255.0f, 1e-6f);
  EXPECT_EQ(m->GetFloat("_Speed"), 0.5f);
  EXPECT_EQ(m->GetVector("_Plane"), Vec4(0, 1, 0, -2));
  ASSERT_TRUE(m->mainTexture());
  // The width shows that the name "stripes" led to the PNG written above.
  EXPECT_EQ(m->mainTexture()->Width(), 4);
  EXPECT_EQ(m->GetTextureOffset("_MainTex"), Vec2(0.25f, 0));
  EXPECT_EQ(m->GetTextureScale("_MainTex"), Vec2(2, 3));
  EXPECT_EQ(resources.Load<Material>("water"), m);  // loaded once
}

TEST_F(RenderResourcesTest, BadFilesAreDataErrorsNamingTheFile) {
  Write("materials/broken.json", R"({"color": "not a colour"})");
  Write("materials/garbled.json", "{\n  nope");
  Write("materials/listed.json", "[1, 2]");
  Write("materials/flat.json", R"({"colors": ["red"]})");
  struct Case {
    std::string name, mentions;
  } cases[] = {{"broken", "broken.json"},
               {"garbled", "garbled.json:2:4: syntax error"},
               {"listed", "listed.json: expected an object"},
               {"flat", "flat.json: \"colors\": expected an object"},
               {"missing", "missing.json"}};
  for (const Case& c : cases) {
    try {
      resources.Load<Material>(c.name);
      // A non-fatal failure, so the remaining cases still run.
      ADD_FAILURE() << c.name << " loaded";
    } catch (const DataError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(c.mentions), std::string::npos) << what;
      // First and last occurrence at the same place means a single occurrence. Both searches would
      // also agree if the name were absent, which the check above rules out.
      EXPECT_EQ(what.find(c.name + ".json"), what.rfind(c.name + ".json")) << "the file is named once: " << what;
      // The JSON library's own message prefix must not reach the reader of the error.
      EXPECT_EQ(what.find("json.exception"), std::string::npos) << what;
    }
  }
}

TEST_F(RenderResourcesTest, MeshesArePrimitivesByNameOrFilesWithSubMeshes) {
  // No file is written for this name: it gives the very object that MeshPrimitives shares.
  EXPECT_EQ(resources.Load<Mesh>("Sphere"), MeshPrimitives::Shared(PrimitiveType::Sphere));
  Write("meshes/ramp.json", R"({"vertices": [[0,0,0],[0,1,0],[1,1,0],[1,0,0]],
    "subMeshes": [[0,1,2],[0,2,3]]})");
  auto ramp = resources.Load<Mesh>("ramp");
  EXPECT_EQ(ramp->SubMeshCount(), 2);
  // The file lists no normals, so the loader has to supply one for each of the four vertices.
  EXPECT_EQ(ramp->Normals().size(), 4u);
  EXPECT_EQ(ramp->GetBounds().max(), Vec3(1, 1, 0));
  // Indices 1 and 2 have no vertex here, and the load must throw instead of returning a mesh with
  // a refused index list.
  Write("meshes/bad.json", R"({"vertices": [[0,0,0]], "subMeshes": [[0,1,2]]})");
  EXPECT_THROW(resources.Load<Mesh>("bad"), DataError);
}

TEST_F(RenderResourcesTest, GltfModelsKeepTheirFrontFacesAndNodePlacement) {
  // One triangle facing +Z in glTF, (0,0,0) (1,0,0) (0,1,0), on a node moved by (0, 0, 2).
  Write("meshes/flag.gltf", R"({
    "asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
    "nodes": [{"mesh": 0, "translation": [0, 0, 2]}],
    "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],
    "buffers": [{"byteLength": 44,
      "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAABAAIAAAA="}],
    "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
    "accessors": [
      {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
      {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}]})");
  auto flag = resources.Load<Mesh>("flag");
  ASSERT_EQ(flag->SubMeshCount(), 1);
  // Mirroring turns the x range 0..1 into -1..0, and the node's translation is baked into the
  // vertices as z = 2.
  EXPECT_EQ(flag->GetBounds().min(), Vec3(-1, 0, 2));  // x mirrored
  EXPECT_EQ(flag->GetBounds().max(), Vec3(0, 1, 2));
  const auto& v = flag->Vertices();
  const auto& t = flag->GetTriangles(0);
  ASSERT_EQ(t.size(), 3u);
  // Mirroring alone would reverse the winding: (0,0,0), (-1,0,0), (0,1,0) has a cross product
  // along -Z. The loader has to swap the index order as well for the result to stay on +Z.
  Vec3 face = glm::cross(v[t[1]] - v[t[0]], v[t[2]] - v[t[0]]);
  EXPECT_GT(face.z, 0);                   // still facing +Z
  EXPECT_GT(flag->Normals()[0].z, 0.99f);  // normals computed to match
  Write("meshes/empty.gltf", R"({"asset": {"version": "2.0"}})");
  // A valid glTF document without any mesh is still an error.
  EXPECT_THROW(resources.Load<Mesh>("empty"), DataError);
}

TEST_F(RenderResourcesTest, SpritesTakeTheirSettingsAndSetsCollectThem) {
  WritePngFile("sprites/coin.png", 64, 32);
  // Settings sit beside the image under the same name. The energy sprite has no such file and must
  // load all the same.
  Write("sprites/coin.json", R"({"pivot": [0.5, 0], "pixelsPerUnit": 32})");
  WritePngFile("sprites/energy.png", 16, 16);
  Write("spritesets/hud.json", R"({"sprites": ["coin", "energy"]})");
  auto coin = resources.Load<Sprite>("coin");
  // 64 by 32 pixels at 32 pixels per unit give 2 by 1 units.
  EXPECT_EQ(coin->UnitSize(), Vec2(2, 1));
  EXPECT_EQ(coin->pivot, Vec2(0.5f, 0));
  auto set = resources.Load<SpriteSet>("hud");
  // The set hands out the same sprite object that loading by name returned, not a second copy.
  EXPECT_EQ(set->Find("coin"), coin.get());
  EXPECT_TRUE(set->Find("energy"));
  EXPECT_EQ(set->Find("gem"), nullptr);
}

TEST_F(RenderResourcesTest, AnimatorsAndFontsLoadByName) {
  Write("animators/enemy.json", R"({"defaultState": "idle", "states": [
    {"name": "idle", "length": 1, "loop": true, "tracks": []},
    {"name": "attack", "length": 0.5, "loop": false, "tracks": [
      {"node": "arm", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}]}]}]})");
  auto c = resources.Load<AnimatorController>("enemy");
  ASSERT_TRUE(c->Find("attack"));
  EXPECT_FALSE(c->Find("attack")->loop);
  EXPECT_EQ(c->Find("attack")->tracks[0].property, AnimatedProperty::Rotation);
  // No font file is written, so this name must resolve to the built-in bold font, as the same
  // object.
  EXPECT_EQ(resources.Load<Font>("DejaVuSans-Bold"), Font::Default(true));
  Write("animators/typo.json", R"({"states": [{"name": "x", "tracks": [{"property": "colour"}]}]})");
  // An animator with an unusable track fails as a whole instead of loading without that track.
  EXPECT_THROW(resources.Load<AnimatorController>("typo"), DataError);
}

}  // namespace
}  // namespace tg
