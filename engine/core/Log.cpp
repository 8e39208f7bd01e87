/*
 * Drops messages below a program-wide minimum level and hands the rest to the sink, or to stderr
 * when none is set. Writef formats its text and passes it to Write, so both share one filter and
 * one destination.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>

namespace engine::log {
namespace {
Level gLevel = Level::Info;
Sink gSink;

const char* LevelName(Level level) {
  switch (level) {
    case Level::Debug:
      return "debug";
    case Level::Info:
      return "info";
    case Level::Warn:
      return "warn";
    case Level::Error:
      return "error";
    case Level::Off:
      return "off";
  }
  return "?";
}
}  // namespace

void SetLevel(Level minimum) { gLevel = minimum; }
Level GetLevel() { return gLevel; }

// Compares against LevelName, so names must match exactly: "warn" is found, "WARN" is not.
std::optional<Level> ParseLevel(std::string_view name) {
  for (Level l : {Level::Debug, Level::Info, Level::Warn, Level::Error, Level::Off})
    if (name == LevelName(l)) return l;
  return std::nullopt;
}

void SetSink(Sink sink) { gSink = std::move(sink); }

void Write(Level level, std::string_view channel, std::string_view message) {
  if (level < gLevel) return;
  if (gSink) {
    gSink(level, channel, message);
    return;
  }
  // A string_view need not end in a zero byte, so the lengths are passed as precisions.
  std::fprintf(stderr, "[%s] %.*s: %.*s\n", LevelName(level), int(channel.size()), channel.data(), int(message.size()),
               message.data());
}

void Writef(Level level, const char* channel, const char* format, ...) {
  // Tested before formatting too, so a dropped message costs no formatting.
  if (level < gLevel) return;
  char buffer[2048];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  Write(level, channel, buffer);
}

}  // namespace engine::log
