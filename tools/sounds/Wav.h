#pragma once
// 16-bit PCM WAV files, mono at the clips' sample rate.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/sounds/Sound.h"

namespace sounds {

// The whole file: RIFF header, "fmt " and "data" chunks, samples clamped to -1..1.
std::vector<std::uint8_t> EncodeWav(const Sound& sound);
// False, with the reason in `error`, when the file cannot be written.
bool WriteWav(const std::filesystem::path& file, const Sound& sound, std::string& error);

}  // namespace sounds
