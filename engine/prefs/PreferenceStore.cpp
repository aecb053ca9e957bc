/*
 * Gives the process one key-value store by forwarding static calls to a single PreferenceDatabase
 * held in shared state. Reads and writes reach it through Db(), which opens the file in the data
 * folder on first use and replaces it when that folder's path changes, unless Open has pinned a
 * file. Open, Close, IsOpen and the end of a Transaction use the shared state directly, so they
 * bypass that lazy opening.
 */
#include "engine/prefs/PreferenceStore.h"

#include <filesystem>
#include <memory>

#include "engine/core/Application.h"
#include "engine/prefs/PreferenceDatabase.h"

namespace engine {
namespace {

struct StoreState {
  std::unique_ptr<PreferenceDatabase> db;
  bool pinned = false;  // opened on an explicit file: do not follow the data folder
};

StoreState& State() {
  static StoreState state;
  return state;
}

std::string FileInDataFolder() { return Application::persistentDataPath() + "/" + PreferenceStore::kFileName; }

// The path is compared on each call, so a folder change takes effect at the next access without
// any notification. The returned reference dies with the next swap, Open or Close, so fetch it
// anew instead of keeping it.
PreferenceDatabase& Db() {
  StoreState& s = State();
  if (!s.pinned) {
    std::string wanted = FileInDataFolder();
    if (!s.db || s.db->path() != wanted) {
      s.db.reset();  // close the old file before another may be opened
      EnsureDirectory(Application::persistentDataPath());
      s.db = std::make_unique<PreferenceDatabase>(wanted);
    }
  }
  return *s.db;
}

}  // namespace

void PreferenceStore::SetInt(std::string_view key, int value) { Db().SetInt(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Db().SetFloat(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) { Db().SetText(key, value); }

int PreferenceStore::GetInt(std::string_view key, int defaultValue) { return Db().GetInt(key).value_or(defaultValue); }
float PreferenceStore::GetFloat(std::string_view key, float defaultValue) {
  return Db().GetFloat(key).value_or(defaultValue);
}
std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
  auto v = Db().GetText(key);
  return v ? *v : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) { return Db().Has(key); }
void PreferenceStore::DeleteKey(std::string_view key) { Db().Delete(key); }
void PreferenceStore::DeleteAll() { Db().DeleteAll(); }
void PreferenceStore::Save() { Db().Checkpoint(); }

PreferenceStore::Transaction::Transaction() { Db().Begin(); }
// Looks at State() because Db() would open a file after Close() just to commit nothing.
PreferenceStore::Transaction::~Transaction() {
  // The store may have been closed meanwhile; a fresh one has nothing of ours to commit.
  if (State().db) State().db->Commit();
}

bool PreferenceStore::Open(const std::string& filePath) {
  StoreState& s = State();
  // The old database is released first, so reopening the same file does not meet its own earlier
  // connection.
  s.db.reset();
  auto parent = std::filesystem::path(filePath).parent_path();
  // A bare file name has an empty parent path and needs no folder.
  if (!parent.empty()) EnsureDirectory(parent.string());
  s.db = std::make_unique<PreferenceDatabase>(filePath);
  s.pinned = true;
  return !s.db->inMemory();
}

// Closing is not final: with the pin cleared, the next access through Db() opens the file in the
// data folder.
void PreferenceStore::Close() {
  State().db.reset();
  State().pinned = false;
}

bool PreferenceStore::CanSave() {
  PreferenceDatabase& db = Db();
  return !db.inMemory() && !db.readOnly() && !db.writeFailed();
}

bool PreferenceStore::IsOpen() { return State().db != nullptr; }

std::string PreferenceStore::Path() { return Db().inMemory() ? ":memory:" : Db().path(); }
std::vector<std::string> PreferenceStore::Keys() { return Db().Keys(); }
// Fills only the value field that matches the stored type. The others keep their defaults, which
// lets two entries be compared field by field.
std::vector<PreferenceEntry> PreferenceStore::Entries() {
  PreferenceDatabase& db = Db();
  std::vector<PreferenceEntry> out;
  for (const std::string& key : db.Keys()) {
    PreferenceEntry e;
    e.key = key;
    auto type = db.StoredType(key);
    if (!type) continue;  // a damaged value reads as absent, so a replay starts without it too
    e.type = *type;
    if (e.type == PreferenceType::Int) {
      auto i = db.GetInt(key);
      if (!i) continue;
      e.intValue = *i;
    } else if (e.type == PreferenceType::Float) {
      e.floatValue = db.GetFloat(key).value_or(0.0f);
    } else {
      e.text = db.GetText(key).value_or("");
    }
    out.push_back(std::move(e));
  }
  return out;
}

// Overwrites or adds the given keys and leaves others in place, so it does not by itself reproduce
// an exact earlier state.
void PreferenceStore::Restore(const std::vector<PreferenceEntry>& entries) {
  // Must stay a named local: it lives until the function returns, so the writes below are
  // committed together.
  Transaction all;
  for (const PreferenceEntry& e : entries) {
    if (e.type == PreferenceType::Int) SetInt(e.key, e.intValue);
    else if (e.type == PreferenceType::Float) SetFloat(e.key, e.floatValue);
    else SetString(e.key, e.text);
  }
}

std::string PreferenceStore::CheckIntegrity() { return Db().IntegrityCheck(); }

}  // namespace engine
