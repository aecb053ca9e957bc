#pragma once
// One locale file read from its JSON (see Localization.h for the layout): the locale's names
// and number culture, and its string tables. Throws DataError naming the file and field.
#include <map>
#include <string>

#include "engine/text/SmartFormat.h"
#include "engine/text/StringTable.h"

namespace engine {

class DataReader;

struct Locale {
  std::string code;        // "pt-BR"
  std::string name;        // English name: "Portuguese (Brazil)"
  std::string nativeName;  // "Português (Brasil)"
  NumberCulture culture;
};

struct LocaleFile {
  Locale locale;
  std::map<std::string, StringTable> tables;

  static LocaleFile Read(const DataReader& file);
};

}  // namespace engine
