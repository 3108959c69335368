// A broken precondition of the authored data (a missing child, template,
// component or manager). Thrown where the data is used and caught by the
// engine at the boundary of the running operation (a lifecycle hook, a
// message, a delayed call, a routine step, a tween callback), which logs one
// line naming component, entity and operation; the game goes on with the
// next frame. It is never used for ordinary control flow.
#pragma once

#include <stdexcept>
#include <string>

namespace tg {

class Fault : public std::runtime_error {
 public:
  explicit Fault(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace tg
