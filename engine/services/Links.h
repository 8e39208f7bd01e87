#pragma once
// Opens the game's outside links (the developer's page, social pages) by name. Addresses
// live in assets/links.json, {"developerPage": "https://...", ...}, so none is built in;
// only http:// and https:// addresses are opened. Headless a link is only logged; with a
// window it goes to the desktop's opener, and counts as opened only if the opener started.
#include <cstddef>
#include <string_view>

namespace engine {

class Links {
 public:
  // True when the name was found and its address accepted (and, with a window, the opener
  // started with it). A missing or unreadable links file only makes this false.
  static bool Open(std::string_view name);
  static void SetHeadless(bool headless) { headless_ = headless; }
  static bool headless() { return headless_; }
  // An address the game will open: http or https, a host, no spaces or control characters,
  // at most kMaxAddressLength characters.
  static constexpr size_t kMaxAddressLength = 2048;
  static bool IsAcceptedAddress(std::string_view url);

 private:
  static bool headless_;
};

inline bool OpenLink(std::string_view name) { return Links::Open(name); }

}  // namespace engine
