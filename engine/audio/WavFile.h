#pragma once
// Reads PCM WAV files (8- or 16-bit, mono or stereo) into memory, for sound backends that take
// raw samples. Other chunks (lists, facts) are skipped; anything else is refused with a reason.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct WavClip {
  int channels = 1;
  int bitsPerSample = 16;
  int sampleRate = 22050;
  std::vector<std::uint8_t> samples;  // interleaved, little-endian as in the file
};

std::optional<WavClip> ParseWav(const std::vector<std::uint8_t>& bytes, std::string& error);
std::optional<WavClip> LoadWav(const std::filesystem::path& file, std::string& error);

}  // namespace engine
