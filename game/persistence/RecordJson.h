#pragma once
// Saved records as compact JSON: an object of the record's data fields under their declared
// names, in declaration order; ints, floats, bools, texts, lists and nested records.
//
// A record lists its fields once, in declaration order, for writing and for reading:
//   template <class Self, class Field> static void Fields(Self& self, Field&& field) {
//     field("currentLevel", self.currentLevel);
//     field("isUnlocked", self.isUnlocked);
//   }
// Reading is strict: a missing or unexpected member, or a value of another type, is an error
// (RecordFormatError naming the member), so a damaged save never half-loads.
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

using RecordJson = nlohmann::ordered_json;

template <class T>
concept JsonRecord = requires(T& t) { T::Fields(t, [](const char*, auto&) {}); };

class RecordFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace record_json {

inline const char* Kind(const RecordJson& j) {
  if (j.is_null()) return "null";
  if (j.is_boolean()) return "a boolean";
  if (j.is_number_integer()) return "an integer";
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a string";
  if (j.is_array()) return "an array";
  return "an object";
}

[[noreturn]] inline void Fail(const std::string& at, const std::string& problem) {
  throw RecordFormatError(at.empty() ? problem : "member '" + at + "': " + problem);
}

[[noreturn]] inline void Expected(const std::string& at, const char* what, const RecordJson& found) {
  Fail(at, std::string("expected ") + what + ", found " + Kind(found));
}

// Declared up front so that lists of records and records holding lists find each other.
template <class T>
RecordJson Write(const std::vector<T>& list);
template <JsonRecord T>
RecordJson Write(const T& record);
template <class T>
void Read(const RecordJson& j, std::vector<T>& out, const std::string& at);
template <JsonRecord T>
void Read(const RecordJson& j, T& out, const std::string& at);

inline RecordJson Write(int v) { return v; }
inline RecordJson Write(bool v) { return v; }
inline RecordJson Write(const std::string& v) { return v; }
// Through the shortest text that reads back as the same float, so 0.1f is written "0.1".
inline RecordJson Write(float v) { return std::isfinite(v) ? std::stod(fmt::format("{}", v)) : 0.0; }

template <class T>
RecordJson Write(const std::vector<T>& list) {
  RecordJson out = RecordJson::array();
  for (const T& item : list) out.push_back(Write(item));
  return out;
}

template <JsonRecord T>
RecordJson Write(const T& record) {
  RecordJson out = RecordJson::object();
  T::Fields(record, [&](const char* name, const auto& field) { out[name] = Write(field); });
  return out;
}

inline void Read(const RecordJson& j, int& out, const std::string& at) {
  if (!j.is_number_integer()) Expected(at, "an integer", j);
  bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX)
                                     : (j.get<int64_t>() >= INT_MIN && j.get<int64_t>() <= INT_MAX);
  if (!fits) Fail(at, "the integer is beyond the range of an int");
  out = j.get<int>();
}

inline void Read(const RecordJson& j, bool& out, const std::string& at) {
  if (!j.is_boolean()) Expected(at, "true or false", j);
  out = j.get<bool>();
}

inline void Read(const RecordJson& j, float& out, const std::string& at) {
  if (!j.is_number()) Expected(at, "a number", j);
  double d = j.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) Fail(at, "the number is beyond the range of a float");
  out = static_cast<float>(d);
}

inline void Read(const RecordJson& j, std::string& out, const std::string& at) {
  if (!j.is_string()) Expected(at, "a string", j);
  out = j.get<std::string>();
}

template <class T>
void Read(const RecordJson& j, std::vector<T>& out, const std::string& at) {
  if (!j.is_array()) Expected(at, "an array", j);
  out.clear();
  for (size_t i = 0; i < j.size(); ++i) {
    T item{};
    Read(j[i], item, at + "[" + std::to_string(i) + "]");
    out.push_back(std::move(item));
  }
}

template <JsonRecord T>
void Read(const RecordJson& j, T& out, const std::string& at) {
  if (!j.is_object()) Expected(at, "an object", j);
  size_t matched = 0;
  std::vector<std::string> names;
  T::Fields(out, [&](const char* name, auto& field) {
    std::string path = at.empty() ? name : at + "." + name;
    auto it = j.find(name);
    if (it == j.end()) Fail(at, std::string("missing member '") + name + "'");
    Read(*it, field, path);
    names.emplace_back(name);
    ++matched;
  });
  if (j.size() == matched) return;
  for (auto it = j.begin(); it != j.end(); ++it)
    if (std::find(names.begin(), names.end(), it.key()) == names.end())
      Fail(at, "unexpected member '" + it.key() + "'");
}

}  // namespace record_json
