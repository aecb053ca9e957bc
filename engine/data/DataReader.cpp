/*
 * Parses JSON text and hands out typed values, checking shape and range on the way. FromText
 * builds a reader on the top node, and Object and Array build child readers that point into the
 * same document; each holds the shared root, so a child stays valid after its parent is gone. The
 * getters fetch a field through Need, which throws when it is absent, while the overloads with a
 * fallback ask Has first. A refusal becomes a DataError naming the file and the path to the field.
 */
#include "engine/data/DataReader.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/data/JsonText.h"

namespace engine {

// With file "a.json", field "waves[2].count" and problem "is missing", the text is "a.json: field
// 'waves[2].count': is missing". An empty field, used for faults of the whole text, drops the
// middle part.
DataError::DataError(const std::string& file, const std::string& field, const std::string& problem)
    : std::runtime_error(file + (field.empty() ? "" : ": field '" + field + "'") + ": " + problem), file_(file), field_(field) {}

DataReader::DataReader(std::shared_ptr<const nlohmann::json> root, const nlohmann::json* node, std::string file, std::string path)
    : root_(std::move(root)), node_(node), file_(std::move(file)), path_(std::move(path)) {}

DataReader DataReader::FromText(const std::string& text, const std::string& fileName) {
  std::string problem;
  auto parsed = ParseJson(text, problem);
  if (!parsed) throw DataError(fileName, "", problem);
  auto j = std::make_shared<nlohmann::json>(std::move(*parsed));
  if (!j->is_object() && !j->is_array()) throw DataError(fileName, "", "expected an object or an array at the top");
  // The raw pointer aims at the heap value that j owns, so it holds for as long as some reader
  // keeps a copy of the shared pointer.
  const nlohmann::json* node = j.get();
  return DataReader(j, node, fileName, "");
}

std::string DataReader::FieldPath(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

void DataReader::Fail(const std::string& key, const std::string& problem) const {
  throw DataError(file_, FieldPath(key), problem);
}

// Whatever passes all the tests is an object, since parsed JSON has no other kind.
std::string DataReader::Describe(const nlohmann::json& v) const {
  if (v.is_null()) return "null";
  if (v.is_boolean()) return "a boolean";
  if (v.is_number()) return "a number";
  if (v.is_string()) return "a string";
  if (v.is_array()) return "an array";
  return "an object";
}

// Asking for a named field of a list or a bare value means the file has the wrong shape: say so
// rather than let every field fall back to its default.
bool DataReader::Has(const std::string& key) const {
  if (!node_->is_object()) Fail(key, "expected an object to hold this field, found " + Describe(*node_));
  return node_->contains(key);
}

float DataReader::CheckedFloat(const nlohmann::json& v, const std::string& key) const {
  if (!v.is_number()) Fail(key, "expected a number, found " + Describe(v));
  double d = v.get<double>();
  // The test is made on the double, because converting a value beyond the float range is
  // undefined. 1e39 is a valid double but stops here.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
    Fail(key, "the number " + v.dump() + " is beyond the range of a float");
  return static_cast<float>(d);
}

int DataReader::CheckedInt(const nlohmann::json& v, const std::string& key) const {
  // A number written with a fraction or exponent, even 3.0, is held as floating point and is
  // refused.
  if (!v.is_number_integer()) Fail(key, "expected an integer, found " + Describe(v));
  // The library keeps non-negative integers as unsigned, so they are compared as such:
  // 18446744073709551615 read as int64_t would turn into -1 and seem to fit.
  bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX)
                                     : (v.get<int64_t>() >= INT_MIN && v.get<int64_t>() <= INT_MAX);
  if (!fits) Fail(key, "the integer " + v.dump() + " is beyond the range of an int");
  return v.get<int>();
}

// The reference points into the shared document, so it must not outlive the readers that hold
// root_.
const nlohmann::json& DataReader::Need(const std::string& key) const {
  // Without this test a list would be reported as lacking the field, as find on a non-object gives
  // end().
  if (!node_->is_object()) Fail(key, "expected an object to hold this field");
  auto it = node_->find(key);
  if (it == node_->end()) Fail(key, "is missing");
  return *it;
}

float DataReader::Float(const std::string& key) const { return CheckedFloat(Need(key), key); }
// The fallback serves an absent field only. One that is present with the wrong type, null
// included, still throws, and the other fallback overloads work the same way.
float DataReader::Float(const std::string& key, float fallback) const { return Has(key) ? Float(key) : fallback; }

int DataReader::Int(const std::string& key) const { return CheckedInt(Need(key), key); }
int DataReader::Int(const std::string& key, int fallback) const { return Has(key) ? Int(key) : fallback; }

bool DataReader::Bool(const std::string& key) const {
  const auto& v = Need(key);
  if (!v.is_boolean()) Fail(key, "expected true or false, found " + Describe(v));
  return v.get<bool>();
}
bool DataReader::Bool(const std::string& key, bool fallback) const { return Has(key) ? Bool(key) : fallback; }

std::string DataReader::String(const std::string& key) const {
  const auto& v = Need(key);
  if (!v.is_string()) Fail(key, "expected a string, found " + Describe(v));
  return v.get<std::string>();
}
std::string DataReader::String(const std::string& key, const std::string& fallback) const {
  return Has(key) ? String(key) : fallback;
}

std::vector<float> DataReader::Floats(const std::string& key) const {
  const auto& v = Need(key);
  if (!v.is_array()) Fail(key, "expected an array of numbers, found " + Describe(v));
  std::vector<float> out;
  // The index goes into the key, so a bad second entry of "speeds" is reported as "speeds[1]". An
  // empty array gives an empty vector.
  for (size_t i = 0; i < v.size(); ++i) out.push_back(CheckedFloat(v[i], key + "[" + std::to_string(i) + "]"));
  return out;
}

std::vector<int> DataReader::Ints(const std::string& key) const {
  const auto& v = Need(key);
  if (!v.is_array()) Fail(key, "expected an array of integers, found " + Describe(v));
  std::vector<int> out;
  for (size_t i = 0; i < v.size(); ++i) out.push_back(CheckedInt(v[i], key + "[" + std::to_string(i) + "]"));
  return out;
}

std::vector<std::string> DataReader::Strings(const std::string& key) const {
  const auto& v = Need(key);
  if (!v.is_array()) Fail(key, "expected an array of strings, found " + Describe(v));
  std::vector<std::string> out;
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_string()) Fail(key + "[" + std::to_string(i) + "]", "expected a string, found " + Describe(v[i]));
    out.push_back(v[i].get<std::string>());
  }
  return out;
}

Vector2 DataReader::Vec2(const std::string& key) const {
  auto f = Floats(key);
  // Floats has already checked each entry, so only the count is left to test before indexing.
  if (f.size() != 2) Fail(key, "expected [x, y]");
  return Vector2(f[0], f[1]);
}

Vector3 DataReader::Vec3(const std::string& key) const {
  auto f = Floats(key);
  if (f.size() != 3) Fail(key, "expected [x, y, z]");
  return Vector3(f[0], f[1], f[2]);
}
Vector3 DataReader::Vec3(const std::string& key, Vector3 fallback) const { return Has(key) ? Vec3(key) : fallback; }

// The type is written engine::Color because inside this class plain Color means the member
// function.
engine::Color DataReader::Color(const std::string& key) const {
  const auto& v = Need(key);
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
    // The cast matters: isxdigit is undefined for the negative values a plain char can hold.
    for (size_t i = 1; ok && i < s.size(); ++i) ok = std::isxdigit(static_cast<unsigned char>(s[i])) != 0;
    if (!ok) Fail(key, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + s + "\"");
    // The text is now known to be 6 or 8 hex digits, so stoul can neither throw nor overflow.
    unsigned long n = std::stoul(s.substr(1), nullptr, 16);
    if (s.size() == 7) return engine::Color::FromHex(static_cast<unsigned>(n));
    // For "#FF000080" the shift leaves FF0000 as the colour, and the low byte 0x80 gives an alpha
    // of 128 / 255, about 0.5.
    return engine::Color::FromHex(static_cast<unsigned>(n >> 8), (n & 0xff) / 255.0f);
  }
  auto f = Floats(key);
  if (f.size() != 3 && f.size() != 4) Fail(key, "expected a colour [r, g, b] or [r, g, b, a]");
  return engine::Color(f[0], f[1], f[2], f.size() == 4 ? f[3] : 1.0f);
}
engine::Color DataReader::Color(const std::string& key, engine::Color fallback) const {
  return Has(key) ? Color(key) : fallback;
}

DataReader DataReader::Object(const std::string& key) const {
  const auto& v = Need(key);
  if (!v.is_object()) Fail(key, "expected an object, found " + Describe(v));
  return DataReader(root_, &v, file_, FieldPath(key));
}

std::vector<DataReader> DataReader::Array(const std::string& key) const { return Array(key, false); }

// An empty key means the node this reader already stands on, which is how a list at the top of a
// file or inside another list is read. `optional` excuses only an absent field: a present value
// that is not an array still fails.
std::vector<DataReader> DataReader::Array(const std::string& key, bool optional) const {
  std::vector<DataReader> out;
  const nlohmann::json* arr = nullptr;
  std::string base;
  if (key.empty()) {
    arr = node_;
    base = path_;
  } else {
    if (optional && !Has(key)) return out;
    arr = &Need(key);
    base = FieldPath(key);
  }
  if (!arr->is_array()) Fail(key, "expected an array, found " + Describe(*arr));
  // Each element's path carries its index, so a later error inside it reads like "waves[2].count".
  for (size_t i = 0; i < arr->size(); ++i) out.emplace_back(root_, &(*arr)[i], file_, base + "[" + std::to_string(i) + "]");
  return out;
}

// Anything but an object gives an empty list. The library keeps object members sorted, so names
// come in alphabetical order, not in file order.
std::vector<std::string> DataReader::Keys() const {
  std::vector<std::string> out;
  if (node_->is_object())
    for (auto it = node_->begin(); it != node_->end(); ++it) out.push_back(it.key());
  return out;
}

}  // namespace engine
