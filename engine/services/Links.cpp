#include "engine/services/Links.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

std::filesystem::path LinksFile() {
  World* w = World::Current();
  return (w ? w->assetsRoot() : std::filesystem::path()) / "links.json";
}

// The address stored under the name, or empty (with the reason logged).
std::string LookUp(std::string_view name) {
  std::filesystem::path file = LinksFile();
  std::ifstream in(file);
  if (!in) {
    LOG_WARN("links", "no links file at %s", file.string().c_str());
    return {};
  }
  nlohmann::json links = nlohmann::json::parse(in, nullptr, false);
  if (!links.is_object()) {
    LOG_WARN("links", "%s is not a JSON object of names to addresses", file.string().c_str());
    return {};
  }
  auto it = links.find(std::string(name));
  if (it == links.end() || !it->is_string()) {
    LOG_WARN("links", "no link named \"%.*s\" in %s", int(name.size()), name.data(), file.string().c_str());
    return {};
  }
  return it->get<std::string>();
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower((unsigned char)s[i]) != prefix[i]) return false;
  return true;
}

// Hands the address to the desktop opener as a single argument, no shell in between. The
// middle process exits at once, so the opener is adopted by init and never left a zombie.
void HandToOpener(const std::string& url) {
  pid_t child = fork();
  if (child < 0) {
    LOG_WARN("links", "could not start the opener");
    return;
  }
  if (child == 0) {
    if (fork() == 0) {
      char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
      execvp(argv[0], argv);
      _exit(127);
    }
    _exit(0);
  }
  waitpid(child, nullptr, 0);
}

}  // namespace

bool Links::headless_ = true;

bool Links::IsAcceptedAddress(std::string_view url) {
  size_t schemeLength = StartsWithNoCase(url, "https://") ? 8 : StartsWithNoCase(url, "http://") ? 7 : 0;
  if (schemeLength == 0 || url.size() == schemeLength || url[schemeLength] == '/') return false;
  for (char c : url)
    if (std::iscntrl((unsigned char)c) || std::isspace((unsigned char)c)) return false;
  return true;
}

bool Links::Open(std::string_view name) {
  std::string url = LookUp(name);
  if (url.empty()) return false;
  if (!IsAcceptedAddress(url)) {
    LOG_WARN("links", "refused link \"%.*s\": only http:// and https:// addresses are opened", int(name.size()),
             name.data());
    return false;
  }
  LOG_INFO("links", "open \"%.*s\": %s", int(name.size()), name.data(), url.c_str());
  if (!headless_) HandToOpener(url);
  return true;
}

}  // namespace engine
