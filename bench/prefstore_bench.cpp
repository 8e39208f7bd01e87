/*
 * Times the saving of one integer in two ways, through PrefStore and through a bare SQLite
 * statement, so that the gap between them shows what the store adds. Each benchmark opens its
 * database in a scratch directory of its own before the timed loop, then writes the same key with
 * a rising value, and closes the database afterwards.
 */
#include "engine/prefs/PrefStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A scratch directory that is removed when the benchmark ends.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "prefstore-bench-XXXXXX").string();
    // mkdtemp creates the directory and writes its real name over the X's in place, so pattern is
    // the path afterwards.
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// One committed save through the store: cache update, bound upsert, WAL commit.
void BM_PrefStoreSetInt(benchmark::State& state) {
  ScratchDir dir;
  engine::PrefStore::Open(dir.path() / "progress.db");
  if (!engine::PrefStore::IsPersistent()) state.SkipWithError("store did not open on disk");
  int value = 0;
  for (auto _ : state) engine::PrefStore::SetInt("IngameCash", ++value);
  // Closed before dir goes out of scope and deletes the files.
  engine::PrefStore::Close();
}
BENCHMARK(BM_PrefStoreSetInt);

// The floor: the same autocommit upsert on a bare prepared statement with the same pragmas.
void BM_SqliteInsertOrReplace(benchmark::State& state) {
  ScratchDir dir;
  sqlite3* db = nullptr;
  sqlite3_open((dir.path() / "bare.db").c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
               "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  if (sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1, &upsert, nullptr) !=
      SQLITE_OK)
    state.SkipWithError(sqlite3_errmsg(db));
  int value = 0;
  for (auto _ : state) {
    sqlite3_bind_text(upsert, 1, "IngameCash", -1, SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, ++value);
    const int rc = sqlite3_step(upsert);
    // A stepped statement must be reset before it can be bound again; rc already holds the result
    // of the step.
    sqlite3_reset(upsert);
    if (rc != SQLITE_DONE) {
      state.SkipWithError(sqlite3_errmsg(db));
      break;
    }
  }
  // sqlite3_close refuses to close a connection that still has unfinalized statements.
  sqlite3_finalize(upsert);
  sqlite3_close(db);
}
BENCHMARK(BM_SqliteInsertOrReplace);

}  // namespace
