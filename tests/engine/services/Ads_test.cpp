// The simulated advertising service: event order per mode, real-time videos while paused.
#include "engine/services/Ads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Fixture whose handler notes what the service reports. events and at grow together, so at[i] is
// the unscaled time of events[i]; rewardDetail keeps the text of the last reward.
class AdsTest : public ::testing::Test {
 protected:
  // The game is paused behind the ad: game time stands still.
  AdsService& Install(AdMode mode, World* world = nullptr) {
    World& target = world ? *world : w;
    // With the scale at zero a frame adds to unscaled time alone, so a video that gets on at all
    // must be running on that clock.
    target.time.timeScale = 0;
    AdsService& ads = target.AddSystem<AdsService>(mode);
    ads.SetRewardedHandler([this, &target](AdEvent e, const std::string& detail) {
      events.push_back(AdEventName(e));
      at.push_back(target.time.unscaledTime);
      if (e == AdEvent::RewardEarned) rewardDetail = detail;
    });
    return ads;
  }
  void Frames(int n, World* world = nullptr) {
    for (int i = 0; i < n; ++i) (world ? *world : w).Frame(0.1);
  }

  World w;
  std::vector<std::string> events;
  std::vector<double> at;
  std::string rewardDetail;
};

TEST_F(AdsTest, EachModeGivesItsEventSequence) {
  struct Case {
    AdMode mode;
    std::vector<std::string> expected;
  };
  for (const Case& c : {Case{AdMode::Ready, {"Loaded", "Opened", "RewardEarned", "Closed"}},
                        Case{AdMode::VideosOnly, {"Loaded", "Opened", "RewardEarned", "Closed"}},
                        Case{AdMode::None, {"LoadFailed", "Error"}}, Case{AdMode::Fail, {"Loaded", "OpenFailed"}}}) {
    // A new world per mode keeps the previous mode's service out of the run; events belongs to the
    // fixture and has to be emptied by hand.
    World world;
    events.clear();
    AdsService& ads = Install(c.mode, &world);
    ads.RequestRewarded();
    EXPECT_FALSE(ads.IsRewardedReady()) << "loading takes until the service's tick";
    Frames(1, &world);
    // Fail breaks at showing, not at loading, so it still reports ready here; None is the mode
    // whose load fails.
    EXPECT_EQ(ads.IsRewardedReady(), c.mode != AdMode::None);
    ads.ShowRewarded();
    Frames(40, &world);
    EXPECT_EQ(events, c.expected) << "mode " << int(c.mode);
    EXPECT_FALSE(ads.showing());
    EXPECT_FALSE(ads.IsRewardedReady()) << "a shown video needs a new request";
  }
}

// A player's run has no advert network behind it: nothing interrupts play, while a video the
// player asks for still plays and pays.
TEST_F(AdsTest, ThePlayersDefaultShowsNoInterstitialButPlaysRequestedVideos) {
  // ParseAdMode returns an optional, so the dereference relies on "videos" being a known word.
  AdsService& ads = Install(*ParseAdMode("videos"));
  EXPECT_FALSE(ads.IsInterstitialReady());
  // Showing while not ready must do nothing, neither at once nor on the next tick.
  ads.ShowInterstitial();
  Frames(1);
  EXPECT_FALSE(ads.showing());
  ads.RequestRewarded();
  Frames(1);
  ads.ShowRewarded();
  EXPECT_TRUE(ads.showing());
  Frames(40);
  EXPECT_EQ(rewardDetail, "reward");
}

TEST_F(AdsTest, RewardedVideoRunsOnUnscaledTimeWhilePaused) {
  AdsService& ads = Install(AdMode::Ready);
  std::vector<std::string> lines;
  log::SetSink([&](log::Level, std::string_view channel, std::string_view message) {
    if (channel == "ads") lines.emplace_back(message);
  });
  ads.RequestRewarded();
  Frames(1);
  ads.ShowRewarded();
  Frames(1);
  EXPECT_TRUE(ads.showing());
  // The load takes frame 1 and the video opens in frame 2, at 0.2 s. Its 3 s then end in frame 32,
  // so 30 frames after the show call it is still on and the 31st ends it.
  Frames(29);
  EXPECT_EQ(events, (std::vector<std::string>{"Loaded", "Opened"}));
  Frames(1);
  // The sink refers to the local lines, so it is removed before the ASSERT below, which can leave
  // the test early.
  log::SetSink({});
  ASSERT_EQ(events, (std::vector<std::string>{"Loaded", "Opened", "RewardEarned", "Closed"}));
  EXPECT_NEAR(at[2] - at[1], 3.0, 1e-6);
  EXPECT_EQ(at[2], at[3]) << "closed in the same tick the reward came";
  EXPECT_EQ(rewardDetail, "reward");
  EXPECT_EQ(w.time.time, 0) << "game time stood still throughout";
  EXPECT_FALSE(ads.showing());
  for (const char* needle : {"load requested", "show requested", "Loaded", "Opened", "RewardEarned", "Closed"}) {
    bool found = false;
    for (auto& l : lines) found = found || l.find(needle) != std::string::npos;
    EXPECT_TRUE(found) << "no log line with " << needle;
  }
}

TEST_F(AdsTest, NextVideoCanBeRequestedFromTheClosedEvent) {
  AdsService& ads = Install(AdMode::Ready);
  ads.SetVideoSeconds(0.5f);
  // Replaces the handler from Install, so no times are noted here. The new request is made while
  // the service is still reporting Closed, and must not be lost when that tick finishes.
  ads.SetRewardedHandler([&](AdEvent e, const std::string&) {
    events.push_back(AdEventName(e));
    if (e == AdEvent::Closed) ads.RequestRewarded();
  });
  ads.RequestRewarded();
  Frames(1);
  ads.ShowRewarded();
  // One frame opens the video, five play its 0.5 s, and the seventh leaves a tick for the load
  // requested inside Closed.
  Frames(7);
  EXPECT_EQ(events, (std::vector<std::string>{"Loaded", "Opened", "RewardEarned", "Closed", "Loaded"}));
  EXPECT_TRUE(ads.IsRewardedReady());
}

TEST_F(AdsTest, InterstitialCoversTheGameForItsLengthOnlyWhenReady) {
  AdsService& ready = Install(AdMode::Ready);
  ASSERT_TRUE(ready.IsInterstitialReady());
  ready.ShowInterstitial();
  // The interstitial is still up after 30 frames and gone after the 31st; it is then ready again
  // without a request.
  Frames(30);
  EXPECT_TRUE(ready.showing());
  EXPECT_FALSE(ready.IsInterstitialReady());
  Frames(1);
  EXPECT_FALSE(ready.showing());
  EXPECT_TRUE(ready.IsInterstitialReady());
  EXPECT_TRUE(events.empty()) << "interstitials do not report to the rewarded handler";

  for (AdMode mode : {AdMode::None, AdMode::Fail}) {
    // This service belongs to no world and is not ticked, so the check covers what
    // ShowInterstitial does at once. Fail claims to be ready and still shows nothing.
    AdsService ads(mode);
    EXPECT_EQ(ads.IsInterstitialReady(), mode == AdMode::Fail);
    ads.ShowInterstitial();
    EXPECT_FALSE(ads.showing());
  }
}

TEST(AdModeNames, ParseTheCommandLineWords) {
  EXPECT_EQ(ParseAdMode("ready"), AdMode::Ready);
  EXPECT_EQ(ParseAdMode("none"), AdMode::None);
  EXPECT_EQ(ParseAdMode("fail"), AdMode::Fail);
  EXPECT_EQ(ParseAdMode("sometimes"), std::nullopt);
}

}  // namespace
