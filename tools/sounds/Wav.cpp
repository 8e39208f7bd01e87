/*
 * Serialises a sound to WAV bytes in memory, then writes them out in one go. The two Put helpers
 * append integers and four-letter tags, so the order of calls in EncodeWav is the file layout.
 */
#include "tools/sounds/Wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace sounds {
namespace {

void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(value >> (8 * i)));  // little-endian
}

void Put(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const Sound& sound) {
  const std::uint32_t channels = 1, bits = 16, blockAlign = channels * bits / 8;
  const std::uint32_t dataBytes = std::uint32_t(sound.size()) * blockAlign;
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  Put(out, "RIFF");
  // The RIFF size leaves out its own tag and size field: 44 header bytes less those 8 is 36.
  Put(out, 36 + dataBytes, 4);
  Put(out, "WAVE");
  Put(out, "fmt ");
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, channels, 2);
  Put(out, kRate, 4);
  Put(out, kRate * blockAlign, 4);
  Put(out, blockAlign, 2);
  Put(out, bits, 2);
  Put(out, "data");
  Put(out, dataBytes, 4);
  for (float s : sound.samples) {
    // Clamping comes first so the result fits 16 bits; -1 becomes -32767, keeping the scale
    // symmetric.
    long v = std::lround(double(std::clamp(s, -1.0f, 1.0f)) * 32767.0);
    Put(out, std::uint32_t(std::int16_t(v)) & 0xFFFF, 2);
  }
  return out;
}

bool WriteWav(const std::filesystem::path& file, const Sound& sound, std::string& error) {
  std::vector<std::uint8_t> bytes = EncodeWav(sound);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  out.close();
  // Tested after close, which flushes the buffer, so a failed open, write or flush all show up
  // here.
  if (!out) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace sounds
