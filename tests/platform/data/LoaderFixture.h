// Shared fixture of the data loader tests: Turret, a component with a field
// of every kind the loader reads (numbers, text, enum, colour, layer mask,
// entity and component references, a template, a list of references);
// Armoury, a record resource; and an engine with the loader installed on
// tests/fixtures/loader, whose log lines are kept.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/DataLoader.h"
#include "platform/data/JsonText.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Scene.h"

namespace tg {

enum class TurretMode { Idle, Patrol, Attack };
template <>
struct EnumNames<TurretMode> {
  static constexpr std::array names{"Idle", "Patrol", "Attack"};
};

namespace test {

// A resource whose loader knows "Bang", and breaks on "Broken" the way a
// decoder might (not with a DataError).
class Sound : public Resource {};

class Turret : public Component {
  TG_COMPONENT(Turret)
 public:
  int damage = 10;
  float range = 5;
  std::string label = "turret";
  TurretMode mode = TurretMode::Idle;
  Color tint{1, 1, 1, 1};
  LayerMask targets;
  Ref<Entity> target;
  Ref<Turret> partner;
  Template ammo;
  std::vector<Ref<Entity>> waypoints;
  std::shared_ptr<Sound> sound;
  int created = 0;

  void OnCreated() override { ++created; }
};

inline void Turret::Describe(TypeBuilder<Turret>& t) {
  t.Name("Turret")
      .Field("damage", &Turret::damage)
      .Field("range", &Turret::range)
      .Field("label", &Turret::label)
      .Field("mode", &Turret::mode)
      .Field("tint", &Turret::tint)
      .Field("targets", &Turret::targets)
      .Field("target", &Turret::target)
      .Field("partner", &Turret::partner)
      .Field("ammo", &Turret::ammo)
      .Field("waypoints", &Turret::waypoints)
      .Field("sound", &Turret::sound)
      .State("created", &Turret::created);
}

class ArmouryEntry {
  TG_RECORD(ArmouryEntry)
  std::string name = "Entry";
  int cost = 10;
  Template prefab;
};
inline void ArmouryEntry::Describe(TypeBuilder<ArmouryEntry>& t) {
  t.Name("ArmouryEntry").Field("name", &ArmouryEntry::name).Field("cost", &ArmouryEntry::cost).Field("prefab", &ArmouryEntry::prefab);
}

class Armoury : public Resource {
  TG_RECORD(Armoury)
  std::vector<ArmouryEntry> entries;
};
inline void Armoury::Describe(TypeBuilder<Armoury>& t) { t.Name("Armoury").Field("entries", &Armoury::entries); }

class LoaderTest : public ::testing::Test {
 protected:
  LoaderTest() {
    engine.SetLogSink([this](LogLevel, const std::string& line) { log.push_back(line); });
    engine.types.Add<Turret>();
    engine.resources.RegisterLoader<Sound>([](Resources&, const std::string& name) -> std::shared_ptr<Sound> {
      if (name == "Broken") throw std::runtime_error("the decoder broke");
      return name == "Bang" ? std::make_shared<Sound>() : nullptr;
    });
    installed = InstallDataLoader(engine, kData);
  }

  DataLoader& Loader() { return engine.Service<DataLoader>(); }
  Scene& Load(const std::string& name) {
    EXPECT_TRUE(engine.LoadSceneNow(name)) << (log.empty() ? "" : log.back());
    return *engine.CurrentScene();
  }
  Turret& TurretAt(const std::string& path) {
    Entity* e = engine.CurrentScene()->Find(path);
    EXPECT_NE(e, nullptr) << path;
    Turret* t = e ? e->GetComponent<Turret>() : nullptr;
    EXPECT_NE(t, nullptr) << path;
    return *t;
  }
  // The one-line error of building a scene from `text` ("" when it builds).
  std::string ErrorOf(const std::string& text) {
    try {
      Loader().BuildScene("Errors", ParseJsonText(text, "errors.json"), "errors.json");
    } catch (const DataError& e) {
      return e.what();
    }
    return "";
  }

  static constexpr const char* kData = TG_SOURCE_DIR "/tests/fixtures/loader";
  Engine engine;
  std::vector<std::string> log;
  bool installed = false;
};

}  // namespace test
}  // namespace tg
