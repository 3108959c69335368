/*
 * Loads the fixture data through an installed loader and checks the objects that come out:
 * entities with their placement and fields, references, templates, settings and record resources.
 * Scenes are loaded by name through the engine and replace the current one, while templates and
 * resources stay cached across loads. Many checks therefore compare addresses, not values: they
 * ask whether two places name the same object or whether a copy got its own.
 */
#include <gmock/gmock.h>

#include "LoaderFixture.h"
#include "platform/data/InputBindings.h"
#include "platform/data/JsonResource.h"
#include "platform/data/PhysicsSettings.h"
#include "platform/data/SceneSettings.h"
#include "support/Near.h"

namespace tg::test {
namespace {

using ::testing::HasSubstr;
using testing_support::Near;

TEST_F(LoaderTest, SceneEntitiesGetTheirPlacementTagLayerAndFieldValues) {
  // The loader is installed in the fixture's constructor, where a fatal assertion cannot be used,
  // so the result is checked here.
  ASSERT_TRUE(installed);
  Scene& scene = Load("Arena");
  EXPECT_EQ(scene.Name(), "Arena");
  Entity& tower = *scene.Find("Tower");
  EXPECT_TRUE(Near(tower.LocalPosition(), {1, 2, 3}));
  EXPECT_TRUE(Near(tower.LocalEulerAngles(), {0, 90, 0}));
  EXPECT_TRUE(Near(tower.LocalScale(), {2, 2, 2}));
  EXPECT_EQ(tower.Tag(), "Respawn");
  EXPECT_EQ(tower.Layer(), 14);
  EXPECT_EQ(scene.Find("Yard")->Layer(), 10);
  // Children inherit nothing from the data of their parent but the placement.
  EXPECT_TRUE(Near(scene.Find("Tower/Top")->Position(), {1, 4, 3}));

  Turret& t = TurretAt("Tower");
  EXPECT_EQ(t.damage, 3);
  EXPECT_FLOAT_EQ(t.range, 7.5f);
  EXPECT_EQ(t.label, "north");
  EXPECT_EQ(t.mode, TurretMode::Patrol);
  // Colour channels are kept as fractions, so 128 of 255 arrives as about 0.502.
  EXPECT_NEAR(t.tint.y, 128.0f / 255.0f, 1e-6f);
  // The mask has one bit per layer: layers 10 and 8 give 1024 + 256 = 1280.
  EXPECT_EQ(t.targets.value, (1u << 10) | (1u << 8));
  // Missing fields keep the fresh values.
  Turret& top = TurretAt("Tower/Top");
  EXPECT_EQ(top.damage, 10);
  EXPECT_EQ(top.label, "turret");
}

TEST_F(LoaderTest, ReferencesByPathPointAnywhereInTheFileForwardToo) {
  Scene& scene = Load("Arena");
  Turret& tower = TurretAt("Tower");
  // The crate does not exist yet when Tower is read, so paths can be resolved only after the
  // entities of the file have been made.
  EXPECT_EQ(tower.target.Get(), scene.Find("Yard/Crate"));  // defined after Tower
  EXPECT_EQ(tower.partner.Get(), &TurretAt("Yard/Gate"));
  ASSERT_EQ(tower.waypoints.size(), 3u);
  EXPECT_EQ(tower.waypoints[0].Get(), scene.Find("Yard"));
  EXPECT_EQ(tower.waypoints[1].Get(), scene.Find("Yard/Crate"));
  // An unset entry keeps its place in the list, which is why the size above is 3 and not 2.
  EXPECT_FALSE(tower.waypoints[2]);
  EXPECT_EQ(TurretAt("Yard/Gate").partner.Get(), &tower);  // backward
  ASSERT_TRUE(tower.sound);
  // The sound loader of the fixture sets no name, so the name must be filled in by the resource
  // cache.
  EXPECT_EQ(tower.sound->resourceName, "Bang");
}

TEST_F(LoaderTest, EnabledFlagAndInactiveEntitiesFollowTheData) {
  Scene& scene = Load("Arena");
  EXPECT_FALSE(TurretAt("Tower/Top").Enabled());
  // The field counts the calls of OnCreated, so 1 means called exactly once.
  EXPECT_EQ(TurretAt("Tower").created, 1);
  Entity& hidden = *scene.Find("Yard/Hidden");
  EXPECT_FALSE(hidden.ActiveSelf());
  // The component is there and can be found while its entity is inactive; only the OnCreated call
  // waits for the activation.
  EXPECT_EQ(hidden.GetComponent<Turret>()->created, 0);  // created when first activated
  hidden.SetActive(true);
  EXPECT_EQ(hidden.GetComponent<Turret>()->created, 1);
}

TEST_F(LoaderTest, TemplatesLoadOnFirstUseOnceForTheRunAndMayNameEachOther) {
  // Installing the loader reads no template; the count rises only when something names one.
  EXPECT_EQ(Loader().Templates().LoadedCount(), 0u);
  Load("Arena");
  TemplateLibrary& templates = Loader().Templates();
  ASSERT_TRUE(templates.IsLoaded("Shell"));
  ASSERT_TRUE(templates.IsLoaded("Shrapnel"));  // named by Shell
  Entity& shell = templates.Get("Shell");
  Entity& shrapnel = templates.Get("Shrapnel");
  // The root belongs to no scene, so the references taken here stay usable when the second load
  // below replaces the scene.
  EXPECT_EQ(shell.GetScene(), nullptr);
  EXPECT_EQ(TurretAt("Tower").ammo.root.Get(), &shell);
  // The cycle Shell -> Shrapnel -> Shell closes on the same roots.
  EXPECT_EQ(shell.GetComponent<Turret>()->ammo.root.Get(), &shrapnel);
  // Naming a template in a field may form a cycle, because the field only refers to a root.
  // Templates that instance each other in a cycle are an error instead, as their copies would
  // never end.
  EXPECT_EQ(shrapnel.GetComponent<Turret>()->ammo.root.Get(), &shell);
  // Inside a template, paths start with the root's name.
  EXPECT_EQ(shell.GetComponent<Turret>()->target.Get(), shell.Find("Tip"));
  EXPECT_EQ(shrapnel.Name(), "Shrapnel");  // unnamed root: the template's name
  // Template components never run.
  EXPECT_EQ(shell.GetComponent<Turret>()->created, 0);

  // The scene is built anew, but its turret must refer to the same template root as before; a
  // template read twice would show up as another address.
  Load("Arena");
  EXPECT_EQ(&Loader().Templates().Get("Shell"), &shell);
  EXPECT_EQ(TurretAt("Tower").ammo.root.Get(), &shell);
}

TEST_F(LoaderTest, CloneOfALoadedTemplateRemapsReferencesIntoTheCopy) {
  Scene& scene = Load("Arena");
  Entity& parent = *scene.Find("Yard");
  Entity& copy = scene.Clone(TurretAt("Tower").ammo, &parent);
  Turret& root = *copy.GetComponent<Turret>();
  Turret& tip = *copy.Find("Tip")->GetComponent<Turret>();
  EXPECT_EQ(copy.Path(), "Yard/Shell");
  EXPECT_EQ(root.target.Get(), copy.Find("Tip"));
  // References to components are remapped like those to entities: this one must reach the Turret
  // of the copied Tip, not that of the template.
  EXPECT_EQ(root.partner.Get(), &tip);
  EXPECT_EQ(tip.target.Get(), &copy);
  // A reference out of the copied tree stays where it was.
  EXPECT_EQ(root.ammo.root.Get(), &Loader().Templates().Get("Shrapnel"));
  // The template's own count is 0, so the 1 comes from OnCreated running on the copy once it is in
  // the scene.
  EXPECT_EQ(root.created, 1);
}

TEST_F(LoaderTest, ATemplateMayBeAnEntityOfTheSameFile) {
  Scene& scene = Load("Arena");
  const Template& ammo = TurretAt("Yard/Gate").ammo;
  EXPECT_EQ(ammo.root.Get(), scene.Find("Yard/Hidden"));
  Entity& copy = scene.Clone(ammo);
  // The copy takes over the inactive state of its source, so a caller has to activate it.
  EXPECT_FALSE(copy.ActiveSelf());
  EXPECT_EQ(copy.GetComponent<Turret>()->label, "asleep");
}

TEST_F(LoaderTest, TemplatesMayLiveInSubFolders) {
  // No scene is loaded here; Get alone reads the file. The folder is part of the template's name,
  // but the root entity is called after the last part only.
  Entity& spark = Loader().Templates().Get("effects/Spark");
  EXPECT_EQ(spark.Name(), "Spark");
  EXPECT_EQ(spark.Layer(), 15);
}

TEST_F(LoaderTest, SettingsGiveLayerNamesPhysicsAndInputBindings) {
  EXPECT_EQ(engine.layerNames[0], "Default");
  EXPECT_EQ(engine.layerNames[14], "Items");
  EXPECT_EQ(engine.LayerFromName("Particle"), 15);
  // A layer without a name in the settings has an empty string.
  EXPECT_TRUE(engine.layerNames[9].empty());

  const PhysicsSettings& physics = engine.Service<PhysicsSettings>();
  EXPECT_TRUE(Near(physics.gravity, {0, -20, 0}));
  // A layer can be paired with itself, so that its own members ignore each other.
  EXPECT_FALSE(physics.Interacts(15, 15));
  EXPECT_FALSE(physics.Interacts(10, 8));
  EXPECT_TRUE(physics.Interacts(8, 14));

  const InputBindings& input = engine.Service<InputBindings>();
  // The list from the file replaces the default keys instead of adding to them: by default Fire1
  // also has LeftControl.
  EXPECT_EQ(input.Of(VirtualButton::Fire1).keys, std::vector<Key>{Key::Space});
  EXPECT_EQ(input.Of(VirtualButton::Fire1).mouseButtons, std::vector<int>{0});
  // Not in the file: the defaults.
  EXPECT_EQ(input.Of(VirtualButton::Fire2).keys, InputBindings::Defaults().Of(VirtualButton::Fire2).keys);
}

TEST_F(LoaderTest, TheSceneFilesSettingsArePublishedWithTheScene) {
  Load("Arena");
  const SceneSettings& settings = engine.Service<SceneSettings>();
  EXPECT_EQ(settings.scene, "Arena");
  EXPECT_EQ(settings.values.at("ambient"), "#202020");
}

TEST_F(LoaderTest, RecordResourcesLoadOnceWithTemplatesByName) {
  std::shared_ptr<Armoury> armoury = LoadJsonResource<Armoury>(engine.resources, "Armoury");
  ASSERT_EQ(armoury->entries.size(), 2u);
  EXPECT_EQ(armoury->entries[0].name, "Cannon");
  EXPECT_EQ(armoury->entries[0].cost, 25);
  EXPECT_EQ(armoury->entries[0].prefab.root.Get(), &Loader().Templates().Get("Shell"));
  // The second entry shows the default cost from ArmouryEntry.
  EXPECT_EQ(armoury->entries[1].cost, 10);
  EXPECT_EQ(armoury->resourceName, "Armoury");
  // Equal shared pointers mean the same object, so the second call was answered from the cache.
  EXPECT_EQ(LoadJsonResource<Armoury>(engine.resources, "Armoury"), armoury);
}

TEST_F(LoaderTest, ARecordResourceThatCannotLoadSaysWhereAndWhy) {
  // One name has a file with bad content and the other has no file, yet both errors must contain
  // the path.
  for (const char* name : {"BadArmoury", "NoSuchArmoury"}) {
    try {
      LoadJsonResource<Armoury>(engine.resources, name);
      ADD_FAILURE() << name << " loaded";
    } catch (const DataError& e) {
      EXPECT_THAT(e.what(), HasSubstr(std::string("resources/") + name + ".json")) << e.what();
    }
  }
  // The loop has already shown that this name throws; this second attempt looks at the reason and
  // must fail again, not find a cached armoury.
  try {
    LoadJsonResource<Armoury>(engine.resources, "BadArmoury");
  } catch (const DataError& e) {
    EXPECT_THAT(e.what(), HasSubstr("field \"prefab\": no template \"Missing\""));
  }
}

TEST_F(LoaderTest, AMissingSceneStopsTheEngineWithAnErrorCode) {
  EXPECT_FALSE(engine.LoadSceneNow("Nowhere"));
  EXPECT_TRUE(engine.quitRequested);
  EXPECT_EQ(engine.exitCode, 1);
  // Guards front() below, which must not be called on an empty vector.
  ASSERT_FALSE(log.empty());
  EXPECT_THAT(log.front(), HasSubstr("scenes/Nowhere.json: no such scene file"));
}

TEST(DataLoaderInstall, AMissingDataFolderIsOneErrorLine) {
  // Uses its own engine, because the LoaderTest fixture would install the loader on a folder that
  // exists.
  Engine engine;
  std::vector<std::string> log;
  engine.SetLogSink([&](LogLevel, const std::string& line) { log.push_back(line); });
  EXPECT_FALSE(InstallDataLoader(engine, "/nonexistent/data"));
  // Comparing the whole vector checks the text and that no second line follows.
  EXPECT_EQ(log, std::vector<std::string>{"data folder \"/nonexistent/data\" does not exist"});
}

}  // namespace
}  // namespace tg::test

namespace tg::test {
namespace {

TEST_F(LoaderTest, ATemplateInstanceInASceneIsAPlacedRenamedCopyThatTheFileCanReferTo) {
  Scene& scene = Load("Instances");
  Entity* bunker = scene.Find("Bunker");
  ASSERT_NE(bunker, nullptr);
  EXPECT_EQ(bunker->LocalPosition(), Vec3(5, 0, 0));
  EXPECT_EQ(TurretAt("Bunker").label, "shell");
  // References inside the instance point into the instance, not the template.
  EXPECT_EQ(TurretAt("Bunker").target.Get(), scene.Find("Bunker/Tip"));
  EXPECT_NE(scene.Find("Bunker/Flag"), nullptr);     // children of the data come on top
  EXPECT_NE(scene.Find("Shell/Tip"), nullptr);       // without a name it keeps the template's
  // A path elsewhere in the file reaches into the instance, so the copy must be in place before
  // references are resolved.
  EXPECT_EQ(TurretAt("Watcher").target.Get(), scene.Find("Bunker/Tip"));
  EXPECT_EQ(TurretAt("Bunker").created, 1);
  // Flag was added to the instance in the scene. If the data were applied to the template itself,
  // later instances would carry the flag too.
  Entity& original = Loader().Templates().Get("Shell");
  EXPECT_EQ(original.GetScene(), nullptr);
  EXPECT_EQ(original.FindChild("Flag"), nullptr);
}

TEST_F(LoaderTest, AnInstanceOfAMissingTemplateIsOneErrorNamingTheEntity) {
  std::string error = ErrorOf(R"({"entities": [{"name": "Ghost", "template": "NoSuchTemplate"}]})");
  EXPECT_THAT(error, HasSubstr("errors.json"));
  EXPECT_THAT(error, HasSubstr("Ghost"));
  EXPECT_THAT(error, HasSubstr("NoSuchTemplate"));
}

}  // namespace
}  // namespace tg::test
