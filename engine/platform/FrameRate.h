#pragma once
// How fast a window's frames come. With vSync the display's refresh paces them; without it
// the desktop window waits out the rest of each 1 / targetFrameRate seconds (none when
// targetFrameRate is 0 or less). The browser always draws at the page's refresh, and runs
// without a window are never paced.
namespace engine {

struct FrameRate {
  static int targetFrameRate;
  static bool vSync;
};

}  // namespace engine
