#pragma once
// The culture of the device's language, for number formats outside the string tables.
#include <string>

#include "engine/text/SmartFormat.h"

struct CultureInfo {
  std::string name;                      // "pt-BR"
  std::string twoLetterISOLanguageName;  // "pt"
  engine::NumberCulture numbers;
};

class CultureUtils {
 public:
  // The shipped locale matching the system language; with no match, the first locale and a
  // warning in the log.
  static CultureInfo GetCurrentCultureInfo();
};
