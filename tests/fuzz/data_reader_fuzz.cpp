// Designer data: any text, read through every getter at every field, gives values or a
// DataError; anything else (a crash, another exception, a sanitizer report) is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/data/DataReader.h"

namespace {

void Walk(const engine::DataReader& r, int depth) {
  if (depth > 80) return;
  auto each = [&](auto&& read) {
    try {
      read();
    } catch (const engine::DataError&) {
    }
  };
  if (r.json().is_array()) {
    each([&] {
      for (const auto& item : r.Array("")) Walk(item, depth + 1);
    });
    return;
  }
  for (const std::string& key : r.Keys()) {
    each([&] { r.Int(key); });
    each([&] { r.Float(key); });
    each([&] { r.Bool(key); });
    each([&] { r.String(key); });
    each([&] { r.Ints(key); });
    each([&] { r.Floats(key); });
    each([&] { r.Strings(key); });
    each([&] { r.Vec2(key); });
    each([&] { r.Vec3(key); });
    each([&] { r.Color(key); });
    each([&] { Walk(r.Object(key), depth + 1); });
    each([&] {
      for (const auto& item : r.Array(key)) Walk(item, depth + 1);
    });
  }
  each([&] { r.Has("x"); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    Walk(engine::DataReader::FromText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json"), 0);
  } catch (const engine::DataError&) {
  }
  return 0;
}
