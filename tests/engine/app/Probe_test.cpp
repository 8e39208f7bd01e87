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
  // Anchors and pivot sit at the top left and the layout's y points up, so -50 means 50 pixels
  // below the top edge. The button spans x 100 to 300 and y 50 to 150 in the probe's downward y,
  // which puts its centre at 200, 100.
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
  rt->sizeDelta = {200, 100};
  rt->anchoredPosition = {100, -50};
  play.AddComponent<Image>();
  w.Frame(1.0 / 60);

  EXPECT_EQ(json::parse(Probe(w, "locate:Play")), (json{{"x", 200.0}, {"y", 100.0}}));
  EXPECT_EQ(json::parse(Probe(w, "rect:Play")), (json{{"x", 100.0}, {"y", 50.0}, {"width", 200.0}, {"height", 100.0}}));
  EXPECT_EQ(Probe(w, "locate:Nowhere"), "null");
  // With nothing over the button, both queries give the same text.
  EXPECT_EQ(Probe(w, "top:Play"), Probe(w, "locate:Play"));
  EXPECT_EQ(Probe(w, "rect:Nowhere"), "null");
  EXPECT_EQ(Probe(w, "screen"), "[1280,720]");

  // A panel drawn over the button: still located, but no longer reachable.
  GameObject& cover = w.CreateObject("Cover", &canvas);
  // Same size as the screen and created after the button under the same canvas, so it covers the
  // button completely.
  auto* coverRect = cover.AddComponent<RectTransform>();
  coverRect->anchorMin = coverRect->anchorMax = coverRect->pivot = {0, 1};
  coverRect->sizeDelta = {1280, 720};
  cover.AddComponent<Image>();
  w.Frame(1.0 / 60);
  EXPECT_NE(Probe(w, "locate:Play"), "null");
  EXPECT_EQ(Probe(w, "top:Play"), "null");
  EXPECT_NE(Probe(w, "top:Cover"), "null");
  EXPECT_EQ(json::parse(Probe(w, "time"))["frame"], 2);  // two frames so far
  EXPECT_EQ(json::parse(Probe(w, "obj:Play.active")), json(true));
  // An unknown query is answered with a JSON object holding an error, so the caller still gets
  // something it can parse.
  EXPECT_TRUE(json::parse(Probe(w, "nonsense")).contains("error"));

  // The store is shared by the whole process, so it is opened in memory here and closed again at
  // the end.
  PrefStore::OpenInMemory();
  PrefStore::SetInt("Transport", 1);
  PrefStore::SetString("name", "Skipper");
  EXPECT_EQ(json::parse(Probe(w, "prefs")), (json{{"Transport", 1}, {"name", "Skipper"}}));
  PrefStore::Close();
}
