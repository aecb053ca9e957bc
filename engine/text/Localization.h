#pragma once
// The localisation service: the locales the game ships (assets/locales/locales.json lists their
// codes in order), their string tables (assets/locales/<code>.json), the selected locale with a
// changed event, and look-ups by table and key through the smart-string formatter.
//
// A locale file:
//   {"locale": {"code": "pt-BR", "name": "Portuguese (Brazil)", "nativeName": "Português (Brasil)"},
//    "tables": {"General": {"main_final": "Final", ...}}}
// Optional "decimalSeparator" and "groupSeparator" in "locale" override the language's defaults.
//
// At first use the service selects the locale matching the system language (exact code, then
// language alone), else the first locale with a warning in the log.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Engine.h"
#include "engine/text/SmartFormat.h"
#include "engine/text/StringTable.h"

namespace engine {

struct Locale {
  std::string code;        // "pt-BR"
  std::string name;        // English name: "Portuguese (Brazil)"
  std::string nativeName;  // "Português (Brasil)"
  NumberCulture culture;
};

class Localization : public EngineSystem {
 public:
  // Of the current engine: loaded from assets/locales on first use.
  static Localization* Get();

  // Reads the list and every listed locale from a folder under the assets. A missing list or a
  // malformed locale file is logged (naming file and field) and skipped; the rest still load.
  void Load(const std::string& folder = "locales");

  const std::vector<Locale>& availableLocales() const { return locales_; }
  int IndexOf(const std::string& code) const;  // -1 when not shipped
  int selectedIndex() const { return selected_; }
  const Locale* selectedLocale() const;
  // False, and the selection unchanged, for an index or code outside the list.
  bool SelectLocale(int index);
  bool SelectLocale(const std::string& code);
  Event<const Locale&> selectedLocaleChanged;

  // A table of the selected locale (or of `localeCode`); null when that locale lacks it.
  const StringTable* GetTable(const std::string& table) const;
  const StringTable* GetTable(const std::string& table, const std::string& localeCode) const;
  // The text of `key` formatted with `args` in the selected locale; empty when the table or
  // key is missing. Throws FormatError for a text the arguments do not fit.
  std::optional<std::string> GetString(const std::string& table, const std::string& key,
                                       const std::vector<FormatArg>& args = {}) const;
  std::string Format(std::string_view pattern, const std::vector<FormatArg>& args) const;

  // The device's preferred language ("pt-BR", "en-US"; empty when it states none).
  static std::string SystemLanguage();
  static void OverrideSystemLanguage(std::optional<std::string> language);  // tests
  // The shipped locale for a language: the same code, else the same language; -1 for none.
  int MatchLocale(const std::string& language) const;

 private:
  void LoadLocale(const std::string& path);
  std::vector<Locale> locales_;
  std::map<std::string, std::map<std::string, StringTable>> tables_;  // locale code -> table name -> table
  int selected_ = -1;
};

}  // namespace engine
