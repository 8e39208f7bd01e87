// The menu's cameras and the interface animations on small scenes in memory.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/presentation/ButtonAnimation.h"
#include "game/presentation/MenuCamAnim.h"
#include "game/presentation/MenuCamForShip.h"
#include "game/presentation/MoveUIBase.h"
#include "game/presentation/UIAnimation.h"
#include "game/presentation/shipanim.h"
#include "support/Frames.h"

using namespace harbour;
using engine::GameObject;
using engine::Vec3;

namespace {

using testing_support::kDt;

// Every test starts from a new world with the UI and tween systems added before any object. The
// screen is 1920 by 1080, so the button test's (960, 540) is its middle.
struct Presentation : ::testing::Test {
  engine::World w;
  Presentation() {
    w.AddSystem<engine::UiSystem>(w);
    w.AddSystem<engine::TweenSystem>();
    w.screen = {1920, 1080};
  }
  void Run(double seconds) { testing_support::Run(w, seconds); }
  GameObject& Element(const char* name, GameObject* parent) {
    GameObject& o = w.CreateObject(name, parent);
    o.AddComponent<engine::RectTransform>()->sizeDelta = {300, 200};
    o.AddComponent<engine::Image>();
    return o;
  }
  GameObject& Canvas() {
    GameObject& c = w.CreateObject("Canvas");
    c.AddComponent<engine::Canvas>();
    c.AddComponent<engine::RectTransform>();
    return c;
  }
};

TEST_F(Presentation, TheMenuCameraGlidesToItsViewpointAndTwoSettingsVisitsQueueTwoReturns) {
  auto& ship = w.CreateObject("Ship");
  ship.tag = "Vehicle";
  auto& main = w.CreateObject("Main");
  main.transform.SetPosition({0, 10, -50});
  auto& levels = w.CreateObject("Levels");
  levels.transform.SetPosition({40, 10, -40});
  auto& settings = w.CreateObject("Settings");
  settings.transform.SetPosition({-40, 5, -30});
  auto* cam = w.CreateObject("Camera").AddComponent<MenuCamAnim>();
  cam->FirstCamPos = &main;
  cam->SecCamPos = &levels;
  cam->SettCamPos = &settings;
  // Nothing calls the camera before this: it makes its own way to SecCamPos, and 45 s lets the
  // glide settle to within half a unit.
  Run(45);
  EXPECT_LT(glm::length(cam->transform().position() - levels.transform.position()), 0.5f);
  Vec3 toShip = glm::normalize(ship.transform.position() - cam->transform().position());
  // Both vectors have length 1, so the dot product is the cosine of the angle between them: 0.999
  // allows about 2.6 degrees.
  EXPECT_GT(glm::dot(cam->transform().forward(), toShip), 0.999f) << "it looks at the ship";

  // Counted from this press at 0 s: the second press comes at 5, the first return to main at 15,
  // the second at 20, and the move on to the levels viewpoint at 25. The checks fall 0.1 s after
  // these moments, so that frame rounding cannot put them on the wrong side.
  cam->Sett_Pos();
  Run(5);
  cam->Sett_Pos();
  EXPECT_EQ(cam->camPos.get(), &settings);
  Run(10.1);
  EXPECT_EQ(cam->camPos.get(), &main) << "15 s after the first press";
  Run(5);
  EXPECT_EQ(cam->camPos.get(), &main) << "the second press's return keeps it there";
  Run(5);
  EXPECT_EQ(cam->camPos.get(), &levels) << "10 s after the first return";
}

TEST_F(Presentation, ATrailingCameraFollowsItsTargetAndWithoutOneStaysPut) {
  auto& ship = w.CreateObject("Ship");
  auto* trail = w.CreateObject("Camera").AddComponent<MenuCamForShip>();
  trail->transform().SetPosition({5, 5, 5});
  Run(1);
  EXPECT_EQ(trail->transform().position(), Vec3(5, 5, 5));
  trail->target = &ship.transform;
  ship.transform.SetPosition({0, 0, 100});
  Run(10);
  Vec3 at = trail->transform().position();
  EXPECT_NEAR(at.y, 5, 0.05f);
  // Height is left out of both points, so 15 is the distance over the ground alone.
  EXPECT_NEAR(glm::length(Vec3(at.x, 0, at.z) - Vec3(0, 0, 100)), 15, 0.1f);
  EXPECT_LT(at.z, 100) << "behind the ship (it faces +z)";
}

TEST_F(Presentation, AShipOnShowPitchesTwoDegreesEachWay) {
  auto* rock = w.CreateObject("Ship").AddComponent<shipanim>();
  float low = 0, high = 0;
  for (int i = 0; i < 60 * 12; ++i) {
    w.Frame(kDt);
    // DeltaAngle gives the signed turn from 0, so a pitch read as 358 degrees counts as -2. Taken
    // raw, it would land in high and never in low.
    float x = engine::DeltaAngle(0, rock->transform().localEulerAngles().x);
    low = std::min(low, x);
    high = std::max(high, x);
  }
  EXPECT_NEAR(high, 2, 0.05f);
  EXPECT_NEAR(low, -2, 0.05f);
}

TEST_F(Presentation, AHeldButtonStaysSmallUntilReleasedThenTakesItsReleaseScale) {
  GameObject& button = Element("Button", &Canvas());
  button.transform.SetLocalScale({1.2f, 1.2f, 1});
  auto* anim = button.AddComponent<ButtonAnimation>();
  anim->Scalval = {1, 1, 1};
  w.input.QueuePointer({engine::PointerEvent::Kind::Press, 0, {960, 540}});
  Run(0.5);
  EXPECT_FLOAT_EQ(button.transform.localScale().x, ButtonAnimation::kPressed);
  w.time.timeScale = 0;  // paused: it still gives way and comes back
  w.input.QueuePointer({engine::PointerEvent::Kind::Release, 0, {960, 540}});
  // Scaled time stands still here, so reaching full size within 0.1 s needs an animation that runs
  // on unscaled time.
  Run(0.1);
  EXPECT_FLOAT_EQ(button.transform.localScale().x, 1) << "Scalval, not the scale it started with";
}

TEST_F(Presentation, ElementsSlideInFromTheirSideAndAFadingOneDoesNotSlide) {
  GameObject& canvas = Canvas();
  GameObject& slide = Element("Slide", &canvas);
  slide.GetComponent<engine::RectTransform>()->anchoredPosition = {100, 0};
  auto* move = slide.AddComponent<MoveUIBase>();
  // xDir with left puts the start addValue to the left of the resting place: 100 - 900 = -800. The
  // slide then ends back at 100.
  move->xDir = move->left = true;
  move->addValue = 900;
  move->time = 0.5f;
  move->directPlay = true;
  move->OnCreated();  // its data set in code: take it again
  EXPECT_EQ(slide.GetComponent<engine::RectTransform>()->anchoredPosition.x, 100 - 900);
  GameObject& fade = Element("Fade", &canvas);
  auto* fader = fade.AddComponent<MoveUIBase>();
  fader->yDir = fader->alphaFade = true;
  fader->_alphaVal = 0.25f;
  fader->addValue = 400;
  fader->OnCreated();
  // The slide starts by itself through directPlay; the fader does not set it and is started by
  // hand.
  fader->CallStart();
  Run(1.2);
  EXPECT_NEAR(slide.GetComponent<engine::RectTransform>()->anchoredPosition.x, 100, 0.01f);
  // OnCreated has put the fader 400 below its resting 0. Only its alpha is animated after that, so
  // it stays there while the alpha goes to _alphaVal.
  EXPECT_EQ(fade.GetComponent<engine::RectTransform>()->anchoredPosition.y, -400) << "a fade does not slide";
  EXPECT_NEAR(fade.GetComponent<engine::Image>()->color.a, 0.25f, 0.01f);
}

TEST_F(Presentation, AFlipBookWithoutLoopStopsOnItsLastFrame) {
  GameObject& canvas = Canvas();
  // The two books differ only in loop and run through the same frames, so timing cannot explain
  // one stopping while the other goes round.
  for (bool loop : {false, true}) {
    GameObject& book = Element(loop ? "Looping" : "Once", &canvas);
    auto* flip = book.AddComponent<UIAnimation>();
    flip->_loading = {"Star", "Coin", "Lock"};
    flip->delay = 0.1f;
    flip->loop = loop;
    flip->fromStart = true;
  }
  bool cameRound = false, lastSeen = false;
  for (int i = 0; i < 60; ++i) {
    w.Frame(kDt);
    const std::string& frame = w.Find("Looping")->GetComponent<engine::Image>()->sprite;
    // Star is also the opening picture, so seeing it proves nothing until Lock has been shown;
    // lastSeen keeps that order.
    lastSeen = lastSeen || frame == "Lock";
    cameRound = cameRound || (lastSeen && frame == "Star");
  }
  EXPECT_EQ(w.Find("Once")->GetComponent<engine::Image>()->sprite, "Lock");
  EXPECT_TRUE(cameRound) << "a looping book starts again from its first frame";
}

}  // namespace

#include "engine/audio/AudioSource.h"
#include "engine/prefs/PrefStore.h"
#include "game/presentation/SoundTextureChanger.h"

namespace {

TEST_F(Presentation, TheSoundButtonStartsFromTheSettingSwapsItsPictureAndMutes) {
  engine::PrefStore::OpenInMemory();
  // The setting is stored before the component exists, so its first frame already finds a choice
  // to take up.
  engine::PrefStore::SetString("Sound", "Off");
  GameObject& button = Element("SoundButton", &Canvas());
  auto* sound = button.AddComponent<SoundTextureChanger>();
  sound->_soundOFF = "SoundOn";  // shown while the sound is on: press to turn it off
  sound->_soundON = "SoundOff";  // shown while it is off
  Run(kDt);
  auto* image = button.GetComponent<engine::Image>();
  EXPECT_EQ(image->sprite, "SoundOff") << "a muted game stays muted";
  EXPECT_EQ(engine::AudioListener::volume, 0);
  // One press changes the picture, the volume and the stored string within the call: no frame runs
  // before the checks.
  sound->ChangeTexture();
  EXPECT_EQ(image->sprite, "SoundOn");
  EXPECT_EQ(engine::AudioListener::volume, 1);
  EXPECT_EQ(engine::PrefStore::GetString("Sound"), "On") << "the same setting the menu's switch keeps";
  // The store is reached through static calls, not through the world, so it does not go away with
  // the fixture and is closed here.
  engine::PrefStore::Close();
}

}  // namespace
