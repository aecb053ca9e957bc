#pragma once
// The device's key-value preference store: ints, floats and texts by key, saved in a SQLite
// file in the data folder. Every write is committed before the call returns, so a process that
// is killed loses nothing it wrote.
//
// The store opens lazily at Application::persistentDataPath() and follows that folder when it
// changes (tests switch folders per case). Open(file) pins one file until Close().
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PreferenceDatabase.h"

namespace engine {

// One saved key with its type and value, as a replay carries the store it started from.
struct PreferenceEntry {
  std::string key;
  PreferenceType type = PreferenceType::Int;
  int intValue = 0;
  float floatValue = 0;
  std::string text;
  bool operator==(const PreferenceEntry&) const = default;
};

class PreferenceStore {
 public:
  static constexpr const char* kFileName = "preferences.db";

  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  // An absent key, or one holding another type (logged as a warning), reads as the default.
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes are already committed; this also makes them safe from a power loss.
  static void Save();

  // Every write made while one lives is committed as one, when the outermost one ends: a
  // process killed before that loses them all, never some. They nest.
  class Transaction {
   public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
  };

  // Pins the store to one file (created when missing); false when it could only be kept in
  // memory. Close() lets the store follow the data folder again.
  static bool Open(const std::string& filePath);
  static void Close();
  static bool IsOpen();

  // False when what is written will not outlast the run: the store is read-only, lives in
  // memory, or the file has refused a write.
  static bool CanSave();

  // The file in use (opens the store if needed); ":memory:" when no file could be opened.
  static std::string Path();
  static std::vector<std::string> Keys();
  // Every key with its type and value, and the same written back.
  static std::vector<PreferenceEntry> Entries();
  static void Restore(const std::vector<PreferenceEntry>& entries);
  // SQLite's integrity check of the open file: "ok" when sound, else the problems found.
  static std::string CheckIntegrity();
};

}  // namespace engine
