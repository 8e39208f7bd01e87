#pragma once
// Diagnostic log to stderr with levels. Lines look like "[warn] scene: message".
// Tests can capture lines through a sink instead of stderr.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::log {

enum class Level { Debug = 0, Info = 1, Warn = 2, Error = 3, Off = 4 };

void SetLevel(Level minimum);
Level GetLevel();
std::optional<Level> ParseLevel(std::string_view name);

// Replaces stderr as the destination; pass an empty function to restore stderr.
using Sink = std::function<void(Level, std::string_view channel, std::string_view message)>;
void SetSink(Sink sink);

void Write(Level level, std::string_view channel, std::string_view message);
void Writef(Level level, const char* channel, const char* format, ...) __attribute__((format(printf, 3, 4)));

}  // namespace engine::log

#define LOG_DEBUG(channel, ...) ::engine::log::Writef(::engine::log::Level::Debug, channel, __VA_ARGS__)
#define LOG_INFO(channel, ...) ::engine::log::Writef(::engine::log::Level::Info, channel, __VA_ARGS__)
#define LOG_WARN(channel, ...) ::engine::log::Writef(::engine::log::Level::Warn, channel, __VA_ARGS__)
#define LOG_ERROR(channel, ...) ::engine::log::Writef(::engine::log::Level::Error, channel, __VA_ARGS__)
