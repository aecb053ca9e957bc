#pragma once
// Puts the localised text of a key on the texts of its own scene object, when its scene starts
// and whenever the language changes.
#include <string>

#include "engine/core/Component.h"
#include "game/framework/localization/LocalizationTableName.h"

class LocalizeRichLabel : public engine::Component {
 public:
  std::string Key;
  LocalizationTableName localizationTableName = LocalizationTableName::General;

  void Start() override { ChangeLanguage(); }
  void ChangeLanguage();
};
