/*
 * Steps an index through the flags and applies it as the game language. Each arrow moves the
 * index, shows its flag, marks the change and calls UpdateLanguage, which switches the locale
 * through the controller before telling the labels to read their texts again. The same index
 * addresses both the flags and the service's locales, so the two lists must match in order and
 * length.
 */
#include "game/framework/localization/LocalizationSelection.h"

#include "engine/core/Engine.h"
#include "engine/text/Localization.h"
#include "engine/ui/Image.h"
#include "game/framework/localization/FlagSprites.h"
#include "game/framework/localization/LocalizationController.h"
#include "game/framework/localization/LocalizeRichLabel.h"

void LocalizationSelection::Start() {
  if (flags.empty())
    for (const engine::Locale& locale : engine::Localization::Get()->availableLocales())
      flags.push_back(FlagSprites::ForLocale(locale.code));
  _maxIndex = static_cast<int>(flags.size());
  index = LocalizationController::GetSelectedLocalizationIndex();
  ShowFlag();
}

void LocalizationSelection::ShowFlag() {
  if (_flag && index >= 0 && index < static_cast<int>(flags.size())) _flag->sprite = flags[index];
}

void LocalizationSelection::ButtonUp() {
  if (_maxIndex <= 0) return;
  // Wraps at the end: with 3 flags, index 2 goes to 0, and ButtonDown takes 0 back to 2.
  index = index + 1 >= _maxIndex ? 0 : index + 1;
  ShowFlag();
  changed = true;
  UpdateLanguage();
}

void LocalizationSelection::ButtonDown() {
  if (_maxIndex <= 0) return;
  index = index <= 0 ? _maxIndex - 1 : index - 1;
  ShowFlag();
  changed = true;
  UpdateLanguage();
}

void LocalizationSelection::SetLanguage(int id) {
  index = id;
  ShowFlag();
  LocalizationController::ChangeSelectedLanguage(id);
  changed = true;
}

void LocalizationSelection::UpdateLanguage() {
  // SetLanguage raises the flag itself, so it can only be cleared after the call. The labels come
  // later still, because they read the table that this call reloads.
  if (changed) SetLanguage(index);
  changed = false;
  for (LocalizeRichLabel* label : engine::Engine::Current().FindObjectsOfType<LocalizeRichLabel>(true)) label->ChangeLanguage();
  if (dynamicText) {
    dynamicText->SetActive(false);
    dynamicText->SetActive(true);
  }
}
