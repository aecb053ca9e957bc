#include "engine/prefs/PreferenceDatabase.h"

#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Console.h"
#include "engine/platform/WebPlatform.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// WAL with synchronous=NORMAL: each write is its own transaction, and a commit has reached the
// operating system when the call returns, so a killed process loses nothing and the file stays
// consistent. Only a power loss could undo the latest commits; Checkpoint() (the store's flush)
// syncs the log into the file and closes that window too.
constexpr const char* kSetUp[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"};

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS preferences ("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID";

// Collects the first column of every row, joined by "; ".
int JoinRows(void* out, int, char** values, char**) {
  auto& s = *static_cast<std::string*>(out);
  s += (s.empty() ? "" : "; ") + std::string(values[0] ? values[0] : "");
  return 0;
}

const char* TypeName(PreferenceType t) {
  switch (t) {
    case PreferenceType::Int: return "an int";
    case PreferenceType::Float: return "a float";
    case PreferenceType::Text: return "a text";
  }
  return "a value";
}

int SqlTypeOf(PreferenceType t) {
  switch (t) {
    case PreferenceType::Int: return SQLITE_INTEGER;
    case PreferenceType::Float: return SQLITE_FLOAT;
    case PreferenceType::Text: return SQLITE_TEXT;
  }
  return SQLITE_NULL;
}

bool MeansUnreadable(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Resets a statement and drops its bindings when a read or write is done with it.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* s) : s_(s) {}
  ~StatementUse() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  StatementUse(const StatementUse&) = delete;

 private:
  sqlite3_stmt* s_;
};

void BindKey(sqlite3_stmt* s, std::string_view key) {
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

bool IsEmptyFile(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) != 0) return false;
  // A log with content means the store is just being created; let SQLite replay it.
  auto wal = path + "-wal";
  return !(fs::exists(wal, ec) && fs::file_size(wal, ec) > 0);
}

}  // namespace

PreferenceDatabase::PreferenceDatabase(std::string filePath) : path_(std::move(filePath)) {
  std::string problem = "the file is empty";
  int result = IsEmptyFile(path_) ? kUnreadable : Connect(path_, problem);
  if (result == kConnected) return;

  if (result == kUnreadable) {
    std::string kept = SetAside();
    if (!kept.empty()) {
      Console::Error(fmt::format(
          "PreferenceStore: '{}' is not a readable preference store ({}); kept it as '{}' and started an empty store",
          path_, problem, kept));
      if (Connect(path_, problem) == kConnected) return;
    } else {
      problem += "; it could not be renamed out of the way";
    }
  }
  Console::Error(fmt::format("PreferenceStore: cannot open '{}' ({}); preferences will last only for this run", path_,
                             problem));
  inMemory_ = true;
  Connect(":memory:", problem);
}

PreferenceDatabase::~PreferenceDatabase() { Disconnect(); }

std::string PreferenceDatabase::Message() const { return db_ ? sqlite3_errmsg(db_) : "no connection"; }

// On failure `problem` says why; kUnreadable when the file itself is at fault.
int PreferenceDatabase::Connect(const std::string& file, std::string& problem) {
  auto fail = [&](int rc, const std::string& what) {
    problem = what;
    Disconnect();
    return MeansUnreadable(rc) ? kUnreadable : kUnavailable;
  };
  int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc, Message());
  sqlite3_busy_timeout(db_, 2000);
  for (const char* sql : kSetUp) {
    rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, Message());
  }
  std::string report;
  rc = sqlite3_exec(db_, "PRAGMA quick_check", JoinRows, &report, nullptr);
  if (rc != SQLITE_OK) return fail(rc, Message());
  if (report != "ok") return fail(SQLITE_CORRUPT, report);
  rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc, Message());

  struct {
    sqlite3_stmt** target;
    const char* sql;
  } statements[] = {
      {&select_, "SELECT type, value FROM preferences WHERE key = ?1"},
      {&upsert_, "INSERT OR REPLACE INTO preferences (key, type, value) VALUES (?1, ?2, ?3)"},
      {&exists_, "SELECT 1 FROM preferences WHERE key = ?1"},
      {&erase_, "DELETE FROM preferences WHERE key = ?1"},
  };
  for (auto& s : statements) {
    rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.target, nullptr);
    // A table of that name laid out otherwise belongs to something else: not our store.
    if (rc != SQLITE_OK) return fail(SQLITE_NOTADB, "not a preference table: " + Message());
  }
  return kConnected;
}

void PreferenceDatabase::Disconnect() {
  for (sqlite3_stmt** s : {&select_, &upsert_, &exists_, &erase_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

std::string PreferenceDatabase::SetAside() {
  std::error_code ec;
  std::string kept;
  for (int n = 1; n < 10000; ++n) {
    std::string candidate = path_ + ".corrupt-" + std::to_string(n);
    if (!fs::exists(candidate, ec)) {
      kept = candidate;
      break;
    }
  }
  if (kept.empty()) return {};
  fs::rename(path_, kept, ec);
  if (ec) return {};
  for (const char* side : {"-wal", "-shm"})
    if (fs::exists(path_ + side, ec)) fs::rename(path_ + side, kept + side, ec);
  return kept;
}

sqlite3_stmt* PreferenceDatabase::Find(std::string_view key, PreferenceType wanted) {
  if (!select_) return nullptr;
  BindKey(select_, key);
  int rc = sqlite3_step(select_);
  if (rc == SQLITE_ROW) {
    int stored = sqlite3_column_int(select_, 0);
    int sqlType = sqlite3_column_type(select_, 1);
    if (stored == static_cast<int>(wanted) && sqlType == SqlTypeOf(wanted)) return select_;
    bool known = stored >= 0 && stored <= 2 && sqlType == SqlTypeOf(static_cast<PreferenceType>(stored));
    Console::Warning(fmt::format("PreferenceStore: '{}' holds {}, not {}; reading the default instead", key,
                                 known ? TypeName(static_cast<PreferenceType>(stored)) : "a damaged value",
                                 TypeName(wanted)));
  } else if (rc != SQLITE_DONE) {
    Console::Error(fmt::format("PreferenceStore: could not read '{}' from '{}': {}", key, path_, Message()));
  }
  sqlite3_reset(select_);
  sqlite3_clear_bindings(select_);
  return nullptr;
}

void PreferenceDatabase::Write(std::string_view key, PreferenceType type, sqlite3_stmt* bound) {
  StatementUse use(bound);
  BindKey(bound, key);
  sqlite3_bind_int(bound, 2, static_cast<int>(type));
  if (sqlite3_step(bound) != SQLITE_DONE)
    Console::Error(fmt::format("PreferenceStore: could not save '{}' in '{}': {}", key, path_, Message()));
  else if (!inMemory_)
    web::SaveCommitted();
}

void PreferenceDatabase::SetInt(std::string_view key, int64_t value) {
  if (!upsert_) return;
  sqlite3_bind_int64(upsert_, 3, value);
  Write(key, PreferenceType::Int, upsert_);
}

void PreferenceDatabase::SetFloat(std::string_view key, double value) {
  if (!upsert_) return;
  sqlite3_bind_double(upsert_, 3, value);
  Write(key, PreferenceType::Float, upsert_);
}

void PreferenceDatabase::SetText(std::string_view key, std::string_view value) {
  if (!upsert_) return;
  sqlite3_bind_text(upsert_, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
  Write(key, PreferenceType::Text, upsert_);
}

std::optional<int> PreferenceDatabase::GetInt(std::string_view key) {
  sqlite3_stmt* s = Find(key, PreferenceType::Int);
  if (!s) return std::nullopt;
  StatementUse use(s);
  int64_t v = sqlite3_column_int64(s, 1);
  if (v < INT_MIN || v > INT_MAX) {
    Console::Warning(fmt::format("PreferenceStore: '{}' holds {}, beyond an int; reading the default instead", key, v));
    return std::nullopt;
  }
  return static_cast<int>(v);
}

std::optional<float> PreferenceDatabase::GetFloat(std::string_view key) {
  sqlite3_stmt* s = Find(key, PreferenceType::Float);
  if (!s) return std::nullopt;
  StatementUse use(s);
  return static_cast<float>(sqlite3_column_double(s, 1));
}

std::optional<std::string> PreferenceDatabase::GetText(std::string_view key) {
  sqlite3_stmt* s = Find(key, PreferenceType::Text);
  if (!s) return std::nullopt;
  StatementUse use(s);
  auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
  return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 1)));
}

bool PreferenceDatabase::Has(std::string_view key) {
  if (!exists_) return false;
  StatementUse use(exists_);
  BindKey(exists_, key);
  return sqlite3_step(exists_) == SQLITE_ROW;
}

void PreferenceDatabase::Delete(std::string_view key) {
  if (!erase_) return;
  StatementUse use(erase_);
  BindKey(erase_, key);
  if (sqlite3_step(erase_) != SQLITE_DONE)
    Console::Error(fmt::format("PreferenceStore: could not delete '{}' in '{}': {}", key, path_, Message()));
  else if (!inMemory_)
    web::SaveCommitted();
}

void PreferenceDatabase::DeleteAll() {
  if (!db_) return;
  if (sqlite3_exec(db_, "DELETE FROM preferences", nullptr, nullptr, nullptr) != SQLITE_OK)
    Console::Error(fmt::format("PreferenceStore: could not erase every key in '{}': {}", path_, Message()));
  else if (!inMemory_)
    web::SaveCommitted();
}

void PreferenceDatabase::Checkpoint() {
  if (!db_ || inMemory_) return;
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc != SQLITE_OK) Console::Error(fmt::format("PreferenceStore: could not flush '{}': {}", path_, Message()));
}

std::vector<std::string> PreferenceDatabase::Keys() {
  std::vector<std::string> keys;
  if (!db_) return keys;
  auto collect = [](void* out, int, char** values, char**) {
    static_cast<std::vector<std::string>*>(out)->emplace_back(values[0] ? values[0] : "");
    return 0;
  };
  sqlite3_exec(db_, "SELECT key FROM preferences ORDER BY key", collect, &keys, nullptr);
  return keys;
}

std::string PreferenceDatabase::IntegrityCheck() {
  if (!db_) return "no connection";
  std::string report;
  if (sqlite3_exec(db_, "PRAGMA integrity_check", JoinRows, &report, nullptr) != SQLITE_OK) return Message();
  return report;
}

}  // namespace engine
