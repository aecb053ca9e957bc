#pragma once
// One SQLite connection holding the table of typed key/values behind PreferenceStore.
// A file that is not a readable store is set aside under a new name and replaced by an empty
// store; if no file can be opened at all the values live in memory for the run.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

enum class PreferenceType { Int = 0, Float = 1, Text = 2 };

class PreferenceDatabase {
 public:
  explicit PreferenceDatabase(std::string filePath);
  ~PreferenceDatabase();
  PreferenceDatabase(const PreferenceDatabase&) = delete;
  PreferenceDatabase& operator=(const PreferenceDatabase&) = delete;

  const std::string& path() const { return path_; }
  bool inMemory() const { return inMemory_; }
  // Opened for reading only: nothing written reaches the file.
  bool readOnly() const { return readOnly_; }
  // A write was refused by the file (read-only, disk full) since the store opened.
  bool writeFailed() const { return writeFailed_; }

  void SetInt(std::string_view key, int64_t value);
  void SetFloat(std::string_view key, double value);
  void SetText(std::string_view key, std::string_view value);
  std::optional<int> GetInt(std::string_view key);
  std::optional<float> GetFloat(std::string_view key);
  std::optional<std::string> GetText(std::string_view key);

  // The type a key holds; empty when absent or damaged.
  std::optional<PreferenceType> StoredType(std::string_view key);
  bool Has(std::string_view key);
  void Delete(std::string_view key);
  void DeleteAll();
  void Checkpoint();
  // Writes between the outermost Begin() and its Commit() reach the file together or not at
  // all; nested pairs join the outer one. The flush waits for the outermost commit.
  void Begin();
  void Commit();
  int transactionDepth() const { return depth_; }
  std::vector<std::string> Keys();
  std::string IntegrityCheck();

 private:
  // The select statement positioned on the key's row when it holds the wanted type; else null.
  sqlite3_stmt* Find(std::string_view key, PreferenceType wanted);
  void Write(std::string_view key, PreferenceType type, sqlite3_stmt* bound);
  static constexpr int kConnected = 0, kUnreadable = 1, kUnavailable = 2;
  int Connect(const std::string& file, std::string& problem);
  int ConnectReadOnly(const std::string& file, std::string& problem);
  size_t Salvage(const std::string& damagedFile);
  void NoteWriteFailure();
  void Disconnect();
  std::string SetAside();
  std::string Message() const;

  std::string path_;
  bool inMemory_ = false;
  bool readOnly_ = false;
  bool writeFailed_ = false;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* exists_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  int depth_ = 0;
  bool flushAfterCommit_ = false;
};

}  // namespace engine
