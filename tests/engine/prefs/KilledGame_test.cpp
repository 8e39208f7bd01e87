// The real game killed at random moments while it saves progress: every time, the store it
// leaves opens whole (integrity ok, nothing moved aside) and holds exactly the saves it
// finished, in the order it made them.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/PrefStore.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using engine::PrefStore;

constexpr int kSaves = 3000;

// `harbour` saving k0=0, k1=1, ... one commit each, then running a frame.
pid_t StartGame(const fs::path& dataDir) {
  std::vector<std::string> args = {HARBOUR_EXE, "--headless", "--data-dir", dataDir.string(),
                                   "--frames",  "1",          "--log",      "off"};
  for (int i = 0; i < kSaves; ++i) {
    args.push_back("--pref");
    args.push_back("k" + std::to_string(i) + "=" + std::to_string(i));
  }
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, HARBOUR_EXE, nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

// Waits until the game has made its store (its write-ahead log appears with the first save);
// the bound only keeps a broken build from hanging the suite.
bool WaitForStore(const fs::path& dataDir) {
  for (int i = 0; i < 600000; ++i) {
    if (fs::exists(dataDir / "progress.db-wal")) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return false;
}

std::string IntegrityOf(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string verdict = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW)
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    sqlite3_finalize(check);
  }
  sqlite3_close(db);
  return verdict;
}

// How many of k0, k1, ... the store holds, checking they are a prefix with the right values.
int CommittedPrefix(const std::string& round) {
  int count = 0;
  for (const std::string& key : PrefStore::Keys())
    if (key.size() > 1 && key[0] == 'k' && key.find_first_not_of("0123456789", 1) == std::string::npos) ++count;
  for (int i = 0; i < count; ++i)
    EXPECT_EQ(PrefStore::GetInt("k" + std::to_string(i), -1), i) << round << ": k" << i << " of " << count;
  return count;
}

TEST(KilledGame, LeavesAStoreThatOpensWholeWithAPrefixOfItsSaves) {
  const fs::path root = fs::temp_directory_path() / ("harbour-killed-" + std::to_string(::getpid()));
  fs::remove_all(root);
  // In a sanitizer build the killed games have no exit to check leaks at; the one that ends
  // normally is checked by the runner's own tests.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string asanBefore = asan ? asan : "";
  setenv("ASAN_OPTIONS", (asanBefore + (asanBefore.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);

  // A run left alone saves everything; how long its saves take spreads the kill moments.
  pid_t whole = StartGame(root / "whole");
  ASSERT_GT(whole, 0);
  ASSERT_TRUE(WaitForStore(root / "whole"));
  auto begin = std::chrono::steady_clock::now();
  int status = 0;
  waitpid(whole, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  const auto span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begin);
  PrefStore::Open(root / "whole" / "progress.db");
  EXPECT_EQ(CommittedPrefix("whole run"), kSaves);
  PrefStore::Close();

  std::mt19937 random(13);
  std::uniform_int_distribution<long long> moment(0, span.count());
  int partial = 0;
  for (int round = 0; round < 30; ++round) {
    const std::string name = "round " + std::to_string(round);
    const fs::path dir = root / std::to_string(round);
    pid_t pid = StartGame(dir);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForStore(dir)) << name;
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));  // picks the moment; nothing is timed
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);

    EXPECT_EQ(IntegrityOf(dir / "progress.db"), "ok") << name;
    PrefStore::Open(dir / "progress.db");
    EXPECT_TRUE(PrefStore::IsPersistent()) << name;
    int saved = CommittedPrefix(name);
    partial += saved > 0 && saved < kSaves;
    PrefStore::Close();
    for (const auto& entry : fs::directory_iterator(dir))
      EXPECT_EQ(entry.path().filename().string().find(".bad-"), std::string::npos) << name << ": moved aside";
  }
  // How many land mid-way depends on how busy the machine is; a few are enough to mean something.
  EXPECT_GT(partial, 2) << "some kills should land in the middle of the saves";
  setenv("ASAN_OPTIONS", asanBefore.c_str(), 1);
  fs::remove_all(root);
}

}  // namespace
