#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The player's saved progress: 32-bit ints and strings under case-sensitive keys.
// One process-wide store behind a static facade, so game code can read and write from anywhere.
// Every Set is committed to disk before it returns; reads come from an in-memory copy.
// A Set that cannot be committed (another process holds the lock past the busy timeout, the
// disk is full) keeps its change and writes it with the next Set, RetryUnsaved or Close;
// changes still unsaved at Close are reported as lost. Until Open is called the store lives
// in memory only. All calls are thread-safe.
class PrefStore {
 public:
  using Value = std::variant<int, std::string>;

  // Opens (creating if needed) the store file and its parent directories.
  // A file that is not a store of ours is moved aside as "<name>.bad-YYYYMMDD-HHMMSS" and a fresh one started;
  // a damaged store of ours is moved aside the same way and every row still readable goes into the fresh one.
  // A store written by a newer version of the game is never changed: its values are read where they can be
  // and this session keeps progress in memory.
  // If the store cannot be written, the values it holds are kept in memory and the session carries on from there.
  static void Open(const std::filesystem::path& file);
  // A store that never touches disk, for tests and tools.
  static void OpenInMemory();
  // Closes the current store and forgets its values; the store is then in memory until the next Open.
  static void Close();

  // $XDG_DATA_HOME/<folder>/progress.db, else ~/.local/share/<folder>/progress.db; the game
  // names the folder.
  static std::filesystem::path DefaultPath(std::string_view folder);
  // False when changes are kept in memory only.
  static bool IsPersistent();
  // Changes whose save failed and that wait for the next chance.
  static size_t UnsavedChanges();
  // Tries once more, briefly, to write held-back changes; true when none is left. The runner
  // calls it now and then, so a lock that clears is used even when the game saves nothing.
  static bool RetryUnsaved();

  // A missing key or a value of the other type gives the default.
  static int GetInt(std::string_view key, int defaultValue = 0);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetInt(std::string_view key, int value);
  static void SetString(std::string_view key, std::string_view value);

  static bool HasKey(std::string_view key);
  // The stored value with its type, for tools and traces.
  static std::optional<Value> Get(std::string_view key);
  // All keys, sorted.
  static std::vector<std::string> Keys();

  // Called after each change has been committed to the store file, with the store locked (so
  // it must not call back into PrefStore). The browser build copies the file to the page's
  // storage there. Null for none.
  static void SetCommitHook(std::function<void()> hook);
};

}  // namespace engine
