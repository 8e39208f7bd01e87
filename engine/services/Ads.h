#pragma once
// A stand-in advertising service, so the game's ad flow runs the same headless, in tests
// and on desktop. Its behaviour is picked at start-up:
//   videos rewarded videos load and play as in ready; interstitials never load. The game
//          has no advert network, so this is what a player gets: nothing interrupts play,
//          and a video the player asks for still plays and pays
//   ready  everything loads; a shown rewarded video plays for `videoSeconds` of real time,
//          then reports Opened, RewardEarned, Closed in that order
//   none   nothing ever loads: a request reports LoadFailed
//   fail   ads load, but showing one fails: OpenFailed
// Events reach the game in the service's tick (after routines, before the frame's late
// updates), never inside the call that caused them. It counts unscaled time, so it keeps
// working while the game is paused. Every request and event goes to the "ads" log.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/System.h"

namespace engine {

enum class AdMode { Ready, None, Fail, VideosOnly };
std::optional<AdMode> ParseAdMode(std::string_view name);  // "ready", "none", "fail", "videos"

enum class AdEvent { Opened, Closed, Loaded, LoadFailed, OpenFailed, RewardEarned, Error };
const char* AdEventName(AdEvent event);

class AdsService : public System {
 public:
  using Handler = std::function<void(AdEvent, const std::string& detail)>;

  explicit AdsService(AdMode mode = AdMode::Ready, float videoSeconds = 3);

  AdMode mode() const { return mode_; }
  void SetVideoSeconds(float seconds) { videoSeconds_ = seconds; }

  // Interstitials: always loaded in ready and fail mode, never in none and videos. Showing one covers the game for
  // videoSeconds; they report no events.
  bool IsInterstitialReady() const;
  void ShowInterstitial();

  // Rewarded videos: request one, wait for Loaded, show it. Each shown video needs a new
  // request. The RewardEarned detail is the reward's name ("reward").
  void RequestRewarded();
  bool IsRewardedReady() const { return rewarded_ == Rewarded::Loaded; }
  void ShowRewarded();
  void SetRewardedHandler(Handler handler) { handler_ = std::move(handler); }

  // An ad covers the game (the game shows its own card while this is true).
  bool showing() const {
    return interstitialOpening_ || interstitialLeft_ > 0 || rewarded_ == Rewarded::Opening ||
           rewarded_ == Rewarded::Playing;
  }
  // Real seconds until the showing ad gives the game back; 0 when none shows.
  float secondsLeft() const {
    if (interstitialOpening_ || rewarded_ == Rewarded::Opening) return videoSeconds_;
    return std::max(interstitialLeft_, rewarded_ == Rewarded::Playing ? videoLeft_ : 0.0f);
  }

  void OnAnimate(World& world) override;

 private:
  enum class Rewarded { Empty, Loading, Loaded, Opening, Playing };
  static bool CountDown(float& left, float seconds);  // true when it just ran out
  void Queue(AdEvent event, std::string detail = {});
  void Deliver();

  AdMode mode_;
  float videoSeconds_;
  Handler handler_;
  Rewarded rewarded_ = Rewarded::Empty;
  float videoLeft_ = 0;
  bool interstitialOpening_ = false;
  float interstitialLeft_ = 0;
  std::vector<std::pair<AdEvent, std::string>> queued_;
};

}  // namespace engine
