#pragma once
// Selects the player's language in the localisation service, remembers it ("SelectedLocale"),
// loads the game's string table and answers look-ups by table and key. Persistent: a copy that
// arrives with a later scene removes itself.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/text/SmartFormat.h"
#include "engine/text/StringTable.h"
#include "game/framework/localization/LocalizationTableName.h"

class LocalizationController : public engine::Component {
 public:
  static constexpr const char* kSelectedLocaleKey = "SelectedLocale";
  static constexpr const char* kNotFound = "translation_not_found.";

  // The last known locale code.
  static inline std::string language;
  // The loaded tables, rebuilt on every initialisation.
  static inline std::map<LocalizationTableName, engine::StringTable> LocalizedValues;
  static inline engine::Ref<LocalizationController> instance;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void InitializeLocalizations();

  // Selects the locale at `index` of the service's list and stores the choice.
  static void ChangeSelectedLanguage(int index);
  static std::string GetSelectedLanguage();
  static int GetSelectedLocalizationIndex();
  // The text of `key`, formatted (with `args` when the text has placeholders); a missing table
  // or key, or a text the arguments do not fit, logs why and gives "translation_not_found." + key.
  static std::string GetLocalizedValue(LocalizationTableName table, const std::string& key,
                                       const std::vector<engine::FormatArg>& args = {});

 private:
  bool duplicate_ = false;
};
