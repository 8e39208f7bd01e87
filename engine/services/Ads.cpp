/*
 * Runs two simulated ad flows, interstitials and rewarded videos, as small state machines advanced
 * once per tick. Show and request calls only log, set state or queue an event; OnAnimate then
 * counts down, opens and loads, and ends by passing queued events to the handler. A rewarded video
 * must be requested and reach Loaded before it can be shown, and it returns to Empty afterwards.
 * Both flows consult showing(), so one ad blocks the other.
 */
#include "engine/services/Ads.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
constexpr float kEpsilon = 1e-4f;  // frame times summed in floats land a hair off the length
}

std::optional<AdMode> ParseAdMode(std::string_view name) {
  if (name == "ready") return AdMode::Ready;
  if (name == "none") return AdMode::None;
  if (name == "fail") return AdMode::Fail;
  if (name == "videos") return AdMode::VideosOnly;
  return std::nullopt;
}

const char* AdEventName(AdEvent event) {
  switch (event) {
    case AdEvent::Opened:
      return "Opened";
    case AdEvent::Closed:
      return "Closed";
    case AdEvent::Loaded:
      return "Loaded";
    case AdEvent::LoadFailed:
      return "LoadFailed";
    case AdEvent::OpenFailed:
      return "OpenFailed";
    case AdEvent::RewardEarned:
      return "RewardEarned";
    case AdEvent::Error:
      return "Error";
  }
  // Reached only by a value outside the enum; keeps the result printable with %s.
  return "?";
}

AdsService::AdsService(AdMode mode, float videoSeconds) : mode_(mode), videoSeconds_(videoSeconds) {
  // Indexed by the mode's number, so the order must match AdMode.
  static constexpr const char* kNames[] = {"ready", "none", "fail", "videos"};
  LOG_INFO("ads", "simulated ads service, mode %s, videos %.1f s", kNames[int(mode)], videoSeconds);
}

bool AdsService::CountDown(float& left, float seconds) {
  // Zero means not running, so the end of a countdown is reported just once.
  if (left <= 0) return false;
  left -= seconds;
  if (left > kEpsilon) return false;
  left = 0;
  return true;
}

bool AdsService::IsInterstitialReady() const {
  return mode_ != AdMode::None && mode_ != AdMode::VideosOnly && !showing();
}

void AdsService::ShowInterstitial() {
  LOG_INFO("ads", "interstitial: show requested");
  if (!IsInterstitialReady()) {
    // Repeats the mode half of IsInterstitialReady, so the log can tell a busy screen from an ad
    // that never loads.
    const bool loaded = mode_ != AdMode::None && mode_ != AdMode::VideosOnly;
    LOG_INFO("ads", "interstitial: %s", loaded ? "another ad is showing" : "none loaded");
  } else if (mode_ == AdMode::Fail) {
    LOG_INFO("ads", "interstitial: failed to open");
  } else {
    // showing() turns true at once, which refuses a second show before the tick opens this one.
    interstitialOpening_ = true;
  }
}

void AdsService::RequestRewarded() {
  LOG_INFO("ads", "rewarded: load requested");
  if (rewarded_ != Rewarded::Empty) {
    LOG_INFO("ads", "rewarded: request ignored, one is already loading, loaded or showing");
    return;
  }
  rewarded_ = Rewarded::Loading;
}

void AdsService::ShowRewarded() {
  LOG_INFO("ads", "rewarded: show requested");
  if (rewarded_ != Rewarded::Loaded) {
    Queue(AdEvent::Error,
          rewarded_ == Rewarded::Empty || rewarded_ == Rewarded::Loading ? "no video loaded" : "already showing");
  } else if (showing()) {
    Queue(AdEvent::Error, "another ad is showing");
  } else if (mode_ == AdMode::Fail) {
    // A failed show uses up the video, so the game must request again.
    rewarded_ = Rewarded::Empty;
    Queue(AdEvent::OpenFailed, "the video could not be opened");
  } else {
    rewarded_ = Rewarded::Opening;
  }
}

void AdsService::Queue(AdEvent event, std::string detail) { queued_.emplace_back(event, std::move(detail)); }

void AdsService::OnAnimate(World& world) {
  // Ads already on screen run first, so one shown this frame starts counting next frame.
  float dt = world.time.unscaledDeltaTime;
  if (CountDown(interstitialLeft_, dt)) LOG_INFO("ads", "interstitial: closed");
  if (rewarded_ == Rewarded::Playing && CountDown(videoLeft_, dt)) {
    rewarded_ = Rewarded::Empty;
    Queue(AdEvent::RewardEarned, "reward");
    Queue(AdEvent::Closed);
  }
  if (interstitialOpening_) {
    interstitialOpening_ = false;
    interstitialLeft_ = std::max(videoSeconds_, 2 * kEpsilon);
    LOG_INFO("ads", "interstitial: opened");
  }
  if (rewarded_ == Rewarded::Opening) {
    rewarded_ = Rewarded::Playing;
    // The floor keeps a zero length from sticking: CountDown returns false for 0, so Playing would
    // never end. At 0.0002 s left, a 0.016 s frame finishes it.
    videoLeft_ = std::max(videoSeconds_, 2 * kEpsilon);
    Queue(AdEvent::Opened);
  }
  if (rewarded_ == Rewarded::Loading) {
    // Fail mode fills too; its failure comes at show time.
    bool fills = mode_ != AdMode::None;
    rewarded_ = fills ? Rewarded::Loaded : Rewarded::Empty;
    Queue(fills ? AdEvent::Loaded : AdEvent::LoadFailed, fills ? "" : "no fill");
  }
  Deliver();
}

void AdsService::Deliver() {
  // Taken first: handlers often request the next video from inside Closed; that one
  // loads at the next tick.
  auto events = std::move(queued_);
  // A moved-from vector has unspecified contents, so it is emptied before handlers queue into it.
  queued_.clear();
  for (auto& [event, detail] : events) {
    LOG_INFO("ads", "rewarded event %s%s%s", AdEventName(event), detail.empty() ? "" : ": ", detail.c_str());
    if (handler_) handler_(event, detail);
  }
}

}  // namespace engine
