/*
 * Loads the listed locales, picks one and looks up texts in its tables. Get creates the service
 * and runs Load, which fills locales_ and tables_ through LoadLocale and then selects by
 * SystemLanguage and MatchLocale. A look-up goes from selected_ to a locale code, from there to a
 * table and a key, and the text found is formatted with that locale's culture.
 */
#include "engine/text/Localization.h"

#include <SDL.h>

#include <cctype>

#include "engine/core/Console.h"
#include "engine/data/DataReader.h"

namespace engine {
namespace {

// One value for the whole process, not per engine. SystemLanguage reads it when Load selects a
// locale, so setting it later leaves an existing selection alone.
std::optional<std::string>& SystemLanguageOverride() {
  static std::optional<std::string> language;
  return language;
}

std::string Lower(std::string s) {
  // tolower is undefined for negative values other than EOF, and a plain char can be negative for
  // non-ASCII bytes.
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

std::string LanguagePart(const std::string& code) { return Lower(code.substr(0, code.find_first_of("-_"))); }

// "pt_BR" and "pt-br" name the same locale as "pt-BR".
std::string Normalise(const std::string& code) {
  std::string out = Lower(code);
  for (char& ch : out)
    if (ch == '_') ch = '-';
  return out;
}

}  // namespace

Localization* Localization::Get() {
  Engine& e = Engine::Current();
  if (auto* s = e.GetSystem<Localization>()) return s;
  Localization& made = e.System<Localization>();
  made.Load();  // once, when this engine first needs its strings
  return &made;
}

void Localization::Load(const std::string& folder) {
  // Everything is dropped before reading, so pointers from selectedLocale or GetTable do not
  // outlive a Load.
  locales_.clear();
  tables_.clear();
  selected_ = -1;
  std::vector<std::string> codes;
  try {
    codes = DataReader::Load(folder + "/locales.json").Strings("locales");
  } catch (const DataError& e) {
    Console::Error(std::string("Localization: no list of locales: ") + e.what());
  }
  for (const std::string& code : codes) LoadLocale(folder + "/" + code + ".json");
  if (locales_.empty()) {
    Console::Error("Localization: no locale could be loaded from " + folder + "; texts will show their keys");
    return;
  }
  std::string system = SystemLanguage();
  int match = MatchLocale(system);
  if (match < 0) {
    if (!system.empty())
      Console::Warning("Localization: no locale for the system language '" + system + "'; using '" + locales_[0].code + "'");
    match = 0;
  }
  // Set directly, so loading does not raise selectedLocaleChanged.
  selected_ = match;
}

void Localization::LoadLocale(const std::string& path) {
  try {
    DataReader file = DataReader::Load(path);
    LocaleFile read = LocaleFile::Read(file);
    // Checked before anything is stored, so the first file with a code keeps it and a later one is
    // skipped whole.
    if (IndexOf(read.locale.code) >= 0)
      file.Object("locale").Fail("code", "locale \"" + read.locale.code + "\" is listed twice");
    // Tables go first: their key is read from read.locale, which the next line moves away.
    tables_[read.locale.code] = std::move(read.tables);
    locales_.push_back(std::move(read.locale));
  } catch (const DataError& e) {
    Console::Error(std::string("Localization: locale skipped: ") + e.what());
  }
}

int Localization::IndexOf(const std::string& code) const {
  for (size_t i = 0; i < locales_.size(); ++i)
    if (locales_[i].code == code) return static_cast<int>(i);
  return -1;
}

const Locale* Localization::selectedLocale() const {
  return selected_ >= 0 && selected_ < static_cast<int>(locales_.size()) ? &locales_[selected_] : nullptr;
}

bool Localization::SelectLocale(int index) {
  if (index < 0 || index >= static_cast<int>(locales_.size())) return false;
  bool changed = index != selected_;
  selected_ = index;
  // selected_ is already updated here, so a listener that looks up texts gets the new locale.
  if (changed) selectedLocaleChanged.Invoke(locales_[index]);
  return true;
}

// An unknown code becomes -1, which the index overload refuses.
bool Localization::SelectLocale(const std::string& code) { return SelectLocale(IndexOf(code)); }

const StringTable* Localization::GetTable(const std::string& table) const {
  const Locale* l = selectedLocale();
  return l ? GetTable(table, l->code) : nullptr;
}

const StringTable* Localization::GetTable(const std::string& table, const std::string& localeCode) const {
  auto locale = tables_.find(localeCode);
  if (locale == tables_.end()) return nullptr;
  auto it = locale->second.find(table);
  return it == locale->second.end() ? nullptr : &it->second;
}

std::optional<std::string> Localization::GetString(const std::string& table, const std::string& key,
                                                   const std::vector<FormatArg>& args) const {
  const StringTable* t = GetTable(table);
  const std::string* text = t ? t->Find(key) : nullptr;
  if (!text) return std::nullopt;
  return Format(*text, args);
}

std::string Localization::Format(std::string_view pattern, const std::vector<FormatArg>& args) const {
  const Locale* l = selectedLocale();
  return SmartFormat(pattern, args, l ? l->culture : NumberCulture{});
}

std::string Localization::SystemLanguage() {
  // An override holding an empty string still counts: it stands for a device that states no
  // language.
  if (SystemLanguageOverride()) return *SystemLanguageOverride();
  std::string out;
  if (SDL_Locale* list = SDL_GetPreferredLocales()) {
    if (list[0].language) {
      out = list[0].language;
      if (list[0].country) out += std::string("-") + list[0].country;
    }
    SDL_free(list);
  }
  // The POSIX default locale names no language.
  if (out == "C" || out == "POSIX" || out.rfind("C-", 0) == 0) out.clear();
  return out;
}

void Localization::OverrideSystemLanguage(std::optional<std::string> language) { SystemLanguageOverride() = std::move(language); }

int Localization::MatchLocale(const std::string& language) const {
  if (language.empty()) return -1;
  std::string wanted = Normalise(language);
  for (size_t i = 0; i < locales_.size(); ++i)
    if (Normalise(locales_[i].code) == wanted) return static_cast<int>(i);
  // Reached only when no full code matched. With "pt-PT" and "pt-BR" loaded in that order, "pt_br"
  // takes index 1 in the loop above, while "pt-AO" falls through to here and takes index 0, the
  // first with language "pt".
  std::string lang = LanguagePart(language);
  for (size_t i = 0; i < locales_.size(); ++i)
    if (LanguagePart(locales_[i].code) == lang) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
