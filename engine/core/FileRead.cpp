#include "engine/core/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::string KindProblem(mode_t mode) {
  if (S_ISDIR(mode)) return "is a directory";
  return "is not a regular file";
}

std::string TooLarge(size_t maxBytes) { return "is larger than " + std::to_string(maxBytes >> 10) + " KiB"; }

}  // namespace

bool ReadRegularFile(const std::filesystem::path& file, std::string& out, std::string& error, size_t maxBytes) {
  out.clear();
  // Look before opening, so a FIFO or a device is never opened at all.
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) {
    error = errno == ENOENT ? "no such file" : std::strerror(errno);
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    error = KindProblem(info.st_mode);
    return false;
  }
  // Non-blocking, in case the path was swapped for a FIFO since: the open must not wait.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = KindProblem(info.st_mode);
    return false;
  }
  if (size_t(info.st_size) > maxBytes) {
    error = TooLarge(maxBytes);
    return false;
  }
  out.resize(size_t(info.st_size));
  size_t got = 0;
  // Read one byte past the expected size to notice a file that grew past the limit.
  for (;;) {
    if (got == out.size()) {
      if (out.size() > maxBytes) {
        out.clear();
        error = TooLarge(maxBytes);
        return false;
      }
      out.resize(std::min(maxBytes + 1, out.size() + 4096));
    }
    const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      out.clear();
      error = std::strerror(errno);
      return false;
    }
    if (n == 0) break;
    got += size_t(n);
  }
  out.resize(got);
  return true;
}

}  // namespace engine
