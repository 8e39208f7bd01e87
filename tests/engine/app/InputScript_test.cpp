// Input scripts come from outside: every bad event is refused with the file and the event
// named, and no number gets through wrapped or infinite.
#include "engine/app/InputScript.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Runs the events through the parser and returns the exception's text, so an empty string means
// that they were accepted.
std::string Problem(const std::string& events) {
  try {
    // The events are pasted in as raw text, so callers pass a comma-separated list without the
    // outer brackets. The wrapper counts in reported positions: it takes 12 characters, so the
    // number in {"t": 1e400 starts at column 19.
    engine::InputScript::Parse(R"({"events": [)" + events + "]}", "drive.json");
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

TEST(InputScript, BadEventsNameTheFileAndTheEvent) {
  // The numbers fail at different depths. 1e400 is beyond a double, so the JSON reader refuses it;
  // 1e300 fits a double and is refused as an event time; 1e39 fits a double but not a float;
  // 4294967296 is 2^32, which would wrap to finger 0 in 32 bits.
  struct Case {
    const char* events;
    const char* message;
  } cases[] = {
      {R"({"t": 0, "press": [10, 20], "finger": 3}, {"t": 1, "key": "W", "hold": 2})", ""},
      {R"({"t": 0, "press": [10, 20]}, {"t": 1, "press": [1, 2], "finger": 4294967296})",
       "drive.json: event 1: \"finger\" must be a whole number from 0 to 31"},
      {R"({"t": 0, "press": [1, 2], "finger": -1})", "event 0: \"finger\" must be a whole number"},
      {R"({"t": 0, "press": [1, 2], "finger": 1.5})", "event 0: \"finger\" must be a whole number"},
      {R"({"t": 1e400, "press": [1, 2]})", "drive.json: malformed JSON at line 1, column 19: number overflow"},
      {R"({"t": 1e300, "press": [1, 2]})", "drive.json: event 0: needs \"t\""},
      {R"({"t": -1, "press": [1, 2]})", "drive.json: event 0: needs \"t\""},
      {R"({"t": 0, "press": [1e39, 2]})", "drive.json: event 0: expected a point"},
      {R"({"t": 0, "press": "Lever", "offset": [0, 1e30]})", "drive.json: event 0: \"offset\": expected a point"},
      {R"({"t": 0, "key": "W", "hold": 1e308})", "drive.json: event 0: \"hold\" is seconds"},
      {R"({"t": 0, "send": "GameManager", "op": "LevelWin", "type": 5})", "drive.json: event 0: \"type\" names"},
  };
  for (const Case& c : cases) {
    std::string message = Problem(c.events);
    // An empty expected message marks a case that must parse; the rest need their text somewhere
    // in the error.
    if (!*c.message)
      EXPECT_EQ(message, "") << c.events;
    else
      EXPECT_NE(message.find(c.message), std::string::npos) << c.events << "\n got: " << message;
  }
}

TEST(InputScript, DeepNestingIsRefused) {
  // The 200000 brackets are never closed, so the depth limit has to trip before the reader reaches
  // the end of the text.
  std::string message = Problem(R"({"t": 0, "send": "A", "op": "B", "arg": )" + std::string(200000, '[') + "]}");
  EXPECT_NE(message.find("drive.json: malformed JSON: lists and objects nest deeper than"), std::string::npos)
      << message.substr(0, 200);
}

}  // namespace
