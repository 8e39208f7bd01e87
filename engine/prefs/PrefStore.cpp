#include "engine/prefs/PrefStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr long long kApplicationId = 0x48524252;  // marks a database file as ours ("HRBR")
constexpr long long kSchemaVersion = 1;

// Everything the store has to say is a warning: progress is at stake whenever it speaks.
void LogLine(const std::string& text) { log::Write(log::Level::Warn, "prefs", text); }

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// std::less<> lets string_view keys look up without building a std::string.
using Values = std::map<std::string, PrefStore::Value, std::less<>>;

// What an open can run into, and what the store does about it:
//   Foreign     not a database of ours (garbage, someone else's): moved aside, a fresh store starts;
//   Damaged     ours but damaged: moved aside, its readable rows carried into a fresh store;
//   Newer       written by a newer version of the game: left untouched, this session runs from memory;
//   Unwritable  cannot be written (permissions, a lock that does not clear, a full disk): the
//               file is left as it is and this session runs from memory, from what can be read.
enum class Failure { None, Foreign, Damaged, Newer, Unwritable };

struct Problem {
  Failure failure = Failure::None;
  std::string reason;
  explicit operator bool() const { return failure != Failure::None; }
};

// How long a save waits for another process's lock, and how long a retry of held-back
// changes waits: a retry runs in the middle of play, so it must not stall a frame for long.
constexpr int kBusyTimeoutMs = 2000;
constexpr int kRetryBusyTimeoutMs = 20;

Problem SqliteProblem(sqlite3* db, int rc, std::string_view doing) {
  const int primary = rc & 0xff;
  Failure failure = primary == SQLITE_NOTADB    ? Failure::Foreign
                    : primary == SQLITE_CORRUPT ? Failure::Damaged
                                                : Failure::Unwritable;
  std::string reason = std::string(doing) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  return {failure, std::move(reason)};
}

Statement Prepare(sqlite3* db, const char* sql, int& rc) {
  sqlite3_stmt* statement = nullptr;
  rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  return Statement(statement);
}

// Runs a statement that yields one row and reads its first column as text.
Problem QueryText(sqlite3* db, const char* sql, std::string& out) {
  int rc = SQLITE_OK;
  Statement statement = Prepare(db, sql, rc);
  if (rc == SQLITE_OK) rc = sqlite3_step(statement.get());
  if (rc != SQLITE_ROW) return SqliteProblem(db, rc, sql);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
  out = text ? text : "";
  return {};
}

Problem QueryInt(sqlite3* db, const char* sql, long long& out) {
  int rc = SQLITE_OK;
  Statement statement = Prepare(db, sql, rc);
  if (rc == SQLITE_OK) rc = sqlite3_step(statement.get());
  if (rc != SQLITE_ROW) return SqliteProblem(db, rc, sql);
  out = sqlite3_column_int64(statement.get(), 0);
  return {};
}

Problem Execute(sqlite3* db, const char* sql) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  return rc == SQLITE_OK ? Problem{} : SqliteProblem(db, rc, sql);
}

// Checks the file is our store at our schema version; an empty database is reported as fresh.
Problem CheckIdentity(sqlite3* db, bool& fresh) {
  long long applicationId = 0, version = 0, objects = 0;
  if (Problem p = QueryInt(db, "PRAGMA application_id", applicationId)) return p;
  if (Problem p = QueryInt(db, "PRAGMA user_version", version)) return p;
  if (Problem p = QueryInt(db, "SELECT count(*) FROM sqlite_schema", objects)) return p;
  fresh = applicationId == 0 && version == 0 && objects == 0;
  if (fresh) return {};
  if (applicationId != kApplicationId) return {Failure::Foreign, "not a progress store (wrong application id)"};
  if (version > kSchemaVersion)
    return {Failure::Newer, "it was written by a newer version of the game (schema version " + std::to_string(version) +
                                ", this one knows up to " + std::to_string(kSchemaVersion) + ")"};
  if (version != kSchemaVersion) return {Failure::Damaged, "schema version " + std::to_string(version)};
  std::string verdict;
  if (Problem p = QueryText(db, "PRAGMA quick_check", verdict)) return p;
  if (verdict != "ok") return {Failure::Damaged, "quick_check: " + verdict};
  return {};
}

// One row into the values; false for a value that is neither a 32-bit int nor text.
bool DecodeRow(sqlite3_stmt* row, Values& values) {
  const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
  std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
  const int type = sqlite3_column_type(row, 1);
  const long long number = sqlite3_column_int64(row, 1);
  if (type == SQLITE_INTEGER && number >= std::numeric_limits<int>::min() &&
      number <= std::numeric_limits<int>::max()) {
    values[std::move(key)] = static_cast<int>(number);
    return true;
  }
  if (type == SQLITE_TEXT) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
    values[std::move(key)] = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 1)));
    return true;
  }
  return false;
}

// Reads every row; rows that are neither a 32-bit int nor text are skipped, not fatal.
Problem LoadValues(sqlite3* db, Values& values) {
  int rc = SQLITE_OK;
  Statement select = Prepare(db, "SELECT key, value FROM prefs", rc);
  if (rc == SQLITE_ERROR) return {Failure::Damaged, std::string("wrong schema: ") + sqlite3_errmsg(db)};
  if (rc != SQLITE_OK) return SqliteProblem(db, rc, "reading values");
  int skipped = 0;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW)
    if (!DecodeRow(select.get(), values)) ++skipped;
  if (rc != SQLITE_DONE) return SqliteProblem(db, rc, "reading values");
  if (skipped > 0) LogLine("skipped " + std::to_string(skipped) + " value(s) that are neither int nor text");
  return {};
}

// The rows of a damaged store that can still be read: in key order up to the first damaged
// page, then backwards from the last key down to the damage, so one bad page costs only
// the rows on it.
Values SalvageRows(sqlite3* db) {
  Values values;
  for (const char* sql :
       {"SELECT key, value FROM prefs ORDER BY key", "SELECT key, value FROM prefs ORDER BY key DESC"}) {
    int rc = SQLITE_OK;
    Statement select = Prepare(db, sql, rc);
    if (rc != SQLITE_OK) return values;
    Values part;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
      const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
      if (keyText && values.count(std::string_view(keyText, size_t(sqlite3_column_bytes(select.get(), 0)))))
        break;  // the backward pass met the forward one
      DecodeRow(select.get(), part);
    }
    values.merge(part);
    if (rc == SQLITE_DONE) break;  // read to the end: nothing is left for the backward pass
  }
  return values;
}

// True when the open file starts with a SQLite header carrying our application id.
bool HasOurHeader(int fd) {
  unsigned char header[100];
  if (::pread(fd, header, sizeof header, 0) != ssize_t(sizeof header)) return false;
  if (std::memcmp(header, "SQLite format 3", 16) != 0) return false;
  const long long id = (long long)header[68] << 24 | header[69] << 16 | header[70] << 8 | header[71];
  return id == kApplicationId;
}

// Sets a file's mode to owner-only, but only a regular file of our own that is empty or our
// store: never through a symbolic link, never another user's or another program's file.
void TightenMode(const fs::path& file, bool create) {
  const int fd =
      ::open(file.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | (create ? O_CREAT : 0), 0600);
  if (fd < 0) return;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 0777) != 0600 &&
      (info.st_size == 0 || HasOurHeader(fd)))
    ::fchmod(fd, 0600);
  ::close(fd);
}

// Creates the file 0600 before SQLite sees it (SQLite gives the -wal and -shm files the same
// mode) and tightens an older, looser store. Anything but a regular file at the path (a FIFO,
// a device, a folder, a link to one) is refused: SQLite would block on it or read it forever.
Problem PrepareFile(const fs::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) return {Failure::Unwritable, "not a regular file"};
  } else if (errno != ENOENT) {
    return {Failure::Unwritable, std::error_code(errno, std::generic_category()).message()};
  } else {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 && errno != EEXIST)
      return {Failure::Unwritable,
              "cannot open for writing: " + std::error_code(errno, std::generic_category()).message()};
    if (fd >= 0) ::close(fd);
  }
  TightenMode(file, false);
  for (const char* side : {"-wal", "-shm"}) TightenMode(file.native() + side, false);
  return {};
}

// While on, closing the database neither checkpoints nor deletes its -wal, so a rejected file is kept as found.
void LeaveFilesAsFound(sqlite3* db, bool on) {
  int flag = on ? 1 : 0;
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, flag, nullptr);
  sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &flag);
}

// A writable store: the database, its reused statements and the values it held on open.
struct Opened {
  Db db;
  Statement upsert, begin, commit, rollback;
  Values values;
};

Problem OpenWritable(const fs::path& file, Opened& out) {
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (ec) return {Failure::Unwritable, "cannot create " + file.parent_path().string() + ": " + ec.message()};
  if (Problem p = PrepareFile(file)) return p;

  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Db db(raw);
  if (rc != SQLITE_OK) return SqliteProblem(db.get(), rc, "open");
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);  // another instance may hold the write lock for a moment
  LeaveFilesAsFound(db.get(), true);

  // Everything up to loadValues only reads, so a file that turns out not to be ours is moved aside unchanged.
  bool fresh = false;
  if (Problem p = CheckIdentity(db.get(), fresh)) return p;
  if (!fresh) {
    if (Problem p = LoadValues(db.get(), out.values)) return p;
  }
  LeaveFilesAsFound(db.get(), false);
  // WAL commits append to one file, so a killed process leaves either the whole change or none of it.
  std::string mode;
  if (Problem p = QueryText(db.get(), "PRAGMA journal_mode=WAL", mode)) return p;
  if (mode != "wal") LogLine("journal mode is '" + mode + "', not wal; saves stay atomic but slower");
  // NORMAL skips the fsync per commit: a killed process loses nothing, only a power cut might drop the last saves.
  if (Problem p = Execute(db.get(), "PRAGMA synchronous=NORMAL")) return p;
  if (fresh) {
    // One transaction, so a half-created store never exists on disk.
    const std::string create =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
        "PRAGMA application_id=" +
        std::to_string(kApplicationId) +
        ";"
        "PRAGMA user_version=" +
        std::to_string(kSchemaVersion) +
        ";"
        "COMMIT;";
    if (Problem p = Execute(db.get(), create.c_str())) {
      sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
      return p;
    }
  }

  struct {
    Statement* into;
    const char* sql;
  } statements[] = {{&out.upsert, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)"},
                    {&out.begin, "BEGIN IMMEDIATE"},
                    {&out.commit, "COMMIT"},
                    {&out.rollback, "ROLLBACK"}};
  for (auto& s : statements) {
    int prepared = SQLITE_OK;
    *s.into = Prepare(db.get(), s.sql, prepared);
    if (prepared != SQLITE_OK) return SqliteProblem(db.get(), prepared, "preparing saves");
  }
  out.db = std::move(db);
  return {};
}

std::string UriFor(const fs::path& file, const char* query) {
  std::string uri = "file:";
  std::error_code ec;
  for (char c : fs::absolute(file, ec).string()) {
    if (c == '%')
      uri += "%25";
    else if (c == '?')
      uri += "%3f";
    else if (c == '#')
      uri += "%23";
    else
      uri += c;
  }
  return uri + query;
}

// Opens a file read-only. immutable=1 covers a read-only directory where SQLite cannot create
// the -shm file; it is only tried after a plain read-only open, which still sees changes
// sitting in an existing -wal.
template <class Use>
bool WithReadOnly(const fs::path& file, Use&& use) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  for (const char* query : {"?mode=ro", "?mode=ro&immutable=1"}) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(UriFor(file, query).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    Db db(raw);
    if (rc == SQLITE_OK && use(db.get())) return true;
  }
  return false;
}

// Best effort to keep the player's progress when the store cannot be written, or was written
// by a newer version whose rows may still read as ours.
Values ReadableValues(const fs::path& file) {
  Values values;
  WithReadOnly(file, [&](sqlite3* db) {
    bool fresh = false;
    Problem p = CheckIdentity(db, fresh);
    if (p && p.failure != Failure::Newer) return false;
    Values read;
    if (fresh || LoadValues(db, read)) return fresh;
    values = std::move(read);
    return true;
  });
  return values;
}

// What can still be read from a damaged store of ours (moved aside by then).
Values SalvageValues(const fs::path& file) {
  Values values;
  WithReadOnly(file, [&](sqlite3* db) {
    values = SalvageRows(db);
    return !values.empty();
  });
  return values;
}

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Renames the file (and any side files, keeping their suffixes so the copy still opens) to "<name>.bad-<time>".
std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
  std::error_code ec;
  const std::string stem = file.native() + ".bad-" + Timestamp();
  fs::path bad = stem;
  for (int n = 1; fs::exists(bad, ec); ++n) bad = stem + "-" + std::to_string(n);
  fs::rename(file, bad, ec);
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  for (const char* side : {"-wal", "-shm", "-journal"}) {
    const fs::path from = file.native() + side;
    if (fs::exists(from, ec)) fs::rename(from, bad.native() + side, ec);
  }
  return bad;
}

// The one process-wide store: a cache of every value, mirrored to SQLite while it is writable.
// A save that fails (a lock that outlasts the busy timeout, a full disk) keeps its change,
// and every later chance (the next save, a retry, closing) writes all held-back changes in
// one transaction, so what is on disk is always the state after some save, never a mix.
class Store {
 public:
  void Open(const fs::path& file) {
    std::lock_guard lock(mutex_);
    CloseLocked();
    Opened opened;
    Problem problem = OpenWritable(file, opened);
    if (problem.failure == Failure::Newer) {
      // Starting it over would lose progress the player can still reach with that version.
      values_ = ReadableValues(file);
      LogLine("store " + file.string() + " is left untouched: " + problem.reason +
              "; progress this session is kept in memory only");
      return;
    }
    Values salvaged;
    if (problem.failure == Failure::Foreign || problem.failure == Failure::Damaged) {
      opened = Opened{};
      std::string error;
      const std::optional<fs::path> bad = MoveAside(file, error);
      if (!bad) {
        LogLine("store " + file.string() + " unreadable (" + problem.reason + ") and cannot be moved aside (" + error +
                "); left in place, running from memory this session");
        values_ = problem.failure == Failure::Damaged ? SalvageValues(file) : Values{};
        return;
      }
      if (problem.failure == Failure::Damaged) salvaged = SalvageValues(*bad);
      LogLine("store " + file.string() + " unreadable (" + problem.reason + "); moved aside to " +
              bad->filename().string() +
              (problem.failure == Failure::Damaged
                   ? ", " + std::to_string(salvaged.size()) + " value(s) read from it go into a fresh store"
                   : ", starting fresh"));
      problem = OpenWritable(file, opened);
    }
    if (problem) {
      values_ = salvaged.empty() ? ReadableValues(file) : std::move(salvaged);
      LogLine("cannot write store " + file.string() + " (" + problem.reason +
              "); keeping progress in memory this session");
      return;
    }
    db_ = std::move(opened.db);
    upsert_ = std::move(opened.upsert);
    begin_ = std::move(opened.begin);
    commit_ = std::move(opened.commit);
    rollback_ = std::move(opened.rollback);
    values_ = std::move(opened.values);
    for (auto& [key, value] : salvaged) {
      values_[key] = value;
      held_[key] = std::move(value);
    }
    WriteHeld(kBusyTimeoutMs);
  }

  void OpenInMemory() {
    std::lock_guard lock(mutex_);
    CloseLocked();
  }

  void Close() {
    std::lock_guard lock(mutex_);
    CloseLocked();
  }

  void SetCommitHook(std::function<void()> hook) {
    std::lock_guard lock(mutex_);
    commitHook_ = std::move(hook);
  }

  bool IsPersistent() {
    std::lock_guard lock(mutex_);
    return db_ != nullptr;
  }

  size_t Unsaved() {
    std::lock_guard lock(mutex_);
    return held_.size();
  }

  bool Retry() {
    std::lock_guard lock(mutex_);
    return held_.empty() || WriteHeld(kRetryBusyTimeoutMs);
  }

  bool Has(std::string_view key) {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
  }

  std::optional<PrefStore::Value> Get(std::string_view key) {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }

  std::vector<std::string> Keys() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
  }

  void Set(std::string_view key, PrefStore::Value value) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;  // unchanged: nothing to write
    if (it == values_.end())
      it = values_.emplace(std::string(key), std::move(value)).first;
    else
      it->second = std::move(value);
    if (!db_) return;
    held_[it->first] = it->second;
    // While saves fail, each new one only tries briefly: the game must not stall on every coin.
    WriteHeld(failing_ ? kRetryBusyTimeoutMs : kBusyTimeoutMs);
  }

 private:
  bool Bind(const std::string& key, const PrefStore::Value& value) {
    sqlite3_stmt* statement = upsert_.get();
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* number = std::get_if<int>(&value)) {
      sqlite3_bind_int(statement, 2, *number);
    } else {
      const std::string& text = std::get<std::string>(value);
      sqlite3_bind_text(statement, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
  }

  bool Step(const Statement& statement) {
    const int rc = sqlite3_step(statement.get());
    sqlite3_reset(statement.get());
    return rc == SQLITE_DONE;
  }

  // Writes every held-back change; true when none is left. One change is its own
  // transaction; several go in one, all or none.
  bool WriteHeld(int busyMs) {
    if (!db_ || held_.empty()) return true;
    sqlite3_busy_timeout(db_.get(), busyMs);
    bool ok;
    if (held_.size() == 1) {
      ok = Bind(held_.begin()->first, held_.begin()->second);
    } else {
      ok = Step(begin_);
      for (auto it = held_.begin(); ok && it != held_.end(); ++it) ok = Bind(it->first, it->second);
      ok = ok && Step(commit_);
      if (!ok && !sqlite3_get_autocommit(db_.get())) Step(rollback_);
    }
    if (ok) {
      if (failing_) LogLine("saved " + std::to_string(held_.size()) + " change(s) held back by failed saves");
      failing_ = false;
      held_.clear();
      if (commitHook_) commitHook_();
      return true;
    }
    if (!failing_)
      LogLine("cannot save '" + held_.begin()->first + "' (" + sqlite3_errmsg(db_.get()) +
              "); the change is kept and written at the next chance");
    failing_ = true;
    return false;
  }

  void CloseLocked() {
    if (!WriteHeld(kBusyTimeoutMs)) {
      std::string keys;
      for (const auto& [key, value] : held_) keys += (keys.empty() ? "'" : ", '") + key + "'";
      log::Write(log::Level::Error, "prefs",
                 std::to_string(held_.size()) + " change(s) could not be saved and are lost: " + keys);
    }
    held_.clear();
    failing_ = false;
    rollback_.reset();
    commit_.reset();
    begin_.reset();
    upsert_.reset();
    db_.reset();
    values_.clear();
  }

  std::mutex mutex_;
  std::function<void()> commitHook_;
  Db db_;  // null while running from memory
  // Declared after db_ so they are finalized first.
  Statement upsert_, begin_, commit_, rollback_;
  Values values_;
  Values held_;  // changes not yet on disk
  bool failing_ = false;
};

Store& TheStore() {
  static Store instance;
  return instance;
}

}  // namespace

void PrefStore::Open(const std::filesystem::path& file) { TheStore().Open(file); }
void PrefStore::OpenInMemory() { TheStore().OpenInMemory(); }
void PrefStore::Close() { TheStore().Close(); }

std::filesystem::path PrefStore::DefaultPath(std::string_view folder) {
  // Relative XDG paths are invalid by that convention and are ignored.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && *dataHome && fs::path(dataHome).is_absolute()) return fs::path(dataHome) / folder / "progress.db";
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    const passwd* user = getpwuid(getuid());
    home = user ? user->pw_dir : nullptr;
  }
  const fs::path base = home && *home ? fs::path(home) / ".local" / "share" : fs::path(".");
  return base / folder / "progress.db";
}

bool PrefStore::IsPersistent() { return TheStore().IsPersistent(); }
size_t PrefStore::UnsavedChanges() { return TheStore().Unsaved(); }
bool PrefStore::RetryUnsaved() { return TheStore().Retry(); }

int PrefStore::GetInt(std::string_view key, int defaultValue) {
  const std::optional<Value> value = TheStore().Get(key);
  const int* number = value ? std::get_if<int>(&*value) : nullptr;
  return number ? *number : defaultValue;
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) {
  std::optional<Value> value = TheStore().Get(key);
  std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
  return text ? std::move(*text) : std::string(defaultValue);
}

void PrefStore::SetInt(std::string_view key, int value) { TheStore().Set(key, value); }
void PrefStore::SetString(std::string_view key, std::string_view value) { TheStore().Set(key, std::string(value)); }
bool PrefStore::HasKey(std::string_view key) { return TheStore().Has(key); }
std::optional<PrefStore::Value> PrefStore::Get(std::string_view key) { return TheStore().Get(key); }
std::vector<std::string> PrefStore::Keys() { return TheStore().Keys(); }
void PrefStore::SetCommitHook(std::function<void()> hook) { TheStore().SetCommitHook(std::move(hook)); }

}  // namespace engine
