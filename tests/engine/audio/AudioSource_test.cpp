// Audio sources: their state, the clips they start, and what they send to the backend.
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/data/Registry.h"
#include "engine/scene/World.h"
#include "support/ClassFields.h"

using namespace engine;

namespace {

// Writes down what it is asked to do; voices run until stopped or ended by the test.
class FakeBackend : public AudioBackend {
 public:
  // The first three members are filled by Start; paused and stopped fall back to false, so a new
  // voice counts as running.
  struct VoiceState {
    std::string clip;
    float volume;
    bool loop, paused = false, stopped = false;
  };
  // The map is static so that tests can inspect voices after handing the backend itself over to
  // Install.
  static std::map<Voice, VoiceState>& Voices() {
    static std::map<Voice, VoiceState> voices;
    return voices;
  }
  Voice Start(const std::string& clip, float volume, bool loop) override {
    // Counting up before use makes the first voice 1, so 0 is never handed out.
    Voices()[++last_] = {clip, volume, loop};
    return last_;
  }
  void Stop(Voice v) override { Voices()[v].stopped = true; }
  void Pause(Voice v) override { Voices()[v].paused = true; }
  void Resume(Voice v) override { Voices()[v].paused = false; }
  void SetVolume(Voice v, float volume) override { Voices()[v].volume = volume; }
  // A paused voice still counts as playing here, so a source has to track its own pause. The count
  // check comes first because indexing an unknown voice would add it to the map.
  bool IsPlaying(Voice v) const override { return Voices().count(v) && !Voices()[v].stopped; }

 private:
  Voice last_ = 0;
};

class AudioSourceTest : public ::testing::Test {
 protected:
  // The listener volume and the voice map outlive a test, so both are reset here. A new backend
  // also numbers from 1 again, which is why the tests can index voices directly.
  void SetUp() override {
    testing_support::ResetClassFields();
    FakeBackend::Voices().clear();
    AudioBackend::Install(std::make_unique<FakeBackend>());
  }
  void TearDown() override {
    testing_support::ResetClassFields();
    AudioBackend::Install(nullptr);
  }
  AudioSource& Source(const std::string& clip) {
    auto* s = w.CreateObject("Horn").AddComponent<AudioSource>();
    s->clip = clip;
    return *s;
  }
  World w;
};

TEST_F(AudioSourceTest, PlayPauseStopAndOneShotsKeepTheirState) {
  AudioSource& s = Source("Engine");
  s.loop = true;
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  s.Pause();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(FakeBackend::Voices()[1].paused);
  s.UnPause();
  EXPECT_TRUE(s.isPlaying());
  s.PlayOneShot("Horn", 0.5f);
  EXPECT_TRUE(s.isPlaying()) << "a one-shot plays over the clip";
  // Voice 1 is the first Engine, 2 the Horn one-shot and 3 this restart.
  s.Play();  // restarts: the old voice stops, a new one starts
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  // The list records starts in order, one-shots and restarts included, and stopping does not clear
  // it.
  EXPECT_EQ(s.played(), (std::vector<std::string>{"Engine", "Horn", "Engine"}));
  EXPECT_TRUE(FakeBackend::Voices()[1].stopped);
  EXPECT_TRUE(FakeBackend::Voices()[1].loop);
  EXPECT_FLOAT_EQ(FakeBackend::Voices()[2].volume, 0.5f);
  EXPECT_FALSE(FakeBackend::Voices()[2].loop);
  EXPECT_TRUE(FakeBackend::Voices()[3].stopped);
}

TEST_F(AudioSourceTest, VolumeAndListenerChangesReachThePlayingSoundAndEndedClipsStop) {
  AudioSource& s = Source("Music");
  s.volume = 0.8f;
  s.Play();
  s.volume = 0.5f;
  AudioListener::volume = 0.5f;
  // The frame carries both changes to the voice already running: source 0.5 times listener 0.5
  // gives 0.25.
  w.Frame(1 / 60.0);
  EXPECT_FLOAT_EQ(FakeBackend::Voices()[1].volume, 0.25f);

  // Set behind the source's back, so it has to learn of the end from the backend during the next
  // frame.
  FakeBackend::Voices()[1].stopped = true;  // the clip ran out
  w.Frame(1 / 60.0);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PlaysOnStartAndFallsSilentWhenDisabled) {
  AudioSource& s = Source("Waves");
  s.playOnStart = true;
  w.Frame(1 / 60.0);
  EXPECT_TRUE(s.isPlaying());
  s.PlayOneShot("Gull");
  s.SetEnabled(false);
  EXPECT_FALSE(s.isPlaying());
  // Voice 1 is the clip and voice 2 the one-shot; disabling must stop both.
  EXPECT_TRUE(FakeBackend::Voices()[1].stopped && FakeBackend::Voices()[2].stopped);
  s.Play();
  EXPECT_FALSE(s.isPlaying()) << "a disabled source does not play";
}

TEST_F(AudioSourceTest, ClipAtPointPlaysFromATemporaryObject) {
  AudioSource::PlayClipAtPoint(w, "Splash", {1, 2, 3}, 0.7f);
  GameObject* temp = w.Find("One shot audio");
  ASSERT_TRUE(temp);
  EXPECT_EQ(temp->transform.position(), Vec3(1, 2, 3));
  EXPECT_EQ(temp->GetComponent<AudioSource>()->played(), std::vector<std::string>{"Splash"});
  EXPECT_FLOAT_EQ(FakeBackend::Voices()[1].volume, 0.7f);
  // Runs until the object is gone, but for at most 600 frames, or 10 seconds, so an object that
  // stays fails the test instead of hanging it.
  for (int i = 0; i < 10 * 60 && w.Find("One shot audio"); ++i) w.Frame(1 / 60.0);
  EXPECT_FALSE(w.Find("One shot audio"));
  // Guards against removal too early; the small tolerance absorbs rounding in the summed frame
  // times.
  EXPECT_GE(w.time.time, AudioSource::kClipAtPointSeconds - 1e-3);
}

TEST(AudioListenerStatics, VolumeIsRegisteredForWatching) {
  const TypeInfo* t = Registry::Get().Find("AudioListener");
  ASSERT_TRUE(t && t->FindStatic("volume"));
  AudioListener::volume = 0.25f;
  // 0.25 is exact in binary, so the comparison needs no tolerance.
  EXPECT_EQ(t->FindStatic("volume")->get(), json(0.25f));
  // This test runs outside the fixture, so it puts the shared volume back itself.
  AudioListener::volume = 1;
}

}  // namespace
