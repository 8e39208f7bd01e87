#pragma once
// Reads data files whole, refusing anything that is not a plain file: a FIFO would block
// the game forever and a device such as /dev/zero never ends. Used for every file the game
// reads as text (scenes, prefabs, build settings, input scripts, links).
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// Far above any real scene; a file this large is a mistake, not data.
constexpr size_t kMaxDataFileBytes = 16u << 20;

// Fills `out` with the file's bytes. On failure returns false and sets `error` to a short
// reason ("no such file", "is a directory", "is not a regular file", "is larger than ...").
// Symbolic links are followed; what they point at must be a regular file too.
bool ReadRegularFile(const std::filesystem::path& file, std::string& out, std::string& error,
                     size_t maxBytes = kMaxDataFileBytes);

}  // namespace engine
