// String tables: any locale file is read or refused with a DataError, and every text it holds
// formats or is refused with a FormatError, whatever its placeholders.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/data/DataReader.h"
#include "engine/text/LocaleFile.h"
#include "engine/text/SmartFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    auto file = engine::LocaleFile::Read(
        engine::DataReader::FromText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json"));
    for (const auto& [name, table] : file.tables)
      for (const auto& [key, text] : table.entries()) {
        try {
          engine::SmartFormat(text, {3, 1.5, "text", -2}, file.locale.culture);
        } catch (const engine::FormatError&) {
        }
      }
  } catch (const engine::DataError&) {
  }
  return 0;
}
