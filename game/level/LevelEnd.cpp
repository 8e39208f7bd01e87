/*
 * Remembers why a level was lost and turns that reason into the player's message. The reason is
 * class-wide, so it stays set until something writes None back.
 */
#include "game/level/LevelEnd.h"

#include "engine/data/Registry.h"

template <>
struct engine::EnumNames<harbour::LevelEnd::Reason> {
  using Reason = harbour::LevelEnd::Reason;
  static constexpr std::pair<Reason, std::string_view> kNames[] = {{Reason::None, "none"},
                                                                   {Reason::TimeOut, "timeOut"},
                                                                   {Reason::Hit, "hit"},
                                                                   {Reason::StarsMissing, "starsMissing"}};
};

namespace harbour {

LevelEnd::Reason LevelEnd::reason = LevelEnd::Reason::None;

// The first cause wins: after TimeOut, a later Hit changes nothing.
void LevelEnd::Note(Reason why) {
  if (reason == Reason::None) reason = why;
}

const std::string& LevelEnd::Text(Reason why) {
  // The strings are static because the function returns references, which must stay valid after
  // the call. None gives the empty one.
  static const std::string kNone;
  static const std::string kTimeOut = "Sorry! Time-Out";
  static const std::string kHit = "Do not hit ships and other objects!";
  static const std::string kStars = "You did not collect all the stars!";
  switch (why) {
    case Reason::TimeOut:
      return kTimeOut;
    case Reason::Hit:
      return kHit;
    case Reason::StarsMissing:
      return kStars;
    case Reason::None:
      break;
  }
  return kNone;
}

ENGINE_STATICS(LevelEnd) { r.Static("reason", &LevelEnd::reason); }

}  // namespace harbour
