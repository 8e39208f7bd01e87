// Data files are read whole only when they are plain files of a sane size: a FIFO must not
// block the game and /dev/zero must not fill its memory.
#include "engine/core/FileRead.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

class FileRead : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("harbour-fileread-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(FileRead, ReadsPlainFilesAndRefusesEverythingElse) {
  // The unnamed stream is closed at the end of the statement, so the 15 bytes are on disk before
  // anything reads them.
  std::ofstream(dir_ / "scene.json") << R"({"objects": []})";
  std::ofstream(dir_ / "empty.json");
  // One byte over the limit of 100 that the loop passes in.
  std::ofstream(dir_ / "big.json") << std::string(101, ' ');
  fs::create_symlink(dir_ / "scene.json", dir_ / "link.json");
  fs::create_symlink("/dev/zero", dir_ / "zero.json");
  fs::create_directory(dir_ / "folder.json");
  // Opening a FIFO for reading normally waits for a writer, and there is none here: a reader that
  // did not check the file type first would hang the test.
  ASSERT_EQ(::mkfifo((dir_ / "fifo.json").c_str(), 0600), 0);

  struct Case {
    const char* name;
    const char* error;  // null: read
    size_t size;
  } cases[] = {
      {"scene.json", nullptr, 15},
      {"empty.json", nullptr, 0},
      {"link.json", nullptr, 15},
      {"big.json", "is larger than", 0},
      {"zero.json", "is not a regular file", 0},
      {"fifo.json", "is not a regular file", 0},
      {"folder.json", "is a directory", 0},
      {"missing.json", "no such file", 0},
  };
  for (const Case& c : cases) {
    // The text starts out filled, so the empty file shows that a successful read replaces old
    // content: the size must be 0, not the 9 of "left over".
    std::string text = "left over", error;
    bool ok = engine::ReadRegularFile(dir_ / c.name, text, error, 100);
    EXPECT_EQ(ok, c.error == nullptr) << c.name << ": " << error;
    if (c.error)
      EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    else
      EXPECT_EQ(text.size(), c.size) << c.name;
  }
}

}  // namespace
