#pragma once
// What a run needs from the device besides its window, from the same backend as the window
// (engine/platform/sdl on the desktop, engine/platform/web in the browser build).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioBackend;

namespace device {

// Seconds on a clock that never goes back, for frame times.
double Now();

// Calls `frame` once per display refresh until it returns false, then `done` once. The
// desktop loops here and returns after `done`; the browser hands both to the page's frame
// callback and returns at once, so whatever they use must not live on the caller's stack.
// While the page is hidden the browser calls no frames; the first one after it covers no time.
void RunMainLoop(std::function<bool()> frame, std::function<void()> done);

// Opens the sound device that plays the clips in `resources` (<clip>.wav); null, with the
// reason in `error`, when there is none.
std::unique_ptr<AudioBackend> OpenAudio(const std::filesystem::path& resources, std::string& error);

// Called before the saved progress is opened: the browser keeps the store file in the page's
// own storage and copies it there after each saved change. Nothing to do on the desktop.
void PrepareStorage();

// Lets the page ask the running game questions (see engine/app/Probe.h). A no-op on the desktop.
void SetPageProbe(std::function<std::string(std::string_view)> probe);

}  // namespace device
}  // namespace engine
