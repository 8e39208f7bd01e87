#pragma once
// The characters the interface's font draws: ASCII, the Latin-1 and Latin Extended-A
// letters, Greek and Cyrillic, and a few symbols, each only if the font file has it. The
// renderer bakes exactly these; a text field takes exactly these. UTF-8 helpers for both.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr const char* kUiFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Every character the renderer bakes, whether or not the font has it.
const std::vector<char32_t>& UiCharacters();
// Whether the interface draws the character: baked, and present in the font (a missing font
// file leaves only the first test).
bool UiFontDraws(char32_t c);

// UTF-8 to code points, dropping bytes that do not form a character; and back.
std::u32string DecodeUtf8Strict(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine
