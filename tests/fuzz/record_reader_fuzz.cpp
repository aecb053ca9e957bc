// Saved records: any stored text is either read into the record or refused with a message,
// within the record limits, as the save loader does.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/JsonText.h"
#include "game/cards/CardParameters.h"
#include "game/cards/CharacterDataSO.h"
#include "game/persistence/PersistenceManager.h"
#include "game/persistence/RecordJson.h"

namespace {

template <class T>
void ReadAs(const RecordJson& json) {
  try {
    T record{};
    record_json::Read(json, record, "");
    // What was read writes back and reads again as the same record.
    T again{};
    record_json::Read(RecordJson::parse(record_json::Write(record).dump()), again, "");
    if (!(again == record)) __builtin_trap();
  } catch (const RecordFormatError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string problem;
  auto json = engine::ParseJson<RecordJson>(
      text, problem, {PersistenceManager::kMaxRecordBytes, PersistenceManager::kMaxRecordDepth});
  if (!json) return 0;
  ReadAs<CardParameters::PersistentData>(*json);
  ReadAs<CharacterDataSO::PersistentData>(*json);
  ReadAs<std::vector<CardParameters::PersistentData>>(*json);
  engine::JsonExcerpt(*json);
  return 0;
}
