/*
 * Moves record text in and out of the preference store and turns failures into log entries.
 * ParseRecord serves both LoadData and LoadJson and marks a failure with a discarded value, which
 * the first answers with the default record and the second with null.
 */
#include "game/persistence/PersistenceManager.h"

#include "engine/core/Console.h"
#include "engine/data/JsonText.h"
#include "engine/prefs/PreferenceStore.h"

bool PersistenceManager::HasKey(const std::string& key) { return engine::PreferenceStore::HasKey(key); }

void PersistenceManager::StoreText(const std::string& key, const std::string& text) {
  engine::PreferenceStore::SetString(key, text);
  engine::PreferenceStore::Save();
  constexpr size_t kLogged = 1000;
  // Checked after the write, so it decides only which message is logged.
  if (!engine::PreferenceStore::CanSave()) {
    engine::Console::Warning("// Data not saved (the store cannot be written): " + key);
    return;
  }
  engine::Console::Log("// Data Saved! " + (text.size() > kLogged ? text.substr(0, kLogged) + "..." : text));
}

RecordJson PersistenceManager::ParseRecord(const std::string& key, const std::string& text) {
  std::string problem;
  // Text beyond the size or depth limit fails here just like broken JSON, with the reason left in
  // problem.
  auto parsed = engine::ParseJson<RecordJson>(text, problem, {kMaxRecordBytes, kMaxRecordDepth});
  if (parsed) return std::move(*parsed);
  ReportUnreadable(key, text, problem);
  // Discarded differs from null, because the stored text "null" is valid JSON and must not look
  // like a failure.
  return RecordJson(RecordJson::value_t::discarded);
}

RecordJson PersistenceManager::LoadJson(const std::string& key) {
  if (!HasKey(key)) return nullptr;
  RecordJson json = ParseRecord(key, LoadText(key));
  return json.is_discarded() ? RecordJson(nullptr) : json;
}

std::string PersistenceManager::LoadText(const std::string& key) { return engine::PreferenceStore::GetString(key); }

// LoadData also calls this for valid JSON that does not fit the record.
void PersistenceManager::ReportUnreadable(const std::string& key, const std::string& text, const std::string& problem) {
  constexpr size_t kShown = 200;
  std::string shown = text.size() > kShown ? text.substr(0, kShown) + "..." : text;
  engine::Console::Error(fmt::format("PersistenceManager: the record saved under '{}' cannot be read ({}); using the "
                                     "default record. Stored text: {}",
                                     key, problem, shown));
}
