#pragma once
// Answers a question about the running world as JSON text, for a page or a tool that drives
// the game from outside (the browser build hands it to the page as Module.probe):
//
//   locate:NAME    {"x": .., "y": ..} the centre of the on-screen element NAME in drawable
//                  pixels, or null when there is no such element on screen
//   top:NAME       the same, but only when a touch there would reach NAME (nothing over it)
//   rect:NAME      {"x", "y", "width", "height"} its box (top left corner), or null
//   screen         [width, height] of the drawable area
//   time           {"frame", "time", "unscaled"}: frame count, game and real seconds
//   prefs          every stored value, {"key": value, ...}
//   anything else  a trace watch path (see Trace.h): "scene", "obj:Ship.position", "pref:KEY"
//
// A path the trace would refuse gives {"error": "..."}. Reading never changes the world.
#include <string>
#include <string_view>

namespace engine {

class World;

std::string Probe(World& world, std::string_view request);

}  // namespace engine
