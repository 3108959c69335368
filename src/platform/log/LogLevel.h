// How serious a log line is. Its own header so that code which only passes
// levels along (the engine's log sink) need not see the Log class.
#pragma once

namespace tg {

enum class LogLevel { Info, Warning, Error };

}  // namespace tg
