// The hook the browser build copies its store file with: once per change that reached the file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/prefs/PrefStore.h"

using engine::PrefStore;
namespace fs = std::filesystem;

TEST(PrefStoreCommitHook, RunsOncePerChangeThatReachedTheFile) {
  std::string pattern = (fs::temp_directory_path() / "prefhook-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  int commits = 0;
  PrefStore::SetCommitHook([&] { ++commits; });

  PrefStore::OpenInMemory();
  PrefStore::SetInt("a", 1);
  EXPECT_EQ(commits, 0);  // nothing on disk, nothing to copy

  PrefStore::Open(fs::path(pattern) / "progress.db");
  PrefStore::SetInt("Transport", 2);
  PrefStore::SetString("name", "Skipper");
  PrefStore::SetInt("Transport", 2);  // unchanged: not written
  EXPECT_EQ(commits, 2);

  PrefStore::SetCommitHook(nullptr);
  PrefStore::SetInt("Transport", 3);
  EXPECT_EQ(commits, 2);
  PrefStore::Close();
  fs::remove_all(pattern);
}
