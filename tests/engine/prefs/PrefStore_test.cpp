#include "engine/prefs/PrefStore.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using engine::PrefStore;

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void RunSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

unsigned ModeOf(const fs::path& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 ? info.st_mode & 0777u : 0u;
}

// Stores moved aside in dir, without their -wal and -shm side files.
std::vector<fs::path> MovedAside(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".bad-") != std::string::npos && !name.ends_with("-wal") && !name.ends_with("-shm"))
      found.push_back(entry.path());
  }
  return found;
}

// Runs body in a forked child (to drop privileges, set limits or be killed) and returns its exit code.
int ExitCodeOfChild(const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int ChildFailure(const char* what) {
  std::fprintf(stderr, "child check failed: %s\n", what);
  return 1;
}

class PrefStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrefStore::Close();
    std::string pattern = (fs::temp_directory_path() / "prefstore-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    PrefStore::Close();
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(dir_, ec))
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }
  fs::path file() const { return dir_ / "progress.db"; }

  fs::path dir_;
};

TEST_F(PrefStoreTest, WithoutOpenValuesLiveInMemoryWithTypedDefaults) {
  EXPECT_FALSE(PrefStore::IsPersistent());
  EXPECT_EQ(PrefStore::GetInt("IngameCash"), 0);
  EXPECT_EQ(PrefStore::GetInt("IngameCash", -7), -7);
  EXPECT_EQ(PrefStore::GetString("ShipName"), "");
  EXPECT_EQ(PrefStore::GetString("ShipName", "Tug"), "Tug");
  EXPECT_FALSE(PrefStore::HasKey("IngameCash"));
  EXPECT_EQ(PrefStore::Get("IngameCash"), std::nullopt);

  PrefStore::SetInt("IngameCash", 250);
  PrefStore::SetString("ShipName", "Ferry");
  PrefStore::SetInt("ingamecash", 1);  // keys are case-sensitive
  EXPECT_EQ(PrefStore::GetInt("IngameCash"), 250);
  EXPECT_EQ(PrefStore::GetString("ShipName"), "Ferry");
  // A value of the other type is treated as missing.
  EXPECT_EQ(PrefStore::GetString("IngameCash", "none"), "none");
  EXPECT_EQ(PrefStore::GetInt("ShipName", 3), 3);
  EXPECT_EQ(PrefStore::Get("ShipName"), PrefStore::Value(std::string("Ferry")));
  EXPECT_EQ(PrefStore::Keys(), (std::vector<std::string>{"IngameCash", "ShipName", "ingamecash"}));

  PrefStore::Close();
  EXPECT_TRUE(PrefStore::Keys().empty());
}

TEST_F(PrefStoreTest, ValuesAndTheirTypesSurviveCloseAndReopen) {
  const fs::path nested = dir_ / "a" / "b" / "progress.db";
  PrefStore::Open(nested);
  ASSERT_TRUE(PrefStore::IsPersistent());
  PrefStore::SetInt("Max", INT_MAX);
  PrefStore::SetInt("Min", INT_MIN);
  PrefStore::SetString("Empty", "");
  PrefStore::SetString("Digits", "42");  // text that looks like a number stays text
  PrefStore::SetString("Binary", std::string_view("a\0b", 3));
  PrefStore::SetInt("Changes", 1);
  PrefStore::SetString("Changes", "now text");
  PrefStore::Close();

  PrefStore::Open(nested);
  EXPECT_TRUE(PrefStore::IsPersistent());
  EXPECT_EQ(PrefStore::GetInt("Max"), INT_MAX);
  EXPECT_EQ(PrefStore::GetInt("Min"), INT_MIN);
  EXPECT_EQ(PrefStore::Get("Empty"), PrefStore::Value(std::string()));
  EXPECT_EQ(PrefStore::Get("Digits"), PrefStore::Value(std::string("42")));
  EXPECT_EQ(PrefStore::GetString("Binary"), std::string("a\0b", 3));
  EXPECT_EQ(PrefStore::Get("Changes"), PrefStore::Value(std::string("now text")));
  EXPECT_EQ(PrefStore::Keys().size(), 6u);
  EXPECT_TRUE(MovedAside(nested.parent_path()).empty());
}

TEST_F(PrefStoreTest, StoreFilesAreReadableByTheOwnerOnly) {
  const mode_t previous = umask(0);  // the most permissive umask must not leak through
  PrefStore::Open(file());
  PrefStore::SetInt("Coins", 1);
  EXPECT_EQ(ModeOf(file()), 0600u);
  EXPECT_EQ(ModeOf(file().string() + "-wal"), 0600u);
  EXPECT_EQ(ModeOf(file().string() + "-shm"), 0600u);
  PrefStore::Close();

  ::chmod(file().c_str(), 0644);  // an older, looser file is tightened on open
  PrefStore::Open(file());
  EXPECT_EQ(ModeOf(file()), 0600u);
  umask(previous);
}

// A real store with enough rows to span many pages, closed so everything sits in the main file.
void MakeStore(const fs::path& file, int rows) {
  PrefStore::Open(file);
  for (int i = 0; i < rows; ++i) PrefStore::SetString("key" + std::to_string(i), std::string(100, 'v'));
  PrefStore::Close();
}

struct UnreadableCase {
  const char* name;
  std::function<void(const fs::path&)> make;
  size_t salvaged;  // at least this many of the rows come back
};
void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class UnreadableStoreTest : public PrefStoreTest, public ::testing::WithParamInterface<UnreadableCase> {};

// Foreign files start a fresh store; a damaged one of ours gives its readable rows to it.
TEST_P(UnreadableStoreTest, IsMovedAsideWithItsBytesAndAFreshStoreKeepsWhatCanBeRead) {
  GetParam().make(file());
  const std::string original = ReadBytes(file());
  ASSERT_FALSE(original.empty());

  PrefStore::Open(file());
  EXPECT_TRUE(PrefStore::IsPersistent());
  const std::vector<std::string> kept = PrefStore::Keys();
  EXPECT_GE(kept.size(), GetParam().salvaged);
  for (const std::string& key : kept) EXPECT_EQ(PrefStore::GetString(key), std::string(100, 'v')) << key;
  const std::vector<fs::path> bad = MovedAside(dir_);
  ASSERT_EQ(bad.size(), 1u);
  EXPECT_TRUE(ReadBytes(bad[0]) == original);  // not EXPECT_EQ: a failure would print the whole file
  EXPECT_TRUE(bad[0].filename().string().starts_with("progress.db.bad-"));

  PrefStore::SetInt("Coins", 5);
  PrefStore::Close();
  PrefStore::Open(file());
  EXPECT_EQ(PrefStore::GetInt("Coins"), 5);
  EXPECT_EQ(PrefStore::Keys().size(), kept.size() + 1) << "the salvaged rows are in the new store";
  EXPECT_EQ(MovedAside(dir_).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableStoreTest,
    ::testing::Values(
        UnreadableCase{"Garbage",
                       [](const fs::path& f) {
                         std::string bytes(5000, '\x5a');
                         bytes += "not a database";
                         WriteBytes(f, bytes);
                       },
                       0},
        UnreadableCase{"SomeoneElsesDatabase",
                       [](const fs::path& f) { RunSql(f, "CREATE TABLE scores(name TEXT, points INT);"); }, 0},
        UnreadableCase{"OurIdButWrongColumns",
                       [](const fs::path& f) {
                         RunSql(f,
                                "CREATE TABLE prefs(name TEXT, amount INT);"
                                "PRAGMA application_id=1213350482; PRAGMA user_version=1;");
                       },
                       0},
        UnreadableCase{"Truncated",
                       [](const fs::path& f) {
                         MakeStore(f, 500);
                         fs::resize_file(f, fs::file_size(f) / 2);
                       },
                       0},
        // One leaf page of the 500 rows overwritten: only the rows on it are lost.
        UnreadableCase{"OneDamagedPage",
                       [](const fs::path& f) {
                         MakeStore(f, 500);
                         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
                         io.seekp(4096 * 6);
                         const std::string junk(4096, '\xa5');
                         io.write(junk.data(), std::streamsize(junk.size()));
                       },
                       450}),
    [](const auto& info) { return std::string(info.param.name); });

// A store from a newer version of the game is neither moved nor changed, and its values still count.
TEST_F(PrefStoreTest, ANewerVersionsStoreIsLeftUntouched) {
  MakeStore(file(), 3);
  RunSql(file(), "PRAGMA user_version=2;");
  const std::string original = ReadBytes(file());
  std::vector<std::string> lines;
  engine::log::SetSink([&](engine::log::Level, std::string_view, std::string_view m) { lines.emplace_back(m); });
  PrefStore::Open(file());
  engine::log::SetSink({});

  EXPECT_FALSE(PrefStore::IsPersistent());
  EXPECT_EQ(PrefStore::Keys().size(), 3u);
  PrefStore::SetInt("Coins", 7);
  PrefStore::Close();
  EXPECT_TRUE(ReadBytes(file()) == original);
  EXPECT_TRUE(MovedAside(dir_).empty());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("is left untouched: it was written by a newer version of the game (schema version 2"),
            std::string::npos)
      << lines[0];
}

TEST_F(PrefStoreTest, SideFilesMoveAsideWithTheirStore) {
  WriteBytes(file(), std::string(4096, '\x01'));
  WriteBytes(file().string() + "-wal", "old wal");
  PrefStore::Open(file());
  const std::vector<fs::path> bad = MovedAside(dir_);
  ASSERT_EQ(bad.size(), 1u);
  // The -wal keeps its suffix so the moved copy still opens as one database.
  EXPECT_EQ(ReadBytes(bad[0].string() + "-wal"), "old wal");
  PrefStore::SetInt("Coins", 1);
  PrefStore::Close();
  PrefStore::Open(file());
  EXPECT_EQ(PrefStore::Keys(), std::vector<std::string>{"Coins"});
}

TEST_F(PrefStoreTest, UncreatableLocationRunsFromMemory) {
  WriteBytes(dir_ / "blocker", "a file where a directory should be");
  PrefStore::Open(dir_ / "blocker" / "progress.db");
  EXPECT_FALSE(PrefStore::IsPersistent());
  PrefStore::SetInt("Coins", 9);
  EXPECT_EQ(PrefStore::GetInt("Coins"), 9);
}

constexpr uid_t kNobody = 65534;

// Gives the test tree to an unprivileged user, since permission bits do not stop root.
void HandToUnprivilegedUser(const fs::path& dir) {
  if (geteuid() != 0) return;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    ASSERT_EQ(::chown(entry.path().c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(::chown(dir.c_str(), kNobody, kNobody), 0);
}

int BecomeUnprivilegedUser() {
  if (geteuid() != 0) return 0;
  return setgid(kNobody) == 0 && setuid(kNobody) == 0 ? 0 : ChildFailure("drop privileges");
}

struct ReadOnlyCase {
  const char* name;
  mode_t fileMode;
};
void PrintTo(const ReadOnlyCase& c, std::ostream* os) { *os << c.name; }

class ReadOnlyStoreTest : public PrefStoreTest, public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(ReadOnlyStoreTest, KeepsSavedProgressReadableAndLeavesTheFileUntouched) {
  PrefStore::Open(file());
  PrefStore::SetInt("Coins", 120);
  PrefStore::Close();
  const std::string original = ReadBytes(file());
  HandToUnprivilegedUser(dir_);
  ::chmod(file().c_str(), GetParam().fileMode);
  ::chmod(dir_.c_str(), 0500);

  const int code = ExitCodeOfChild([&] {
    if (int failed = BecomeUnprivilegedUser()) return failed;
    PrefStore::Open(file());
    if (PrefStore::IsPersistent()) return ChildFailure("should run from memory");
    if (PrefStore::GetInt("Coins") != 120) return ChildFailure("saved value readable");
    PrefStore::SetInt("Coins", 130);
    if (PrefStore::GetInt("Coins") != 130) return ChildFailure("change kept in memory");
    PrefStore::Close();
    return 0;
  });
  EXPECT_EQ(code, 0);
  ::chmod(dir_.c_str(), 0700);
  EXPECT_TRUE(ReadBytes(file()) == original);
  EXPECT_TRUE(MovedAside(dir_).empty());
}

INSTANTIATE_TEST_SUITE_P(Directory, ReadOnlyStoreTest,
                         ::testing::Values(ReadOnlyCase{"WritableFile", 0600}, ReadOnlyCase{"ReadOnlyFile", 0400}),
                         [](const auto& info) { return std::string(info.param.name); });

// A full disk fails saves only while it lasts: the changes wait and land, in one piece, once
// there is room again; what cannot be written by Close is reported, not dropped silently.
TEST_F(PrefStoreTest, SavesThatFailOnAFullDiskLandAtTheNextChance) {
  const int code = ExitCodeOfChild([&] {
    std::vector<std::string> errors;
    engine::log::SetSink([&](engine::log::Level level, std::string_view, std::string_view m) {
      if (level == engine::log::Level::Error) errors.emplace_back(m);
    });
    PrefStore::Open(file());
    PrefStore::SetInt("Before", 1);
    // A file size cap makes writes fail the way a full disk does, until it is lifted.
    signal(SIGXFSZ, SIG_IGN);
    rlimit cap{};
    getrlimit(RLIMIT_FSIZE, &cap);
    const rlimit full{64 * 1024, cap.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full);
    const std::string big(1 << 20, 'x');
    PrefStore::SetString("Big", big);
    PrefStore::SetInt("During", 2);
    if (!PrefStore::IsPersistent()) return ChildFailure("the store stays on disk");
    if (PrefStore::UnsavedChanges() != 2) return ChildFailure("both changes wait");
    if (PrefStore::GetString("Big") != big || PrefStore::GetInt("During") != 2) return ChildFailure("values in memory");
    if (PrefStore::RetryUnsaved()) return ChildFailure("still full");
    setrlimit(RLIMIT_FSIZE, &cap);
    if (!PrefStore::RetryUnsaved() || PrefStore::UnsavedChanges() != 0)
      return ChildFailure("written once there is room");
    // Full again at the end of the session: the loss is reported.
    setrlimit(RLIMIT_FSIZE, &full);
    PrefStore::SetString("Bigger", big + big);
    PrefStore::Close();
    if (errors.size() != 1 ||
        errors[0].find("1 change(s) could not be saved and are lost: 'Bigger'") == std::string::npos)
      return ChildFailure("loss at close reported");
    return 0;
  });
  ASSERT_EQ(code, 0);

  PrefStore::Open(file());
  EXPECT_EQ(PrefStore::Keys(), (std::vector<std::string>{"Before", "Big", "During"}));
  EXPECT_TRUE(MovedAside(dir_).empty());
}

// Another process holding the store's lock (a second copy of the game, a backup tool) delays
// saves past the busy timeout; they are written once the lock clears, not dropped.
TEST_F(PrefStoreTest, SavesBlockedByAnotherProcesssLockAreWrittenWhenItClears) {
  PrefStore::Open(file());
  PrefStore::SetInt("Coins", 100);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  PrefStore::SetInt("Coins", 1600);  // waits out the busy timeout, then holds the change
  PrefStore::SetInt("a", 2);
  EXPECT_TRUE(PrefStore::IsPersistent());
  EXPECT_EQ(PrefStore::UnsavedChanges(), 2u);
  EXPECT_EQ(PrefStore::GetInt("Coins"), 1600);
  EXPECT_FALSE(PrefStore::RetryUnsaved());

  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  EXPECT_TRUE(PrefStore::RetryUnsaved());
  EXPECT_EQ(PrefStore::UnsavedChanges(), 0u);
  PrefStore::Close();
  PrefStore::Open(file());
  EXPECT_EQ(PrefStore::GetInt("Coins"), 1600);
  EXPECT_EQ(PrefStore::GetInt("a"), 2);
}

// The mode is only ever tightened on our own store: a link's target or a foreign file keeps it.
TEST_F(PrefStoreTest, NeitherALinksTargetNorAForeignFileHasItsModeChanged) {
  const fs::path foreign = dir_ / "notes.txt";
  WriteBytes(foreign, "someone's notes");
  ::chmod(foreign.c_str(), 0644);
  fs::create_symlink(foreign, file());
  PrefStore::Open(file());
  EXPECT_EQ(ModeOf(foreign), 0644u);
  EXPECT_EQ(ReadBytes(foreign), "someone's notes");
  PrefStore::Close();

  fs::remove_all(dir_);
  fs::create_directories(dir_);
  WriteBytes(file(), std::string(5000, 'z'));
  ::chmod(file().c_str(), 0644);
  PrefStore::Open(file());
  ASSERT_EQ(MovedAside(dir_).size(), 1u);
  EXPECT_EQ(ModeOf(MovedAside(dir_)[0]), 0644u);
}

// Something that is no file at the store's path is left alone, and the game does not hang on it.
TEST_F(PrefStoreTest, AFifoAtTheStoresPathRunsFromMemory) {
  ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
  PrefStore::Open(file());
  EXPECT_FALSE(PrefStore::IsPersistent());
  PrefStore::SetInt("Coins", 3);
  EXPECT_EQ(PrefStore::GetInt("Coins"), 3);
}

// A process killed at an arbitrary point while saving leaves exactly the saves it completed, in order.
TEST_F(PrefStoreTest, KilledWriterLeavesAPrefixOfItsSaves) {
  constexpr int kRounds = 30;
  constexpr int kWrites = 100000;
  for (int round = 0; round < kRounds; ++round) {
    const fs::path store = dir_ / std::to_string(round) / "progress.db";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(ready[0]);
      PrefStore::Open(store);
      PrefStore::SetInt("k0", 0);
      const char byte = 1;
      if (write(ready[1], &byte, 1) != 1) _exit(1);
      for (int i = 1; i <= kWrites; ++i) PrefStore::SetInt("k" + std::to_string(i), i);
      _exit(0);
    }
    close(ready[1]);
    char byte = 0;
    const bool started = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    // Only picks the kill point, spread over a few WAL checkpoints; nothing here is timed.
    if (started) usleep(200 + static_cast<useconds_t>(round * 1979 % 20000));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    ASSERT_TRUE(started) << "round " << round;

    PrefStore::Open(store);
    ASSERT_TRUE(PrefStore::IsPersistent()) << "round " << round;
    const std::vector<std::string> keys = PrefStore::Keys();
    ASSERT_FALSE(keys.empty()) << "round " << round;
    for (int i = 0; i < static_cast<int>(keys.size()); ++i)
      ASSERT_EQ(PrefStore::GetInt("k" + std::to_string(i), -1), i) << "round " << round;
    EXPECT_TRUE(MovedAside(store.parent_path()).empty()) << "round " << round;
    PrefStore::Close();
  }
}

class DefaultPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"XDG_DATA_HOME", "HOME"})
      if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
  }
  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
  }
  std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(DefaultPathTest, PrefersAbsoluteXdgDataHomeThenHome) {
  setenv("HOME", "/home/player", 1);
  setenv("XDG_DATA_HOME", "/data", 1);
  EXPECT_EQ(PrefStore::DefaultPath("harbour"), fs::path("/data/harbour/progress.db"));
  setenv("XDG_DATA_HOME", "relative/data", 1);
  EXPECT_EQ(PrefStore::DefaultPath("harbour"), fs::path("/home/player/.local/share/harbour/progress.db"));
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(PrefStore::DefaultPath("harbour"), fs::path("/home/player/.local/share/harbour/progress.db"));
}

}  // namespace
