/*
 * Reads a WAV file into memory and walks its chunks until it reaches the samples. The format chunk
 * must come first, because its checked values decide how the data is cut; the data chunk ends the
 * walk, so nothing after it is looked at. Each refusal returns no clip and puts the reason in
 * error.
 */
#include "engine/audio/WavFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// The top byte is widened to unsigned before the shift, since shifting it as an int could run into
// the sign bit.
std::uint32_t U32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t U16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

}  // namespace

std::optional<WavClip> ParseWav(const std::vector<std::uint8_t>& bytes, std::string& error) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = "not a RIFF WAVE file";
    return std::nullopt;
  }
  WavClip clip;
  bool haveFormat = false;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::uint8_t* chunk = bytes.data() + at;
    size_t size = U32(chunk + 4);
    size_t body = at + 8;
    // The loop condition puts body within the file, so this subtraction cannot wrap, whereas body
    // + size could overflow a 32-bit size_t.
    if (size > bytes.size() - body) {
      error = "chunk runs past the end of the file";
      return std::nullopt;
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // The last field read is the two bytes at offset 14, so 16 bytes are enough.
      if (size < 16) {
        error = "format chunk too short";
        return std::nullopt;
      }
      const std::uint8_t* f = bytes.data() + body;
      if (U16(f) != 1) {
        error = "not plain PCM (format " + std::to_string(U16(f)) + ")";
        return std::nullopt;
      }
      clip.channels = U16(f + 2);
      clip.sampleRate = int(U32(f + 4));
      clip.bitsPerSample = U16(f + 14);
      if ((clip.channels != 1 && clip.channels != 2) || (clip.bitsPerSample != 8 && clip.bitsPerSample != 16) ||
          clip.sampleRate <= 0) {
        error = std::to_string(clip.channels) + " channels of " + std::to_string(clip.bitsPerSample) +
                "-bit samples at " + std::to_string(clip.sampleRate) + " Hz: only mono or stereo 8/16-bit";
        return std::nullopt;
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) {
        error = "samples before the format chunk";
        return std::nullopt;
      }
      size_t frame = size_t(clip.channels) * size_t(clip.bitsPerSample / 8);
      // A partial last frame is dropped: 16-bit stereo has 4-byte frames, so 10 bytes of data keep
      // 8. The format checks rule out a frame of 0.
      clip.samples.assign(bytes.begin() + body, bytes.begin() + body + size - size % frame);
      return clip;
    }
    // A 5-byte chunk is followed by one padding byte, so the next header starts 6 bytes after
    // body.
    at = body + size + (size & 1);  // chunks are padded to an even length
  }
  error = haveFormat ? "no samples" : "no format chunk";
  return std::nullopt;
}

std::optional<WavClip> LoadWav(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file.string();
    return std::nullopt;
  }
  // The extra parentheses keep this from being parsed as a function declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ParseWav(bytes, error);
}

}  // namespace engine
