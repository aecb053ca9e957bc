#include "game/persistence/PersistenceManager.h"

#include "engine/core/Console.h"
#include "engine/prefs/PreferenceStore.h"

bool PersistenceManager::HasKey(const std::string& key) { return engine::PreferenceStore::HasKey(key); }

void PersistenceManager::StoreText(const std::string& key, const std::string& text) {
  engine::PreferenceStore::SetString(key, text);
  engine::PreferenceStore::Save();
  engine::Console::Log("// Data Saved! " + text);
}

RecordJson PersistenceManager::LoadJson(const std::string& key) {
  if (!HasKey(key)) return nullptr;
  std::string text = LoadText(key);
  try {
    return RecordJson::parse(text);
  } catch (const RecordJson::parse_error& e) {
    ReportUnreadable(key, text, std::string("not valid JSON: ") + e.what());
  }
  return nullptr;
}

std::string PersistenceManager::LoadText(const std::string& key) { return engine::PreferenceStore::GetString(key); }

void PersistenceManager::ReportUnreadable(const std::string& key, const std::string& text, const std::string& problem) {
  constexpr size_t kShown = 200;
  std::string shown = text.size() > kShown ? text.substr(0, kShown) + "..." : text;
  engine::Console::Error(fmt::format("PersistenceManager: the record saved under '{}' cannot be read ({}); using the "
                                     "default record. Stored text: {}",
                                     key, problem, shown));
}
