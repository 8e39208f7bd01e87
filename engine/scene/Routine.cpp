/*
 * Handles the end of a routine's coroutine frame: an escaping exception is logged and goes no
 * further, and the Routine that holds the handle destroys the frame.
 */
#include "engine/scene/Routine.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // A routine that throws ends there; the game goes on.
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    LOG_ERROR("routine", "routine ended by an exception: %s", e.what());
  } catch (...) {
    LOG_ERROR("routine", "routine ended by an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    // Emptying the source leaves one owner, so the frame isn't destroyed twice.
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

}  // namespace engine
