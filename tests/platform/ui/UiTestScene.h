// A headless engine with the UI installed, one scene and helpers that build
// canvases and elements in code, for the UI tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/InstallUi.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace tg::test {

// The defaults describe a 100 x 100 element centred in its parent, so a test names just the fields
// it cares about. Size is added to the anchor span and is the full size only when both anchors
// coincide.
struct RectDef {
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 position{0};
  Vec2 size{100, 100};
};

struct UiTestScene {
  explicit UiTestScene(int width = 1080, int height = 1920) {
    engine.screenWidth = width;
    engine.screenHeight = height;
    // The sink keeps a pointer to this object, so a UiTestScene must stay where it was
    // constructed.
    engine.SetLogSink([this](LogLevel, const std::string& line) { log.push_back(line); });
    InstallUi(engine);
    scene = &engine.SetScene(std::make_unique<Scene>(engine, "ui test"));
  }

  // The raycaster is added as well, so that hit tests work on the canvas without further setup.
  Canvas& MakeCanvas(const std::string& name = "Canvas") {
    Entity& e = scene->CreateEntity(name);
    Canvas& c = e.AddComponent<Canvas>();
    e.AddComponent<GraphicRaycaster>();
    return c;
  }

  // The anchored position is set last, when anchors, pivot and size are final, so AnchoredPosition
  // returns exactly d.position.
  RectTransform& MakeRect(const std::string& name, Entity& parent, const RectDef& d = {}) {
    Entity& e = scene->CreateEntity(name, &parent);
    RectTransform& r = e.AddComponent<RectTransform>();
    r.SetAnchors(d.anchorMin, d.anchorMax);
    r.SetPivot(d.pivot);
    r.SetSizeDelta(d.size);
    r.SetAnchoredPosition(d.position);
    return r;
  }

  Image& MakeImage(const std::string& name, Entity& parent, const RectDef& d = {}) {
    return MakeRect(name, parent, d).GetEntity().AddComponent<Image>();
  }

  Engine engine;
  std::vector<std::string> log;
  Scene* scene = nullptr;
};

}  // namespace tg::test
