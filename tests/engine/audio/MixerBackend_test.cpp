// The sound-device backend on the dummy audio driver: it opens, plays the committed clips,
// keeps voices apart, survives missing clips, opens again after a close, and fails cleanly
// with no device.
#include "engine/audio/MixerBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"

using namespace engine;

namespace {

const std::filesystem::path kResources = std::filesystem::path(HARBOUR_DEFAULT_ASSETS) / "resources";

class MixerBackendTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  void TearDown() override {
    log::SetSink({});
    unsetenv("SDL_AUDIODRIVER");
  }
  std::unique_ptr<MixerBackend> OpenOrFail() {
    std::string error;
    auto mixer = MixerBackend::Open(kResources, error);
    EXPECT_TRUE(mixer) << error;
    return mixer;
  }
};

TEST_F(MixerBackendTest, PlaysACommittedClipUntilStopped) {
  auto mixer = OpenOrFail();
  ASSERT_TRUE(mixer);
  // Looping, so the dummy device cannot run the clip out before we look.
  AudioBackend::Voice v = mixer->Start("BUTTON", 0.5f, true);
  ASSERT_NE(v, 0);
  EXPECT_TRUE(mixer->IsPlaying(v));
  mixer->SetVolume(v, 1.0f);
  mixer->Pause(v);
  EXPECT_TRUE(mixer->IsPlaying(v)) << "a paused voice has not ended";
  mixer->Resume(v);
  mixer->Stop(v);
  EXPECT_FALSE(mixer->IsPlaying(v));
}

TEST_F(MixerBackendTest, AStaleVoiceDoesNotTouchTheSoundThatTookItsChannel) {
  auto mixer = OpenOrFail();
  ASSERT_TRUE(mixer);
  AudioBackend::Voice first = mixer->Start("BUTTON", 1, true);
  mixer->Stop(first);
  AudioBackend::Voice second = mixer->Start("EngineHum", 1, true);  // likely the same channel
  ASSERT_NE(second, 0);
  EXPECT_NE(second, first);
  mixer->Stop(first);
  mixer->Pause(first);
  EXPECT_FALSE(mixer->IsPlaying(first));
  EXPECT_TRUE(mixer->IsPlaying(second));
  EXPECT_FALSE(mixer->IsPlaying(0));
}

TEST_F(MixerBackendTest, EveryChannelCanBeBusyAtOnce) {
  auto mixer = OpenOrFail();
  ASSERT_TRUE(mixer);
  std::vector<AudioBackend::Voice> voices;
  for (int i = 0; i < MixerBackend::kChannels; ++i) voices.push_back(mixer->Start("EngineHum", 1, true));
  for (AudioBackend::Voice v : voices) EXPECT_TRUE(mixer->IsPlaying(v));
  EXPECT_EQ(mixer->Start("BUTTON", 1, false), 0) << "no channel left";
  mixer->Stop(voices[3]);
  AudioBackend::Voice again = mixer->Start("BUTTON", 1, true);
  EXPECT_NE(again, 0);
  EXPECT_TRUE(mixer->IsPlaying(again));
  EXPECT_TRUE(mixer->IsPlaying(voices[4]));
}

TEST_F(MixerBackendTest, AMissingClipPlaysNothingAndIsLoggedOnce) {
  std::vector<std::string> lines;
  log::SetSink([&](log::Level, std::string_view, std::string_view message) { lines.emplace_back(message); });
  auto mixer = OpenOrFail();
  ASSERT_TRUE(mixer);
  EXPECT_EQ(mixer->Start("NoSuchClip", 1, false), 0);
  EXPECT_EQ(mixer->Start("NoSuchClip", 1, true), 0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("NoSuchClip"), std::string::npos);
  EXPECT_NE(mixer->Start("BUTTON", 1, true), 0) << "other clips still play";
}

// A device closed with nothing playing finishes closing in the background; one closed while
// a sound plays waits for it. Either way the next open has a working device.
TEST_F(MixerBackendTest, ReopensAfterEitherKindOfClose) {
  for (bool playingAtClose : {false, true, false}) {
    auto mixer = OpenOrFail();
    ASSERT_TRUE(mixer);
    AudioBackend::Voice v = mixer->Start("EngineHum", 1, true);
    ASSERT_NE(v, 0);
    EXPECT_TRUE(mixer->IsPlaying(v));
    if (!playingAtClose) mixer->Stop(v);
  }
}

TEST_F(MixerBackendTest, NoDeviceFailsCleanlyAndCanBeRetried) {
  setenv("SDL_AUDIODRIVER", "nonexistent", 1);
  std::string error;
  EXPECT_EQ(MixerBackend::Open(kResources, error), nullptr);
  EXPECT_FALSE(error.empty());
  // Nothing was left half open: the next open with a device works.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_TRUE(OpenOrFail());
}

}  // namespace
