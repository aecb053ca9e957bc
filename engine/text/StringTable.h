/*
 * Keeps one table's texts in an ordered map: Set stores or replaces a text, and Find looks one up
 * by its exact key.
 */
#pragma once
// One table of one locale: keys to texts (smart strings, see SmartFormat.h).
#include <map>
#include <string>
#include <vector>

namespace engine {

class StringTable {
 public:
  StringTable(std::string name, std::string localeCode) : name_(std::move(name)), locale_(std::move(localeCode)) {}
  const std::string& name() const { return name_; }
  const std::string& localeCode() const { return locale_; }

  void Set(const std::string& key, std::string text) { entries_[key] = std::move(text); }
  // Null for an unknown key. The pointer stays valid while other keys are added, but a Set of the
  // same key changes the text behind it.
  const std::string* Find(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
  }
  const std::map<std::string, std::string>& entries() const { return entries_; }
  std::vector<std::string> Keys() const;

 private:
  std::string name_, locale_;
  std::map<std::string, std::string> entries_;
};

}  // namespace engine
