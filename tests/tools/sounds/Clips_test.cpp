// The generated clips: the committed files are valid WAVs in the clips' format and match
// what the generator makes now, the generator is deterministic, and the levels are sane.
#include "tools/sounds/Clips.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/sounds/Wav.h"

using namespace sounds;

namespace {

const std::filesystem::path kResources = std::filesystem::path(HARBOUR_DEFAULT_ASSETS) / "resources";

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Little-endian: the bytes 22 56 00 00 (hex) give 34 + 86 * 256 = 22050. The top byte is widened
// before its shift, since 128 or more shifted by 24 does not fit a signed int. The caller makes
// sure that four bytes are there.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) { return std::uint16_t(b[at] | b[at + 1] << 8); }
std::string Tag(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::string(b.begin() + long(at), b.begin() + long(at) + 4);
}

// Walks the RIFF chunks; an empty string when the file is well formed, else what is wrong.
std::string CheckWav(const std::vector<std::uint8_t>& b, std::size_t& frames) {
  // The length test comes first, so the reads of the 12-byte header stay inside the file.
  if (b.size() < 12 || Tag(b, 0) != "RIFF" || Tag(b, 8) != "WAVE") return "not a RIFF WAVE file";
  // The RIFF size leaves out its own tag and size field: a file of 44 bytes says 36.
  if (U32(b, 4) != b.size() - 8) return "RIFF size does not match the file";
  bool format = false;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    std::string id = Tag(b, at);
    std::uint32_t size = U32(b, at + 4);
    // Tested before the body is read; with the 16-byte minimum for "fmt " it keeps the field reads
    // below in bounds.
    if (at + 8 + size > b.size()) return "chunk " + id + " runs past the end";
    if (id == "fmt ") {
      if (size < 16) return "short fmt chunk";
      if (U16(b, at + 8) != 1) return "not PCM";
      if (U16(b, at + 10) != 1) return "not mono";
      if (U32(b, at + 12) != std::uint32_t(kRate)) return "wrong sample rate";
      // One channel of 16 bits makes a frame of 2 bytes, so the byte rate is twice the sample
      // rate.
      if (U32(b, at + 16) != std::uint32_t(kRate) * 2 || U16(b, at + 20) != 2) return "bad byte rate or block align";
      if (U16(b, at + 22) != 16) return "not 16-bit";
      format = true;
    } else if (id == "data") {
      if (!format) return "data before fmt";
      if (size % 2) return "odd data size";
      // `frames` is set only here, and the walk ends here: chunks after the data are not looked
      // at.
      frames = size / 2;
      return "";
    }
    // Chunk bodies are padded to an even length that the size does not count: a size of 5 moves on
    // by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  return "no data chunk";
}

TEST(Clips, CommittedFilesAreValidAndMatchTheGenerator) {
  for (const ClipDesign& clip : Clips()) {
    SCOPED_TRACE(clip.name);
    std::filesystem::path file = kResources / (std::string(clip.name) + ".wav");
    ASSERT_TRUE(std::filesystem::exists(file));
    std::vector<std::uint8_t> bytes = ReadBytes(file);
    std::size_t frames = 0;
    EXPECT_EQ(CheckWav(bytes, frames), "");
    EXPECT_GT(frames, 0u);
    // A design changed without running harbour_sounds assets/resources shows up here.
    EXPECT_TRUE(bytes == EncodeWav(Render(clip))) << "committed clip is stale; regenerate it";
  }
}

TEST(Clips, GeneratorWritesTheSameBytesEveryRun) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("harbour_sounds_" + std::to_string(getpid()));
  std::string error;
  ASSERT_TRUE(WriteClips(dir / "a", error)) << error;
  ASSERT_TRUE(WriteClips(dir / "b", error)) << error;
  for (const ClipDesign& clip : Clips()) {
    std::string name = std::string(clip.name) + ".wav";
    std::vector<std::uint8_t> a = ReadBytes(dir / "a" / name), b = ReadBytes(dir / "b" / name);
    // ReadBytes gives an empty vector for a file it can't open, so two missing files would pass
    // the comparison below without this check.
    EXPECT_FALSE(a.empty()) << name;
    EXPECT_TRUE(a == b) << name;
  }
  std::filesystem::remove_all(dir);
}

TEST(Clips, LevelsAreSane) {
  double total = 0;
  for (const ClipDesign& clip : Clips()) {
    SCOPED_TRACE(clip.name);
    Sound s = Render(clip);
    Levels l = Measure(s);
    total += l.seconds;
    EXPECT_LE(l.peak, 0.95f) << "no clipping";
    EXPECT_GT(l.peak, 0.3f);
    EXPECT_GT(l.rms, 0.05f) << "audible";
    EXPECT_LT(l.rms, 0.35f) << "not a wall of sound";
    // One-shots start and end in silence; loops start on a zero crossing and join smoothly.
    EXPECT_LT(std::fabs(l.first), 0.02f);
    EXPECT_LT(std::fabs(l.last), clip.loop ? 0.03f : 0.001f);
    if (clip.loop) {
      // A loop's last sample is followed by its first, so a large step between them would be heard
      // as a click at each turn.
      EXPECT_LT(std::fabs(l.last - l.first), 0.03f) << "seam";
    }
  }
  // Two bytes a sample: at 22050 samples a second the limit allows about 68 seconds for all clips
  // together.
  EXPECT_LT(total * kRate * 2, 3e6) << "the clips stay under about 3 MB";
}

}  // namespace
