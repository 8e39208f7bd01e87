/*
 * Turns a JSON script into a time-ordered list of input events and feeds them to the world frame
 * by frame. Parse checks each event and throws on the first bad one, so Deliver works on values
 * already in range. Deliver moves a cursor through the list, finds named elements on screen at
 * that moment, and queues pointer, key, text and message input. A release that would fall in the
 * same frame as its tap or key press is put back into the list for the next call, so Deliver is to
 * be called once a frame with a time that does not go back.
 */
#include "engine/app/InputScript.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/data/JsonText.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
using json = nlohmann::json;

// A point [x, y], or an element's name (then "offset" [dx, dy] is the position).
void ReadTarget(const json& e, const char* key, ScriptEvent& ev, const std::string& where);

// Fingers are numbered from 0; no device has more than a handful.
constexpr int kMaxFinger = 31;
// Seconds beyond this are a mistake in the script, not a plan.
constexpr double kMaxSeconds = 1e9;
// Far outside any screen, but small enough that sums and differences stay exact floats.
constexpr double kMaxPixels = 1e6;

// The type test comes first because get<double>() throws the JSON library's own error on a string
// or an array, without the event's place in the file.
bool InRange(const json& j, double low, double high) {
  return j.is_number() && j.get<double>() >= low && j.get<double>() <= high;
}

Vec2 ReadPoint(const json& j, const std::string& where) {
  if (!j.is_array() || j.size() != 2 || !InRange(j[0], -kMaxPixels, kMaxPixels) ||
      !InRange(j[1], -kMaxPixels, kMaxPixels))
    throw std::runtime_error(where + ": expected a point [x, y] in pixels");
  return {float(j[0].get<double>()), float(j[1].get<double>())};
}
// Position is set on both paths: the point itself, or the offset from the named element, zero when
// none is given. Deliver relies on this when it dereferences the position of a press or move.
void ReadTarget(const json& e, const char* key, ScriptEvent& ev, const std::string& where) {
  const json& j = e[key];
  if (j.is_string()) {
    ev.element = j.get<std::string>();
    ev.position = e.contains("offset") ? ReadPoint(e["offset"], where + ": \"offset\"") : Vec2(0);
  } else {
    ev.position = ReadPoint(j, where);
  }
}
}  // namespace

InputScript InputScript::Load(const std::string& file) {
  std::string text, why;
  if (!ReadRegularFile(file, text, why)) throw std::runtime_error(file + ": cannot be read (" + why + ")");
  return Parse(text, file);
}

InputScript InputScript::Parse(const std::string& text, const std::string& file) {
  json doc = ParseJsonText(text, file);
  if (!doc.is_object() || !doc.contains("events") || !doc["events"].is_array())
    throw std::runtime_error(file + ": expected {\"events\": [...]}");
  InputScript script;
  const json& list = doc["events"];
  for (size_t i = 0; i < list.size(); ++i) {
    const json& e = list[i];
    std::string where = file + ": event " + std::to_string(i);
    if (!e.is_object() || !e.contains("t") || !InRange(e["t"], 0, kMaxSeconds))
      throw std::runtime_error(where + ": needs \"t\", seconds from the start (0 to 1e9)");
    ScriptEvent ev{};
    ev.t = e["t"].get<double>();
    if (e.contains("finger")) {
      std::optional<long long> n = WholeNumber(e["finger"]);
      if (!n || *n < 0 || *n > kMaxFinger)
        throw std::runtime_error(where + ": \"finger\" must be a whole number from 0 to " + std::to_string(kMaxFinger));
      ev.finger = int(*n);
    }
    // The first key found in this chain decides the kind, so an event with both "press" and "key"
    // is a press and its "key" is ignored.
    if (e.contains("press")) {
      ev.kind = ScriptEvent::Kind::Press;
      ReadTarget(e, "press", ev, where);
    } else if (e.contains("move")) {
      ev.kind = ScriptEvent::Kind::Move;
      ReadTarget(e, "move", ev, where);
    } else if (e.contains("release")) {
      ev.kind = ScriptEvent::Kind::Release;
      // With null, true or false the position stays empty, and Deliver releases the finger where
      // it was last put.
      if (!e["release"].is_null() && !e["release"].is_boolean()) ReadTarget(e, "release", ev, where);
    } else if (e.contains("tap")) {
      if (!e["tap"].is_string()) throw std::runtime_error(where + ": \"tap\" names an object");
      ev.kind = ScriptEvent::Kind::Tap;
      ev.name = e["tap"].get<std::string>();
    } else if (e.contains("key")) {
      if (!e["key"].is_string()) throw std::runtime_error(where + ": \"key\" names a key");
      ev.kind = ScriptEvent::Kind::KeyDown;
      ev.name = e["key"].get<std::string>();
      double hold = 0;
      if (e.contains("hold")) {
        if (!InRange(e["hold"], 0, kMaxSeconds)) throw std::runtime_error(where + ": \"hold\" is seconds (0 to 1e9)");
        hold = e["hold"].get<double>();
      }
      // A key makes two events, so both are added here and the shared push_back below is skipped.
      // A key at t = 3 with hold 10 goes down at 3 and up at 13.
      script.events_.push_back(ev);
      // Released after the hold, or in the next frame for a plain press.
      ScriptEvent up = ev;
      up.kind = ScriptEvent::Kind::KeyUp;
      up.t = ev.t + hold;
      script.events_.push_back(up);
      continue;
    } else if (e.contains("send")) {
      if (!e["send"].is_string() || !e.contains("op") || !e["op"].is_string())
        throw std::runtime_error(where + ": \"send\" needs an object name and an \"op\"");
      ev.kind = ScriptEvent::Kind::Send;
      ev.name = e["send"].get<std::string>();
      ev.op = e["op"].get<std::string>();
      if (e.contains("type")) {
        if (!e["type"].is_string()) throw std::runtime_error(where + ": \"type\" names a component");
        ev.type = e["type"].get<std::string>();
      }
      // A string is kept as it is and other values become their JSON text, so 5 is passed as "5"
      // and true as "true".
      if (e.contains("arg")) ev.arg = e["arg"].is_string() ? e["arg"].get<std::string>() : e["arg"].dump();
    } else if (e.contains("text") || e.contains("erase") || e.contains("done")) {
      ev.kind = ScriptEvent::Kind::Text;
      if (e.contains("text")) {
        if (!e["text"].is_string()) throw std::runtime_error(where + ": \"text\" is the text typed");
        ev.text = e["text"].get<std::string>();
      }
      if (e.contains("erase")) {
        if (!e["erase"].is_number_integer() || e["erase"].get<int>() < 0)
          throw std::runtime_error(where + ": \"erase\" is a number of characters");
        ev.erase = e["erase"].get<int>();
      }
      if (e.contains("done")) {
        if (!e["done"].is_boolean()) throw std::runtime_error(where + ": \"done\" is true or false");
        ev.done = e["done"].get<bool>();
      }
    } else {
      throw std::runtime_error(where + ": expected one of press, move, release, tap, key, send, text");
    }
    script.events_.push_back(ev);
  }
  // Stability matters for equal times: a key without a hold has its down and up at the same t, and
  // the down must stay first.
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.t < b.t; });
  return script;
}

void InputScript::Deliver(World& world, double now) {
  // Gives a reference to the finger's last position, adding (0, 0) for a finger not seen before. A
  // later call may grow the vector and move its entries, so the reference is used at once and not
  // kept.
  auto last = [&](int finger) -> Vec2& {
    for (auto& [f, p] : lastPosition_)
      if (f == finger) return p;
    lastPosition_.emplace_back(finger, Vec2(0));
    return lastPosition_.back().second;
  };
  // A key or tap released in the frame it was pressed would never be seen as held: such a
  // release waits for the next frame.
  std::vector<ScriptEvent> deferred;
  std::vector<std::string> downThisFrame;
  // The small tolerance lets an event through when summed frame times land a hair short of its t.
  while (next_ < events_.size() && events_[next_].t <= now + 1e-9) {
    ScriptEvent& e = events_[next_++];
    if (!e.element.empty()) {
      GameObject* target = world.Find(e.element);
      std::optional<Vec2> at = target && world.locateOnScreen ? world.locateOnScreen(*target) : std::nullopt;
      if (!at) {
        LOG_WARN("input", "no on-screen element named \"%s\"", e.element.c_str());
        // The cursor has already moved on, so the event is dropped and not tried again.
        continue;
      }
      // An element centred at (640, 360) with offset (0, -90) gives (640, 270). The name is then
      // cleared because the stored position is now absolute.
      e.position = *at + *e.position;
      e.element.clear();
    }
    switch (e.kind) {
      case ScriptEvent::Kind::Press:
      case ScriptEvent::Kind::Move:
        last(e.finger) = *e.position;
        world.input.QueuePointer(
            {e.kind == ScriptEvent::Kind::Press ? PointerEvent::Kind::Press : PointerEvent::Kind::Move, e.finger,
             *e.position});
        break;
      case ScriptEvent::Kind::Release:
        if (e.position) last(e.finger) = *e.position;
        world.input.QueuePointer({PointerEvent::Kind::Release, e.finger, last(e.finger)});
        break;
      case ScriptEvent::Kind::Tap: {
        GameObject* target = world.Find(e.name);
        std::optional<Vec2> at = target && world.locateOnScreen ? world.locateOnScreen(*target) : std::nullopt;
        if (!at) {
          LOG_WARN("input", "tap: no on-screen element named \"%s\"", e.name.c_str());
          break;
        }
        world.input.QueuePointer({PointerEvent::Kind::Press, e.finger, *at});
        // The finger goes down now and the copy lifts it at the same point in the next frame, even
        // if the element has moved by then.
        ScriptEvent up = e;
        up.kind = ScriptEvent::Kind::Release;
        up.position = *at;
        deferred.push_back(up);
        break;
      }
      case ScriptEvent::Kind::KeyDown:
        world.input.QueueKey(e.name, true);
        downThisFrame.push_back(Input::Normalize(e.name));
        break;
      case ScriptEvent::Kind::KeyUp:
        // Names are normalized on both sides so that two spellings of one key match. With a hold
        // of 0.01 s, down and up can both be due within one 1/60 s frame, and the up then waits.
        if (std::find(downThisFrame.begin(), downThisFrame.end(), Input::Normalize(e.name)) != downThisFrame.end())
          deferred.push_back(e);
        else
          world.input.QueueKey(e.name, false);
        break;
      case ScriptEvent::Kind::Text:
        // The order is fixed: erasing, then typing, then finishing the edit.
        for (int i = 0; i < e.erase; ++i) world.input.QueueText({TextEvent::Kind::Erase, {}});
        if (!e.text.empty()) world.input.QueueText({TextEvent::Kind::Insert, e.text});
        if (e.done) world.input.QueueText({TextEvent::Kind::Done, {}});
        break;
      case ScriptEvent::Kind::Send: {
        // The action takes its own copy, because inserting the deferred releases below can move
        // the elements of events_ and leave e dangling.
        ScriptEvent send = e;
        world.QueueInputAction([send](World& w) {
          // The target is looked up when the action runs, not when it is queued. A component type,
          // if given, takes precedence over the name.
          GameObject* target = send.type.empty() ? w.Find(send.name) : w.FindWithComponent(send.type);
          if (!target) {
            LOG_WARN("input", "send: no active object \"%s\"", (send.type.empty() ? send.name : send.type).c_str());
            return;
          }
          OpArg arg;
          if (!send.arg.empty()) arg = send.arg;
          if (target->SendMessage(send.op, arg) == 0)
            LOG_WARN("input", "send: \"%s\" has no operation \"%s\"", target->name.c_str(), send.op.c_str());
        });
        break;
      }
    }
  }
  // Deferred releases go back into the list, due at once in the next frame.
  for (auto& d : deferred) {
    // Events still ahead of the cursor are later than now, so inserting here keeps the list
    // sorted. It waits until the loop is over, since the loop would otherwise deliver these
    // releases in this same call.
    d.t = now;
    events_.insert(events_.begin() + long(next_), d);
  }
}

}  // namespace engine
