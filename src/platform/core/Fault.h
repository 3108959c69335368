// A broken precondition of the authored data (a missing child, template,
// component or manager). Thrown where the data is used and caught by the
// engine at the boundary of the running operation (a lifecycle hook, a
// message, a delayed call, a routine step, a tween callback), which logs one
// line naming component, entity and operation; the game goes on with the
// next frame. It is never used for ordinary control flow.
//
// RunGuarded is that boundary: every place that runs game code catches with
// it, and hands the reason to Scene::ReportFault, which writes the line:
//   Weapon on "Player/weapons/Cannon" during frame tick: reference not set
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace tg {

class Fault : public std::runtime_error {
 public:
  explicit Fault(const std::string& what) : std::runtime_error(what) {}
};

// Runs `fn`; an exception ends it and its text goes to `report`. True when
// `fn` ran to its end.
template <class F, class Report>
bool RunGuarded(F&& fn, Report&& report) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    report(e.what());
    return false;
  }
}

}  // namespace tg
