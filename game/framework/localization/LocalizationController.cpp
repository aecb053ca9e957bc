/*
 * Keeps the current string table in static storage that one controller object owns. Awake claims
 * the instance slot, Start loads the table, and OnDestroy gives both up. A language switch stores
 * the new index and then runs the same initialisation as startup, so both take one path through
 * the stored preference. Look-ups read the static table and fall back to a marker text while it is
 * not loaded.
 */
#include "game/framework/localization/LocalizationController.h"

#include <exception>
#include <fmt/format.h>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/text/Localization.h"

using engine::Console;
using engine::Localization;

void LocalizationController::Awake() {
  if (LocalizationController* other = instance.Get(); other && other != this) {
    // Start tests this flag, so a surplus copy that still gets its Start call neither persists nor
    // reloads the tables.
    duplicate_ = true;
    engine::Destroy(&Object());
    return;
  }
  instance = this;
}

void LocalizationController::Start() {
  if (duplicate_) return;
  engine::DontDestroyOnLoad(&Object());
  InitializeLocalizations();
}

void LocalizationController::OnDestroy() {
  // A surplus copy never became the instance, so its destruction must leave the shared tables
  // alone.
  if (instance.Get() != this) return;
  // The tables were this controller's; a later game start loads them again.
  instance.Reset();
  LocalizedValues.clear();
}

void LocalizationController::InitializeLocalizations() {
  LocalizedValues.clear();
  Localization* service = Localization::Get();
  if (const engine::Locale* selected = service->selectedLocale()) {
    language = selected->code;
  } else {
    Console::Error("Localization: no locale is selected");
    language = "en";
  }

  int count = static_cast<int>(service->availableLocales().size());
  // The service's current selection serves as the default index. With 5 locales the check below
  // accepts 0 to 4, so a stored 5 becomes 0; with no locales it is skipped, as there is no first
  // entry to name.
  int index = engine::PreferenceStore::GetInt(kSelectedLocaleKey, GetSelectedLocalizationIndex());
  if (count > 0 && (index < 0 || index >= count)) {
    // A damaged save, or a locale no longer shipped: the first locale, as on a first run.
    Console::Warning(fmt::format("Localization: the stored \"{}\" {} is not one of the {} locales; using '{}'",
                                 kSelectedLocaleKey, index, count, service->availableLocales()[0].code));
    index = 0;
  }
  service->SelectLocale(index);

  const std::string tableName = ToString(LocalizationTableName::General);
  if (const engine::StringTable* table = service->GetTable(tableName)) {
    LocalizedValues.emplace(LocalizationTableName::General, *table);
    // The loaded table has the last word on the code, replacing the one read before SelectLocale
    // ran.
    language = table->localeCode();
  } else {
    Console::Error("Error on loading localization: " + tableName);
  }
  Console::Log("Localizations successful loaded!");
}

void LocalizationController::ChangeSelectedLanguage(int index) {
  Localization* service = Localization::Get();
  if (!service->SelectLocale(index)) {
    Console::Warning(fmt::format("Localization: there is no locale number {} to select (the game has {})", index,
                                 service->availableLocales().size()));
    return;
  }
  // Must be stored before the reload: InitializeLocalizations reads this key back and would
  // otherwise select the previous locale again. A refused index has already returned, leaving the
  // old preference in place.
  engine::PreferenceStore::SetInt(kSelectedLocaleKey, index);
  if (LocalizationController* controller = instance.Get()) controller->InitializeLocalizations();
}

std::string LocalizationController::GetSelectedLanguage() {
  if (const engine::Locale* selected = Localization::Get()->selectedLocale()) language = selected->code;
  return language;
}

int LocalizationController::GetSelectedLocalizationIndex() {
  Localization* service = Localization::Get();
  const engine::Locale* selected = service->selectedLocale();
  int found = 0;
  if (!selected) return found;
  const auto& all = service->availableLocales();
  // The scan runs to the end, so the last match wins if a code is repeated. No match leaves 0, the
  // same answer as for the first locale.
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].code == selected->code) found = static_cast<int>(i);
  return found;
}

std::string LocalizationController::GetLocalizedValue(LocalizationTableName table, const std::string& key,
                                                      const std::vector<engine::FormatArg>& args) {
  // A missing table, a missing key and a formatting failure all end in the handler below, so
  // callers get a text to show instead of an exception.
  try {
    auto t = LocalizedValues.find(table);
    if (t == LocalizedValues.end()) throw std::runtime_error("the table " + ToString(table) + " is not loaded");
    const std::string* text = t->second.Find(key);
    if (!text) throw std::runtime_error("no entry \"" + key + "\" in the table " + ToString(table) + " of " + language);
    return Localization::Get()->Format(*text, args);
  } catch (const std::exception& e) {
    Console::Log(std::string("Localization: ") + e.what());
  }
  return kNotFound + key;
}
