// Draws every interface picture into a resources folder:
//
//   ./build/harbour_pictures assets
//
// writes assets/resources/<Name>.png for the icons, the fact pictures and one side view of
// each ship in assets/scenes/ships/looks ("Thumb" + the looks file's name). The output is
// the same byte for byte on every run; the build never runs it.
#include <cstdio>
#include <filesystem>
#include <set>

#include "tools/pictures/Facts.h"
#include "tools/pictures/Icons.h"
#include "tools/pictures/Thumbnails.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: harbour_pictures ASSETS_DIR\n");
    return 2;
  }
  std::filesystem::path assets = argv[1];
  std::filesystem::path out = assets / "resources";
  int written = 0, failed = 0;
  auto save = [&](const std::string& name, const pictures::Canvas& canvas) {
    std::string file = (out / (name + ".png")).string();
    if (canvas.WritePng(file)) {
      ++written;
    } else {
      std::fprintf(stderr, "harbour_pictures: cannot write %s\n", file.c_str());
      ++failed;
    }
  };
  for (auto& [name, canvas] : pictures::DrawIcons()) save(name, canvas);
  for (auto& [name, canvas] : pictures::DrawFacts()) save(name, canvas);
  std::set<std::filesystem::path> looks;
  std::error_code ec;
  for (auto& entry : std::filesystem::directory_iterator(assets / "scenes" / "ships" / "looks", ec))
    if (entry.path().extension() == ".json") looks.insert(entry.path());
  for (const auto& file : looks) {
    try {
      save("Thumb" + file.stem().string(), pictures::DrawThumbnail(file, assets));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "harbour_pictures: %s\n", e.what());
      ++failed;
    }
  }
  std::printf("harbour_pictures: %d pictures written to %s\n", written, out.string().c_str());
  return failed ? 1 : 0;
}
