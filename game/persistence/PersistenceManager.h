#pragma once
// Records (plain classes with a Fields list, see RecordJson.h) saved as compact JSON text in
// the preference store.
#include <string>

#include "game/persistence/RecordJson.h"

class PersistenceManager {
 public:
  // Stores the record's JSON under the key (replacing what was there) and flushes the store.
  template <class T>
  static void SaveData(const T& record, const std::string& key) {
    StoreText(key, record_json::Write(record).dump());
  }

  // The record stored under the key, or the default record itself when the key is absent.
  // A stored text that is not this record's JSON is logged as an error naming the key, and the
  // default record comes back: a damaged save never stops the game.
  template <class T>
  static T LoadData(const T& defaultRecord, const std::string& key) {
    if (!HasKey(key)) return defaultRecord;
    std::string text = LoadText(key);
    RecordJson json = ParseRecord(key, text);
    if (json.is_discarded()) return defaultRecord;
    try {
      T loaded{};
      record_json::Read(json, loaded, "");
      return loaded;
    } catch (const RecordFormatError& e) {
      ReportUnreadable(key, text, e.what());
    }
    return defaultRecord;
  }

  static bool HasKey(const std::string& key);

  // Saved records are small: anything far larger or deeper than the game writes is damage.
  static constexpr size_t kMaxRecordBytes = 256u << 10;
  static constexpr int kMaxRecordDepth = 32;

  // For records read leniently, member by member: the JSON stored under the key, or null when
  // the key is absent or its text is not JSON (logged as an error naming the key).
  static RecordJson LoadJson(const std::string& key);

 private:
  // The parsed text, or a discarded value once the problem is logged.
  static RecordJson ParseRecord(const std::string& key, const std::string& text);
  static void StoreText(const std::string& key, const std::string& text);
  static std::string LoadText(const std::string& key);
  static void ReportUnreadable(const std::string& key, const std::string& text, const std::string& problem);
};
