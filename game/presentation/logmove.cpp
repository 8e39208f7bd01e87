/*
 * Sends the log alternately to its two heights from a repeating timer.
 */
#include "game/presentation/logmove.h"

#include "engine/data/Registry.h"
#include "engine/tween/Tween.h"

namespace harbour {

void logmove::Start() { InvokeRepeating(&logmove::Bob, 0.5f, 0.5f); }

void logmove::Bob() {
  if (!log) return;
  // A new tween comes every 0.5 s, long before the 3 s are over; replace keeps the old one from
  // pulling against it.
  engine::Tween::MoveToY(*log, up_ ? upY : downY, {.time = 3, .ease = "spring", .replace = true});
  up_ = !up_;
}

ENGINE_COMPONENT(logmove) {
  r.Field("log", &logmove::log);
  r.Field("upY", &logmove::upY);
  r.Field("downY", &logmove::downY);
  r.Op("Bob", &logmove::Bob);
}

}  // namespace harbour
