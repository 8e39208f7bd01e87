// Reading the game's clips for the browser's sound backend, and refusing what it cannot play.
#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace engine;

namespace {

// Builds a clip in memory as header, LIST chunk, then format and data chunks, so a test can vary
// one property at a time. The RIFF size stays zero and odd-length samples get no padding byte, so
// cases expected to parse also need the reader to accept both.
std::vector<std::uint8_t> Wav(std::uint16_t format, std::uint16_t channels, std::uint16_t bits,
                              std::vector<std::uint8_t> samples, bool dataFirst = false) {
  // Least significant byte first, as RIFF stores numbers: 22050 (0x5622) becomes 22 56 00 00.
  auto u32 = [](std::vector<std::uint8_t>& v, std::uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(std::uint8_t(x >> (8 * i)));
  };
  auto u16 = [](std::vector<std::uint8_t>& v, std::uint16_t x) {
    v.push_back(std::uint8_t(x));
    v.push_back(std::uint8_t(x >> 8));
  };
  std::vector<std::uint8_t> fmt = {'f', 'm', 't', ' '}, data = {'d', 'a', 't', 'a'};
  u32(fmt, 16);
  u16(fmt, format);
  u16(fmt, channels);
  u32(fmt, 22050);
  // Bytes per second: 16-bit stereo gives 22050 * 2 * 16 / 8 = 88200.
  u32(fmt, 22050u * channels * bits / 8);
  u16(fmt, std::uint16_t(channels * bits / 8));
  u16(fmt, bits);
  u32(data, std::uint32_t(samples.size()));
  data.insert(data.end(), samples.begin(), samples.end());
  std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  // A list chunk of odd length first: it is skipped along with its padding byte.
  std::vector<std::uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  out.insert(out.end(), list.begin(), list.end());
  // Only the order of the two chunks changes, so the samples-first case differs from a playable
  // clip in nothing else.
  for (auto* part : dataFirst ? std::vector{&data, &fmt} : std::vector{&fmt, &data})
    out.insert(out.end(), part->begin(), part->end());
  return out;
}

}  // namespace

TEST(WavFile, ReadsTheGameClips) {
  std::string error;
  auto clip = LoadWav(HARBOUR_SOURCE_DIR "/assets/resources/BUTTON.wav", error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->channels, 1);
  EXPECT_EQ(clip->bitsPerSample, 16);
  EXPECT_EQ(clip->sampleRate, 22050);
  EXPECT_GT(clip->samples.size(), 1000u);
}

TEST(WavFile, KeepsWholeFramesOnly) {
  std::string error;
  // A 16-bit stereo frame takes four bytes, so seven bytes hold one frame and the three left over
  // are dropped.
  auto clip = ParseWav(Wav(1, 2, 16, {1, 2, 3, 4, 5, 6, 7}), error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->samples, (std::vector<std::uint8_t>{1, 2, 3, 4}));
}

TEST(WavFile, RefusesWhatItCannotPlay) {
  auto truncated = Wav(1, 1, 16, {1, 2, 3, 4});
  // The data chunk still declares four bytes, but only two remain.
  truncated.resize(truncated.size() - 2);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* says;
  } cases[] = {
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF"},
      {"float samples", Wav(3, 1, 32, {0, 0, 0, 0}), "not plain PCM"},
      {"24-bit", Wav(1, 1, 24, {0, 0, 0}), "only mono or stereo"},
      {"samples first", Wav(1, 1, 16, {0, 0}, true), "before the format"},
      {"cut short", truncated, "past the end"},
  };
  // The message is checked too, so a clip refused for the wrong reason fails the test.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseWav(c.bytes, error)) << c.what;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
  }
}
