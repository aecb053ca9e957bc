/*
 * Maps the system language to an available locale, falling back to the first one, or to plain "en"
 * when the list is empty.
 */
#include "game/framework/localization/CultureUtils.h"

#include "engine/core/Console.h"
#include "engine/text/Localization.h"

CultureInfo CultureUtils::GetCurrentCultureInfo() {
  engine::Localization* service = engine::Localization::Get();
  std::string system = engine::Localization::SystemLanguage();
  int match = service->MatchLocale(system);
  const auto& locales = service->availableLocales();
  if (match < 0) {
    if (locales.empty()) return {"en", "en", engine::NumberCulture::ForLanguage("en")};
    engine::Console::Warning("CultureUtils: no culture for the system language '" + system + "'; using '" + locales[0].code + "'");
    match = 0;
  }
  const engine::Locale& l = locales[match];
  // Without a hyphen, find returns npos and substr keeps the whole code: "pt-BR" gives "pt", "ja"
  // stays "ja".
  return {l.code, l.code.substr(0, l.code.find('-')), l.culture};
}
