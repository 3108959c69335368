/*
 * Follows project settings through their three steps: reading them from a file or parsed JSON,
 * filling gaps with defaults, and applying them to an engine as layer names and published
 * services. Bad content must end in a DataError that names the file and, where one applies, the
 * section.
 */
#include "platform/data/ProjectSettings.h"

#include <gmock/gmock.h>

#include "platform/data/JsonText.h"
#include "platform/scene/Engine.h"

namespace tg {
namespace {

using ::testing::HasSubstr;

TEST(ProjectSettings, AMissingFileGivesTheDefaults) {
  // A path that does not exist is no error here, unlike a file with bad content.
  ProjectSettings s = LoadProjectSettings("/nonexistent/settings.json");
  EXPECT_EQ(s.layerNames[0], "Default");
  EXPECT_TRUE(s.layerNames[14].empty());
  EXPECT_TRUE(s.physics.ignoredPairs.empty());
  EXPECT_FLOAT_EQ(s.physics.gravity.y, -9.81f);
  EXPECT_EQ(s.input.Of(VirtualButton::Fire1).keys, (std::vector<Key>{Key::Space, Key::LeftControl}));
  EXPECT_EQ(s.input.Of(VirtualButton::Fire2).mouseButtons, std::vector<int>{1});
}

TEST(ProjectSettings, TheShippedSettingsNameTheLayersTheGameUses) {
  ProjectSettings s = LoadProjectSettings(TG_SOURCE_DIR "/data/settings.json");
  EXPECT_EQ(s.layerNames[8], "Vehicle");
  EXPECT_EQ(s.layerNames[9], "Pickup");
  EXPECT_EQ(s.layerNames[10], "Enemy");
  EXPECT_EQ(s.layerNames[14], "Items");
  // Looked up by name alone, so this layer may take a different number without failing the test.
  EXPECT_NE(std::find(s.layerNames.begin(), s.layerNames.end(), "Particle"), s.layerNames.end());
}

TEST(ProjectSettings, ApplyingPutsNamesIntoTheEngineAndPublishesTheServices) {
  Engine engine;
  // Layer numbers are written as text because JSON keys are strings. The ignored pair mixes a name
  // with a number, so it can be resolved only once the layer names are known: "Glass" becomes 3.
  ProjectSettings s = ReadProjectSettings(
      ParseJsonText(R"({"layers": {"3": "Glass"}, "physics": {"ignoredPairs": [["Glass", 0]]}})", "s.json"), "s.json");
  ApplyProjectSettings(engine, s);
  EXPECT_EQ(engine.LayerFromName("Glass"), 3);
  // Naming layer 3 leaves the default name of layer 0 in place.
  EXPECT_EQ(engine.LayerFromName("Default"), 0);
  // Asked in the opposite order from the data: the pair (3, 0) must also hold for (0, 3).
  EXPECT_FALSE(engine.Service<PhysicsSettings>().Interacts(0, 3));
  EXPECT_TRUE(engine.Service<PhysicsSettings>().Interacts(3, 3));
  // The text has no input section, yet the bindings are published with their defaults.
  EXPECT_EQ(engine.Service<InputBindings>().Of(VirtualButton::Fire1).mouseButtons, std::vector<int>{0});
}

TEST(ProjectSettings, BadContentIsOneErrorNamingFileAndSection) {
  struct Case {
    const char* text;
    const char* says;
  };
  // Each text breaks one rule. The pair with "Sky" fails because the text names no such layer, and
  // layer 40 lies outside 0..31.
  for (const Case& c : {
           Case{R"({"layers": {"40": "Sky"}})", "s.json: field \"layers\": \"40\" is not a layer number 0..31"},
           Case{R"({"layers": {"3": 5}})", "s.json: field \"layers\": layer 3: expected a name, got 5"},
           Case{R"({"layers": {"3": "A", "4": "A"}})", "s.json: field \"layers\": layers 3 and 4 are both named \"A\""},
           Case{R"({"physics": {"ignoredPairs": [["Sky", 1]]}})", "s.json: field \"physics\": unknown layer \"Sky\""},
           Case{R"({"physics": {"ignoredPairs": [[1]]}})", "s.json: field \"physics\": ignoredPairs: expected [layer, layer]"},
           Case{R"({"physics": {"gravity": 9.81}})", "s.json: field \"physics\": expected gravity [x, y, z]"},
           Case{R"({"physics": {"wind": 1}})", "s.json: field \"physics\": unknown key \"wind\""},
           Case{R"({"input": {"Fire3": []}})", "s.json: field \"input\": \"Fire3\" is not a virtual button"},
           Case{R"({"input": {"Fire1": ["Mouse7"]}})", "s.json: field \"input\": Fire1: \"Mouse7\" is neither a key"},
           Case{R"({"audio": {}})", "s.json: unknown section \"audio\""},
           Case{R"([1])", "s.json: expected an object of settings"},
       }) {
    try {
      ReadProjectSettings(ParseJsonText(c.text, "s.json"), "s.json");
      ADD_FAILURE() << c.text;
    } catch (const DataError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.says)) << c.text;
    }
  }
}

}  // namespace
}  // namespace tg
