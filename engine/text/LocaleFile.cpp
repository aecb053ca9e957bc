/*
 * Builds a LocaleFile from parsed JSON: the "locale" object gives the names and number culture,
 * then each entry under "tables" becomes a StringTable.
 */
#include "engine/text/LocaleFile.h"

#include "engine/data/DataReader.h"

namespace engine {

LocaleFile LocaleFile::Read(const DataReader& file) {
  LocaleFile out;
  DataReader info = file.Object("locale");
  Locale& locale = out.locale;
  locale.code = info.String("code");
  if (locale.code.empty()) info.Fail("code", "must not be empty");
  locale.name = info.String("name");
  locale.nativeName = info.String("nativeName", locale.name);
  // The language's defaults go in first because the two reads below use them as fallbacks: a
  // "pt-BR" file that sets no separators gets "," for decimals and "." for groups.
  locale.culture = NumberCulture::ForLanguage(locale.code);
  locale.culture.decimalSeparator = info.String("decimalSeparator", locale.culture.decimalSeparator);
  locale.culture.groupSeparator = info.String("groupSeparator", locale.culture.groupSeparator);
  DataReader all = file.Object("tables");
  for (const std::string& tableName : all.Keys()) {
    DataReader entries = all.Object(tableName);
    StringTable table(tableName, locale.code);
    for (const std::string& key : entries.Keys()) table.Set(key, entries.String(key));
    out.tables.emplace(tableName, std::move(table));
  }
  return out;
}

}  // namespace engine
