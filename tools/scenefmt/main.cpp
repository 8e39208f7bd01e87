// harbour_scenefmt: puts scene and prefab files into the compact layout.
//
//   harbour_scenefmt [--check] [PATH...]
//
// Each PATH is a file (formatted whatever it holds) or a folder (every .json below it that
// holds a scene, that is an object with "objects"). With no PATH: the assets folder the build
// came from. Files are rewritten in place; --check rewrites nothing, lists the files that are
// not formatted and exits 1 if there are any. Exit 2 for bad usage, 3 for a file that is not
// JSON or cannot be read or written.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tools/scenefmt/SceneFormat.h"

namespace fs = std::filesystem;

namespace {

bool ReadText(const fs::path& p, std::string& text) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  text = ss.str();
  return true;
}

bool IsSceneFile(const fs::path& p) {
  std::string text;
  if (p.extension() != ".json" || !ReadText(p, text)) return false;
  auto j = nlohmann::json::parse(text, nullptr, false);
  return j.is_object() && j.contains("objects");
}

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  std::vector<fs::path> roots;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--check") {
      check = true;
    } else if (a == "--help" || a == "-h") {
      std::puts("usage: harbour_scenefmt [--check] [PATH...]");
      return 0;
    } else if (a.starts_with("-")) {
      std::fprintf(stderr, "harbour_scenefmt: unknown option %s\n", a.c_str());
      return 2;
    } else {
      roots.emplace_back(a);
    }
  }
  if (roots.empty()) roots.emplace_back(HARBOUR_DEFAULT_ASSETS);

  std::vector<fs::path> files;
  for (const auto& root : roots) {
    std::error_code ec;
    if (fs::is_directory(root, ec)) {
      for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && IsSceneFile(e.path())) files.push_back(e.path());
    } else if (fs::exists(root, ec)) {
      files.push_back(root);
    } else {
      std::fprintf(stderr, "harbour_scenefmt: %s: no such file or folder\n", root.c_str());
      return 3;
    }
  }
  std::sort(files.begin(), files.end());

  int unformatted = 0;
  for (const auto& f : files) {
    std::string text, formatted;
    if (!ReadText(f, text)) {
      std::fprintf(stderr, "harbour_scenefmt: %s: cannot be read\n", f.c_str());
      return 3;
    }
    try {
      formatted = scenefmt::FormatSceneText(text);
    } catch (const scenefmt::FormatError& e) {
      std::fprintf(stderr, "harbour_scenefmt: %s: %s\n", f.c_str(), e.what());
      return 3;
    }
    if (formatted == text) continue;
    ++unformatted;
    if (check) {
      std::printf("%s\n", f.c_str());
      continue;
    }
    // Through a file beside it, so an interrupted run never leaves half a scene.
    fs::path tmp = f;
    tmp += ".fmt-tmp";
    std::error_code ec;
    {
      std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
      out << formatted;
      if (!out.flush()) ec = std::make_error_code(std::errc::io_error);
    }
    if (!ec) fs::rename(tmp, f, ec);
    if (ec) {
      fs::remove(tmp);
      std::fprintf(stderr, "harbour_scenefmt: %s: cannot be written\n", f.c_str());
      return 3;
    }
  }
  if (check && unformatted) {
    std::fprintf(stderr, "harbour_scenefmt: %d file(s) not formatted; run harbour_scenefmt on them\n", unformatted);
    return 1;
  }
  return 0;
}
