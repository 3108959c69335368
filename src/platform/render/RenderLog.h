// One-line diagnostics of the render module (bad assets, missing properties,
// no display). Lines go to the sink the engine installs (its log); until one
// is installed they go to stderr. Tests install a sink to read them.
#pragma once

#include <functional>
#include <string>

namespace tg {

using RenderLogSink = std::function<void(const std::string& line)>;

void SetRenderLogSink(RenderLogSink sink);
void RenderLog(const std::string& line);

}  // namespace tg
