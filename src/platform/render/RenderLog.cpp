/*
 * Passes each diagnostic line to the installed sink, or to stderr while the sink is empty.
 */
#include "platform/render/RenderLog.h"

#include <cstdio>

namespace tg {

namespace {
RenderLogSink& Sink() {
  // Created on first use, so it works during static initialization too.
  static RenderLogSink sink;
  return sink;
}
}  // namespace

void SetRenderLogSink(RenderLogSink sink) { Sink() = std::move(sink); }

void RenderLog(const std::string& line) {
  if (Sink()) {
    Sink()(line);
  } else {
    std::fprintf(stderr, "render: %s\n", line.c_str());
  }
}

}  // namespace tg
