// The shipped canvas (data/templates/UICanvas.json) loads
// and gives UIManager every element and template the interface names.
#include <gtest/gtest.h>

#include <string>

#include "game/GameTypes.h"
#include "platform/audio/InstallAudio.h"
#include "platform/data/DataLoader.h"
#include "platform/render/InstallRender.h"
#include "platform/scene/Engine.h"
#include "platform/scene/JsonDump.h"
#include "platform/ui/InstallUi.h"
#include "ui/UIManager.h"

namespace tg {
namespace {

// Fields the scene data must set; the rest are found when started, run-time
// state, or optional (sprites and sounds).
const char* const kAuthored[] = {
    "ui_popup_text3D", "coins_text", "score_text", "enemies_text", "ui_popup_text", "timer_text", "supplies_text",
    "coinsFX", "hitFX", "upgradeFX", "ui_inv_item", "item_menu", "item_info", "ui_upgrade", "ui_health",
    "start_screen", "levelComplete_screen", "gameOver_screen", "endGame_screen", "help_screen", "loading_screen",
    "inventory_screen", "upgrades_screen", "header", "footer", "healthBar", "levelProgress", "overlay", "energyBar",
    "energyNeededBar"};

// Loads the UICanvas template from `dataDir` with rendering and audio headless, then checks
// UIManager's fields and the child paths. It returns void because FAIL and ASSERT_* leave the
// function with a plain return, which also means they end only this helper and not the calling
// test.
void ExpectCompleteCanvas(const std::string& dataDir) {
  Engine engine;
  engine.SetLogSink([](LogLevel, const std::string&) {});
  // The types and the render, UI and audio services are set up before the loader asks for the
  // template.
  RegisterGameTypes(engine.types);
  InstallRender(engine, {.headless = true, .width = engine.screenWidth, .height = engine.screenHeight});
  InstallUi(engine);
  InstallAudio(engine, AudioOutput::Headless);
  DataLoader loader(engine, dataDir);
  // A pointer, so that the template found inside the try block can be used after it. FAIL returns
  // on an exception, so past that point it is set.
  Entity* canvas = nullptr;
  try {
    canvas = &loader.Templates().Get("UICanvas");
  } catch (const std::exception& e) {
    FAIL() << e.what();
  }
  const UIManager* ui = canvas->GetComponent<UIManager>();
  ASSERT_NE(ui, nullptr);
  // Dumping the fields to JSON lets them be looked up by the names in kAuthored; one that was left
  // unset shows up as null.
  const Json fields = DumpFields(ui->Type(), ui);
  // EXPECT rather than ASSERT from here on, so a single run names all the missing fields and
  // children.
  for (const char* name : kAuthored) EXPECT_FALSE(fields[name].is_null()) << dataDir << ": " << name;
  for (const char* child : {"header/level_text", "mass meter", "coins_text/icon", "supplies_text/icon",
                            "energy/bars", "energy/text", "energy/icon", "item_menu/upgrade_btn",
                            "item_menu/sell_btn", "item_info/icon", "item_info/text", "start_screen/start_btn",
                            "levelComplete_screen/title", "levelComplete_screen/frame",
                            "levelComplete_screen/score_text", "levelComplete_screen/coins_text/icon",
                            "levelComplete_screen/next_btn", "gameOver_screen/retry_btn",
                            "gameOver_screen/restart_btn", "endGame_screen/reset_btn", "upgrades_screen/container",
                            "upgrades_screen/close_upgrades"})
    EXPECT_NE(canvas->Find(child), nullptr) << dataDir << ": " << child;
}

// TG_SOURCE_DIR is a string literal, joined with "/data" at compile time, so the test reads the
// source tree whatever the working directory is.
TEST(UiCanvasData, ShippedCanvasTemplateIsComplete) { ExpectCompleteCanvas(TG_SOURCE_DIR "/data"); }

}  // namespace
}  // namespace tg
