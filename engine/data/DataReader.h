#pragma once
// Checked reading of designer data (JSON). Every getter names the file and the field in its
// error, so a malformed asset stops start-up with a message instead of a silent default.
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {

class DataError : public std::runtime_error {
 public:
  DataError(const std::string& file, const std::string& field, const std::string& problem);
  const std::string& file() const { return file_; }
  const std::string& field() const { return field_; }

 private:
  std::string file_, field_;
};

class DataReader {
 public:
  DataReader(std::shared_ptr<const nlohmann::json> root, const nlohmann::json* node, std::string file, std::string path);

  // Reads and parses a file under the assets folder ("data/game.json"); throws DataError.
  static DataReader Load(const std::string& relativePath);
  static DataReader FromText(const std::string& text, const std::string& fileName);

  bool Has(const std::string& key) const;
  float Float(const std::string& key) const;
  float Float(const std::string& key, float fallback) const;
  int Int(const std::string& key) const;
  int Int(const std::string& key, int fallback) const;
  bool Bool(const std::string& key) const;
  bool Bool(const std::string& key, bool fallback) const;
  std::string String(const std::string& key) const;
  std::string String(const std::string& key, const std::string& fallback) const;
  Vector2 Vec2(const std::string& key) const;
  Vector3 Vec3(const std::string& key) const;
  Vector3 Vec3(const std::string& key, Vector3 fallback) const;
  engine::Color Color(const std::string& key) const;  // "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1
  engine::Color Color(const std::string& key, engine::Color fallback) const;
  std::vector<float> Floats(const std::string& key) const;
  std::vector<int> Ints(const std::string& key) const;
  std::vector<std::string> Strings(const std::string& key) const;
  DataReader Object(const std::string& key) const;
  std::vector<DataReader> Array(const std::string& key) const;
  std::vector<DataReader> Array(const std::string& key, bool optional) const;
  std::vector<std::string> Keys() const;
  // An enumerated text value: one of the names in `values`.
  template <class E>
  E Enum(const std::string& key, const std::map<std::string, E>& values) const {
    std::string s = String(key);
    auto it = values.find(s);
    if (it == values.end()) {
      std::string names;
      for (auto& [n, v] : values) names += (names.empty() ? "" : ", ") + n;
      Fail(key, "expected one of " + names + ", found \"" + s + "\"");
    }
    return it->second;
  }

  // A rule the loader checks itself (ranges, references).
  [[noreturn]] void Fail(const std::string& key, const std::string& problem) const;
  const nlohmann::json& json() const { return *node_; }
  // A value taken from json() by hand, checked as the getters check theirs (`key` names it).
  float CheckedFloat(const nlohmann::json& v, const std::string& key) const;
  int CheckedInt(const nlohmann::json& v, const std::string& key) const;
  const std::string& file() const { return file_; }
  std::string FieldPath(const std::string& key) const;

 private:
  const nlohmann::json& Need(const std::string& key) const;
  std::string Describe(const nlohmann::json& v) const;
  std::shared_ptr<const nlohmann::json> root_;
  const nlohmann::json* node_;
  std::string file_;
  std::string path_;
};

}  // namespace engine
