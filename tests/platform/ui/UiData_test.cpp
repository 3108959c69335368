/*
 * Loads a small HUD from JSON text through the DataLoader and checks the built components, their
 * placement and what a press hits. The same text also serves a dump of the fields back to JSON
 * and, with one value altered, the error for bad data. Each test calls Load first and works on the
 * scene it returns.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/data/DataLoader.h"
#include "platform/scene/JsonDump.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/Selectable.h"

namespace tg::test {
namespace {

// A HUD as the scene data writes it: a filled bar in the top-left corner and
// a button with a stretched label, on a canvas at half opacity.
const char* kHud = R"({"entities": [
  {"name": "Canvas",
   "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}, {"type": "OpacityGroup", "alpha": 0.5}],
   "children": [
     {"name": "energyBar", "components": [
       {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
        "anchoredPosition": [20, -30], "sizeDelta": [300, 40]},
       {"type": "Image", "color": "#FF0000", "imageType": "Filled", "fillAmount": 0.25,
        "pixelsPerUnitMultiplier": 2}]},
     {"name": "start_btn", "components": [
       {"type": "RectTransform", "sizeDelta": [400, 120]}, {"type": "Image"}, {"type": "Selectable"}],
      "children": [
        {"name": "text", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Label", "text": "<b>START</b>", "fontSize": 48, "alignment": "Left", "raycastTarget": false}]}]}]}]})";

class UiDataTest : public ::testing::Test {
 protected:
  // Parses the text, builds a scene from it and hands ownership to the engine. Use the returned
  // reference: ui.scene still points to the scene made by the UiTestScene constructor.
  Scene& Load(const std::string& text) {
    auto scene = loader.BuildScene("hud", Json::parse(text), "hud.json");
    return ui.engine.SetScene(std::move(scene));
  }

  // Must stay above loader, which is constructed with this object's engine.
  UiTestScene ui;
  DataLoader loader{ui.engine, "data"};
};

TEST_F(UiDataTest, ElementsLoadWithTheirFieldsAndPlaceTheirEntities) {
  Scene& scene = Load(kHud);
  Entity& bar = *scene.Find("Canvas/energyBar");
  // The canvas is 1080 x 1920 about its centre, so its top-left corner is (-540, 960) and the
  // anchored (20, -30) is added to it.
  EXPECT_EQ(Vec2(bar.LocalPosition()), Vec2(-540 + 20, 960 - 30));
  const Image& image = *bar.GetComponent<Image>();
  EXPECT_EQ(image.imageType, ImageType::Filled);
  EXPECT_FLOAT_EQ(image.FillAmount(), 0.25f);
  EXPECT_EQ(image.color, Color(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(image.pixelsPerUnitMultiplier, 2);

  const Label& label = *scene.Find("Canvas/start_btn/text")->GetComponent<Label>();
  EXPECT_EQ(label.text, "<b>START</b>");
  EXPECT_EQ(label.alignment, TextAnchor::Left);
  // The label is stretched over the button with a zero sizeDelta, so it takes the button's full
  // 400 x 120.
  EXPECT_EQ(label.Rect().Size(), Vec2(400, 120));
  EXPECT_FLOAT_EQ(scene.Find("Canvas")->GetComponent<OpacityGroup>()->alpha, 0.5f);

  // The label does not catch presses, so the button itself is hit.
  auto hits = scene.Find("Canvas")->GetComponent<GraphicRaycaster>()->RaycastAll({540, 960});
  // The point is the screen centre, where label and button overlap. With raycastTarget left on,
  // the label would be a hit too.
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0]->Name(), "start_btn");
}

TEST_F(UiDataTest, TheStateDumpShowsTheRect) {
  Scene& scene = Load(kHud);
  const RectTransform& r = *scene.Find("Canvas/energyBar")->GetComponent<RectTransform>();
  // The dump has to give the values as authored, relative to the anchors, and not the entity's
  // resulting local position.
  Json dump = DumpFields(r.Type(), &r);
  EXPECT_EQ(dump["anchoredPosition"], Json::array({20, -30}));
  EXPECT_EQ(dump["sizeDelta"], Json::array({300, 40}));
}

TEST_F(UiDataTest, BadValuesNameTheField) {
  std::string bad = kHud;
  // The text remains valid JSON, so the error has to come from reading the enum value and not from
  // the parser. The count of 8 covers the word and its two quotes.
  bad.replace(bad.find("\"Filled\""), 8, "\"Sliced\"");
  try {
    Load(bad);
    FAIL() << "loaded";
  } catch (const DataError& e) {
    std::string what = e.what();
    // The message must name both the field and the path of the entity, so that an author can find
    // the entry in a large file.
    EXPECT_NE(what.find("imageType"), std::string::npos) << what;
    EXPECT_NE(what.find("Canvas/energyBar"), std::string::npos) << what;
  }
}

}  // namespace
}  // namespace tg::test
