#include "engine/services/Links.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/JsonText.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

constexpr const char* kOpener = "xdg-open";

std::filesystem::path LinksFile() {
  World* w = World::Current();
  return (w ? w->assetsRoot() : std::filesystem::path()) / "links.json";
}

// The address stored under the name, or empty (with the reason logged).
std::string LookUp(std::string_view name) {
  std::filesystem::path file = LinksFile();
  nlohmann::json links;
  try {
    links = ReadJsonFile(file);
  } catch (const DataError& e) {
    LOG_WARN("links", "no usable links file: %s", e.what());
    return {};
  }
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
// True only when the opener really started: a pipe that closes on exec carries back the
// error of a failed one (no opener installed, an argument too long for the system).
bool HandToOpener(const std::string& url, std::string& why) {
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    why = std::strerror(errno);
    return false;
  }
  pid_t child = fork();
  if (child < 0) {
    why = std::strerror(errno);
    close(report[0]);
    close(report[1]);
    return false;
  }
  if (child == 0) {
    close(report[0]);
    pid_t opener = fork();
    if (opener == 0) {
      char* argv[] = {const_cast<char*>(kOpener), const_cast<char*>(url.c_str()), nullptr};
      execvp(argv[0], argv);
      int error = errno;
      ssize_t ignored = write(report[1], &error, sizeof error);
      (void)ignored;
      _exit(127);
    }
    if (opener < 0) {
      int error = errno;
      ssize_t ignored = write(report[1], &error, sizeof error);
      (void)ignored;
    }
    _exit(0);
  }
  close(report[1]);
  waitpid(child, nullptr, 0);
  int error = 0;
  ssize_t got;
  do got = read(report[0], &error, sizeof error);
  while (got < 0 && errno == EINTR);
  close(report[0]);
  if (got == 0) return true;  // closed by a successful exec
  why = got == sizeof error ? std::strerror(error) : "no word from the opener";
  return false;
}

}  // namespace

bool Links::headless_ = true;

bool Links::IsAcceptedAddress(std::string_view url) {
  if (url.size() > kMaxAddressLength) return false;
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
    LOG_WARN("links", "refused link \"%.*s\": only http:// and https:// addresses (up to 2048 characters) are opened",
             int(name.size()), name.data());
    return false;
  }
  if (headless_) {
    LOG_INFO("links", "open \"%.*s\": %s (headless: logged only)", int(name.size()), name.data(), url.c_str());
    return true;
  }
  std::string why;
  if (!HandToOpener(url, why)) {
    LOG_WARN("links", "could not open \"%.*s\": %s did not start (%s)", int(name.size()), name.data(), kOpener,
             why.c_str());
    return false;
  }
  LOG_INFO("links", "open \"%.*s\": %s", int(name.size()), name.data(), url.c_str());
  return true;
}

}  // namespace engine
