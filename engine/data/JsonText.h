#pragma once
// Every JSON text the game reads from outside (scenes, prefabs, build settings, input
// scripts, links) goes through here, so hostile or damaged text fails the same clean way:
// malformed text, a number beyond a double's range (1e400) and nesting deeper than
// kMaxJsonDepth all become a DataError "<file>: malformed JSON at line L, column C: ...".
#include <filesystem>
#include <string>

#include "engine/data/Codec.h"

namespace engine {

// Lists and objects inside one another. The deepest real scene file nests 16.
constexpr int kMaxJsonDepth = 128;

// Throws DataError naming `file`.
json ParseJsonText(const std::string& text, const std::string& file);

// Reads a regular file of bounded size (see FileRead.h) and parses it. Throws DataError,
// "<file>: cannot be read (is a directory)" for one it cannot read.
json ReadJsonFile(const std::filesystem::path& file);

// "line L, column C" of a byte offset, for messages.
std::string LineAndColumn(const std::string& text, size_t byte);

}  // namespace engine
