#include "platform/web/InstallWeb.h"

#include <emscripten.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/PointResolver.h"
#include "platform/scene/Engine.h"
#include "platform/web/FrameStats.h"
#include "platform/web/PagePause.h"
#include "platform/web/WebSaves.h"

namespace tg {

namespace {

std::function<Json()>& StateDumpSource() {
  static std::function<Json()> source;
  return source;
}

const PointResolver*& Points() {
  static const PointResolver* points = nullptr;
  return points;
}

// The text handed to the page stays valid until the next call.
const char* Handed(std::string text) {
  static std::string kept;
  kept = std::move(text);
  return kept.c_str();
}

}  // namespace

void InstallWebPlatform(Engine& engine, WebPlatformSetup setup) {
  StateDumpSource() = std::move(setup.stateDump);
  Points() = &setup.points;
  auto saves = std::make_shared<WebSaves>(setup.store, setup.log);
  engine.SetService(saves);
  engine.afterFrame.push_back([saves] { saves->AfterFrame(); });
  engine.SetService(std::make_shared<PagePause>(engine));
}

}  // namespace tg

extern "C" EMSCRIPTEN_KEEPALIVE const char* tgStateDump() {
  const auto& source = tg::StateDumpSource();
  const tg::Json dump = source ? source() : tg::Json::object();
  return tg::Handed(dump.dump(-1, ' ', false, tg::Json::error_handler_t::replace));
}

// Where the UI element ("ui") or world entity ("world") of that name shows,
// as fractions of the canvas (origin top-left); null when it does not.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tgLocate(const char* kind, const char* name) {
  const tg::PointResolver* points = tg::Points();
  std::optional<tg::Vec2> at;
  if (points) at = std::string_view(kind) == "ui" ? points->UiElementCenter(name) : points->WorldEntityScreenPoint(name);
  const tg::Vec2 size = points ? points->ScreenSize() : tg::Vec2(0);
  if (!at || size.x <= 0 || size.y <= 0) return tg::Handed("null");
  return tg::Handed(tg::Json{{"x", at->x / size.x}, {"y", at->y / size.y}}.dump());
}

// Measures from here on (tools/web-measure.mjs).
extern "C" EMSCRIPTEN_KEEPALIVE void tgFrameStatsReset() { tg::FrameStats::Shared().Reset(); }

extern "C" EMSCRIPTEN_KEEPALIVE const char* tgFrameStats() { return tg::Handed(tg::FrameStats::Shared().Summary().dump()); }
