/*
 * Shows a random ship fact on a page that other code reaches through Instance. The object
 * registers itself when created and hides itself in Start; ShowFactPage fills it and switches it
 * on, and HideFactPage leaves for the menu by changing scene.
 */
#include "game/scenes/FactPage.h"

#include "engine/core/Random.h"
#include "engine/data/Registry.h"
#include "engine/scene/World.h"
#include "engine/ui/Picture.h"
#include "game/scenes/ClickSound.h"
#include "game/scenes/SceneNames.h"
#include "game/state/StaticVariables.h"

namespace harbour {

// Null while no page exists, so callers must test it.
FactPage* FactPage::Instance = nullptr;

std::vector<std::string> FactPage::DefaultFacts() {
  // The order matters, since a fact and its picture share an index.
  return {
      "The first known boat \n dates back around 8,000 years ago.",
      "Megayachts can reach\nlengths of 150 meters long.",
      "There are over 50,000 merchant ships \n trading internationally!",
      "A container ship travels the equivalent of \nthree-quarters of the way \n to the moon and back in one year.",
      "In terms of environmental impact, shipping produces \n the least CO2 emissions per mile \n of cargo "
      "transported.",
      "6.90% of the world's trade is carried by sea.",
      "The world's largest container ship, \n MSC Oscar is 400m long.",
      "There is a cruise ship named 'The World'  \nwhere residents permanently live  \n as it travels around the "
      "globe.",
      "The largest ships can cost  \nabout 200 million dollars to build.",
      "Two-thirds of ship crews in the world have \n no means of communication while on the open sea.",
  };
}

void FactPage::Validate() const {
  const std::filesystem::path& root = world().assetsRoot();
  // Without an assets folder there is nothing to check the names against.
  if (root.empty()) return;
  for (size_t i = 0; i < FactImages.size(); ++i)
    if (std::string problem = engine::Pictures::Problem(root, FactImages[i]); !problem.empty())
      throw engine::FieldCheck("FactImages", "item " + std::to_string(i) + ": " + problem);
}

// Registering here rather than when shown lets the page be found while it is inactive.
void FactPage::OnCreated() { Instance = this; }

void FactPage::Start() { gameObject().SetActive(false); }

void FactPage::OnDestroyed() {
  // If a newer page has already registered itself, its pointer must survive the end of this one.
  if (Instance == this) Instance = nullptr;
}

void FactPage::ShowFactPage() {
  int n = engine::Random::Range(0, 10);
  shownIndex = n;
  gameObject().SetActive(true);
  // Each list is checked by itself because the data may supply fewer than ten entries: with four
  // pictures and n = 7, the picture stays as it was while the text can still change.
  if (FactImg && n < int(FactImages.size())) FactImg->sprite = FactImages[size_t(n)];
  if (FactText && n < int(FactMsg.size())) FactText->text = FactMsg[size_t(n)];
}

void FactPage::HideFactPage() {
  PlayClickSound(world());
  // The destination is stored before the loading scene is requested, since that scene goes on to
  // whatever is named here.
  StaticVariables::sv_LoadScene = scenes::kMenu;
  world().LoadScene(scenes::kLoading);
}

ENGINE_COMPONENT(FactPage) {
  r.Field("FactText", &FactPage::FactText);
  r.Field("FactMsg", &FactPage::FactMsg);
  r.Field("FactImg", &FactPage::FactImg);
  r.Field("FactImages", &FactPage::FactImages);
  r.Field("shownIndex", &FactPage::shownIndex);
  r.Op("ShowFactPage", &FactPage::ShowFactPage);
  r.Op("HideFactPage", &FactPage::HideFactPage);
}

}  // namespace harbour
