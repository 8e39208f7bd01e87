// What a page reads from the running game: element centres, the screen, watched values.
#include "engine/app/Probe.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/prefs/PrefStore.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using nlohmann::json;

TEST(Probe, LocatesElementsAndReadsWatchPaths) {
  World w;
  w.screen = {1280, 720};
  w.AddSystem<UiSystem>();
  GameObject& canvas = w.CreateObject("Canvas");
  canvas.AddComponent<Canvas>()->referenceResolution = {1280, 720};
  GameObject& play = w.CreateObject("Play", &canvas);
  auto* rt = play.AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
  rt->sizeDelta = {200, 100};
  rt->anchoredPosition = {100, -50};
  play.AddComponent<Image>();
  w.Frame(1.0 / 60);

  EXPECT_EQ(json::parse(Probe(w, "locate:Play")), (json{{"x", 200.0}, {"y", 100.0}}));
  EXPECT_EQ(json::parse(Probe(w, "rect:Play")), (json{{"x", 100.0}, {"y", 50.0}, {"width", 200.0}, {"height", 100.0}}));
  EXPECT_EQ(Probe(w, "locate:Nowhere"), "null");
  EXPECT_EQ(Probe(w, "rect:Nowhere"), "null");
  EXPECT_EQ(Probe(w, "screen"), "[1280,720]");
  EXPECT_EQ(json::parse(Probe(w, "time"))["frame"], 1);
  EXPECT_EQ(json::parse(Probe(w, "obj:Play.active")), json(true));
  EXPECT_TRUE(json::parse(Probe(w, "nonsense")).contains("error"));

  PrefStore::OpenInMemory();
  PrefStore::SetInt("Transport", 1);
  PrefStore::SetString("name", "Skipper");
  EXPECT_EQ(json::parse(Probe(w, "prefs")), (json{{"Transport", 1}, {"name", "Skipper"}}));
  PrefStore::Close();
}
