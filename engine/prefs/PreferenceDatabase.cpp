#include "engine/prefs/PreferenceDatabase.h"

#include <sqlite3.h>

#include <climits>
#include <csignal>
#include <cstdlib>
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

// Fault injection for the crash-consistency tests: NETKICK_KILL_AT_WRITE=N kills the process
// with SIGKILL just before its Nth write to a store file, as a phone's kill would.
void MaybeKillBeforeWrite() {
  static const long killAt = [] {
    const char* v = std::getenv("NETKICK_KILL_AT_WRITE");
    return v ? std::atol(v) : 0L;
  }();
  static long writes = 0;
  if (killAt > 0 && ++writes == killAt) raise(SIGKILL);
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
  std::string problem;
  // A kill during the very first writes can leave an empty file: a store that holds nothing
  // yet, which SQLite opens as such.
  if (IsEmptyFile(path_)) Console::Log(fmt::format("PreferenceStore: '{}' is empty; starting a fresh store in it", path_));
  int result = Connect(path_, problem);
  if (result == kConnected) return;
  // A store we may read but not write (a read-only file or folder) is still the player's
  // career: read it as it is, and say that nothing can be saved.
  std::string readOnlyProblem;
  if (result == kUnavailable && ConnectReadOnly(path_, readOnlyProblem) == kConnected) {
    Console::Error(fmt::format("PreferenceStore: '{}' can be read but not written ({}); progress will not be saved",
                               path_, problem));
    return;
  }

  if (result == kUnreadable) {
    std::string kept = SetAside();
    if (!kept.empty()) {
      if (Connect(path_, problem) == kConnected) {
        size_t salvaged = Salvage(kept);
        Console::Error(fmt::format(
            "PreferenceStore: '{}' is not a readable preference store ({}); kept it as '{}' and started a new store "
            "with the {} values that could still be read from it",
            path_, problem, kept, salvaged));
        return;
      }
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
  // A database holding other tables and none of ours belongs to something else: never add ours.
  std::string others;
  sqlite3_exec(db_, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name != 'preferences' LIMIT 3 ", JoinRows,
               &others, nullptr);
  std::string ours;
  sqlite3_exec(db_, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name = 'preferences'", JoinRows, &ours, nullptr);
  if (!others.empty() && ours.empty()) return fail(SQLITE_NOTADB, "a database of something else, with tables " + others);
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
  readOnly_ = sqlite3_db_readonly(db_, "main") == 1;
  if (readOnly_)
    Console::Error(fmt::format("PreferenceStore: '{}' is read-only; progress will not be saved", file));
  return kConnected;
}

// Copies every row SQLite can still read from a damaged store into this one: in key order up to
// the first damage, then backwards from the end up to it, so rows on both sides come back.
size_t PreferenceDatabase::Salvage(const std::string& damagedFile) {
  if (!db_ || !upsert_) return 0;
  std::error_code ec;
  const bool logBeside = fs::exists(damagedFile + "-wal", ec) && fs::exists(damagedFile + "-shm", ec);
  std::string uri = "file:" + damagedFile + (logBeside ? "?mode=ro" : "?immutable=1");
  if (damagedFile.find_first_of("?#") != std::string::npos) uri = damagedFile;
  sqlite3* old = nullptr;
  if (sqlite3_open_v2(uri.c_str(), &old, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
    sqlite3_close(old);
    return 0;
  }
  size_t copied = 0;
  Begin();
  for (const char* order : {"ASC", "DESC"}) {
    sqlite3_stmt* rows = nullptr;
    std::string sql = std::string("SELECT key, type, value FROM preferences ORDER BY key ") + order;
    if (sqlite3_prepare_v2(old, sql.c_str(), -1, &rows, nullptr) != SQLITE_OK) {
      sqlite3_finalize(rows);
      break;
    }
    while (sqlite3_step(rows) == SQLITE_ROW) {
      auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
      int type = sqlite3_column_int(rows, 1);
      int sqlType = sqlite3_column_type(rows, 2);
      if (!key || type < 0 || type > 2 || sqlType != SqlTypeOf(static_cast<PreferenceType>(type))) continue;
      std::string_view k(key, static_cast<size_t>(sqlite3_column_bytes(rows, 0)));
      if (Has(k)) continue;  // met already on the way up
      {
        StatementUse use(upsert_);
        BindKey(upsert_, k);
        sqlite3_bind_int(upsert_, 2, type);
        sqlite3_bind_value(upsert_, 3, sqlite3_column_value(rows, 2));
        if (sqlite3_step(upsert_) == SQLITE_DONE) ++copied;
      }
    }
    sqlite3_finalize(rows);
  }
  Commit();
  sqlite3_close(old);
  return copied;
}

int PreferenceDatabase::ConnectReadOnly(const std::string& file, std::string& problem) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    problem = "no store file";
    return kUnavailable;
  }
  auto fail = [&](const std::string& what) {
    problem = what;
    Disconnect();
    return kUnavailable;
  };
  // Without write access the log's shared-memory file cannot be made; a store with no log
  // beside it is read as it stands on disk.
  const bool logBeside = fs::exists(file + "-wal", ec) && fs::exists(file + "-shm", ec);
  std::string uri = "file:" + file + (logBeside ? "?mode=ro" : "?immutable=1");
  // '?' and '#' in a path would be read as the URI's own; such a path is opened plainly.
  if (file.find_first_of("?#") != std::string::npos) uri = file;
  int rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  if (rc != SQLITE_OK) return fail(Message());
  std::string report;
  if (sqlite3_exec(db_, "PRAGMA quick_check", JoinRows, &report, nullptr) != SQLITE_OK) return fail(Message());
  if (report != "ok") return fail(report);
  if (sqlite3_prepare_v3(db_, "SELECT type, value FROM preferences WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                         &select_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v3(db_, "SELECT 1 FROM preferences WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &exists_,
                         nullptr) != SQLITE_OK)
    return fail("not a preference table: " + Message());
  readOnly_ = true;
  return kConnected;
}

void PreferenceDatabase::Disconnect() {
  // Closing inside a transaction keeps what was written rather than dropping it.
  if (depth_ > 0 && db_) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  depth_ = 0;
  flushAfterCommit_ = false;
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

std::optional<PreferenceType> PreferenceDatabase::StoredType(std::string_view key) {
  if (!select_) return std::nullopt;
  BindKey(select_, key);
  std::optional<PreferenceType> type;
  if (sqlite3_step(select_) == SQLITE_ROW) {
    int stored = sqlite3_column_int(select_, 0);
    if (stored >= 0 && stored <= 2 && sqlite3_column_type(select_, 1) == SqlTypeOf(static_cast<PreferenceType>(stored)))
      type = static_cast<PreferenceType>(stored);
  }
  sqlite3_reset(select_);
  sqlite3_clear_bindings(select_);
  return type;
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
  if (readOnly_) return;
  if (!inMemory_) MaybeKillBeforeWrite();
  BindKey(bound, key);
  sqlite3_bind_int(bound, 2, static_cast<int>(type));
  if (sqlite3_step(bound) != SQLITE_DONE) {
    Console::Error(fmt::format("PreferenceStore: could not save '{}' in '{}': {}", key, path_, Message()));
    NoteWriteFailure();
  } else if (!inMemory_ && depth_ == 0) {
    web::SaveCommitted();
  }
}

void PreferenceDatabase::NoteWriteFailure() {
  // The file turned read-only under us (or the disk is full): later writes are refused at once.
  if (db_ && sqlite3_db_readonly(db_, "main") == 1) readOnly_ = true;
  writeFailed_ = true;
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
  if (!inMemory_) MaybeKillBeforeWrite();
  BindKey(erase_, key);
  if (sqlite3_step(erase_) != SQLITE_DONE)
    Console::Error(fmt::format("PreferenceStore: could not delete '{}' in '{}': {}", key, path_, Message()));
  else if (!inMemory_)
    web::SaveCommitted();
}

void PreferenceDatabase::DeleteAll() {
  if (!db_ || readOnly_) return;
  if (sqlite3_exec(db_, "DELETE FROM preferences", nullptr, nullptr, nullptr) != SQLITE_OK)
    Console::Error(fmt::format("PreferenceStore: could not erase every key in '{}': {}", path_, Message()));
  else if (!inMemory_)
    web::SaveCommitted();
}

void PreferenceDatabase::Begin() {
  if (!db_ || depth_++ > 0 || readOnly_) return;
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
    Console::Error(fmt::format("PreferenceStore: could not start a transaction in '{}': {}", path_, Message()));
}

void PreferenceDatabase::Commit() {
  if (!db_ || depth_ == 0 || --depth_ > 0) return;
  if (!inMemory_) MaybeKillBeforeWrite();
  // A failed write may have ended the transaction already; then there is nothing to commit.
  if (!sqlite3_get_autocommit(db_) && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    Console::Error(fmt::format("PreferenceStore: could not commit to '{}': {}", path_, Message()));
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  } else if (!inMemory_) {
    web::SaveCommitted();
  }
  if (flushAfterCommit_) {
    flushAfterCommit_ = false;
    Checkpoint();
  }
}

void PreferenceDatabase::Checkpoint() {
  if (!db_ || inMemory_ || readOnly_) return;
  if (depth_ > 0) {
    flushAfterCommit_ = true;
    return;
  }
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
