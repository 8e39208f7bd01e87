// The saved-progress store opening a damaged file: whatever the bytes, opening never
// crashes, every value read back has a type, and the store still takes a save.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/prefs/PrefStore.h"
#include "fuzz/FuzzData.h"

namespace {

std::filesystem::path Dir() {
  static const std::filesystem::path dir = [] {
    std::filesystem::path base =
        std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::filesystem::path d = base / ("harbour-fuzz-store-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::Quiet();
  std::error_code ec;
  std::filesystem::remove_all(Dir(), ec);
  std::filesystem::create_directories(Dir());
  const std::filesystem::path file = Dir() / "progress.db";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
  engine::PrefStore::Open(file);
  for (const std::string& key : engine::PrefStore::Keys())
    if (!engine::PrefStore::Get(key)) __builtin_trap();  // a listed key must have a value
  engine::PrefStore::SetInt("IngameCash", 1500);
  if (engine::PrefStore::GetInt("IngameCash") != 1500) __builtin_trap();
  engine::PrefStore::Close();
  return 0;
}
