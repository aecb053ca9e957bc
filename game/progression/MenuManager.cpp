/*
 * Restores the career position when the menu starts and draws the opponent, stage and scenery that
 * go with it. Start sets the current match first, since the display and the scenery are both read
 * from it. SetMatch changes the display and the career position together, and PlayCurrentMatch
 * hands the current match's type to LevelManager for loading.
 */
#include "game/progression/MenuManager.h"

#include <fmt/format.h>

#include "engine/core/Console.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/persistence/SaveKeys.h"
#include "engine/ui/Image.h"
#include "game/framework/localization/LocalizationController.h"
#include "game/framework/text/GenericText.h"
#include "game/framework/utilities/GenericCoroutines.h"
#include "game/progression/LevelManager.h"
#include "game/characters/CharacterConfig.h"
#include "game/progression/CareerLink.h"
#include "game/framework/ui/Pictures.h"
#include "game/progression/TournamentsConfig.h"

std::string MenuManager::UpperCase(const std::string& s) {
  std::string out = s;
  for (size_t i = 0; i < out.size(); ++i) {
    // Read as unsigned because a plain char may be signed, and a byte such as 0xC3 would then be
    // negative and match none of the tests.
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (c >= 'a' && c <= 'z') {
      out[i] = static_cast<char>(c - 32);
    } else if (c == 0xC3 && i + 1 < out.size()) {
      // U+00E0..U+00FE are the capitals U+00C0..U+00DE plus 0x20, except the division sign.
      unsigned char d = static_cast<unsigned char>(out[i + 1]);
      // For example "é" is the bytes C3 A9 and becomes C3 89, which is "É".
      if (d >= 0xA0 && d <= 0xBE && d != 0xB7) out[i + 1] = static_cast<char>(d - 0x20);
      // Steps over the second byte of the pair, so it is not examined as a character of its own.
      ++i;
    }
  }
  return out;
}

void MenuManager::Start() {
  // The position worked out from the cleared matches goes in first; a pending bonus stage, if one
  // is stored, then replaces it.
  if (config) LevelManager::SetCurrentMatch(config->CheckLastClearedMatch(), config);
  // A won final's bonus stage not played yet comes first.
  if (MatchConfig* bonus = config ? config->FindMatchByNumber(engine::PreferenceStore::GetInt(SaveKeys::kPendingBonusMatch, -1)) : nullptr;
      bonus && bonus->type == MatchType::Bonus)
    LevelManager::SetCurrentMatch(bonus, config);
  if (_enemyName) ShowOpponent(LevelManager::Career().currentMatch);
  if (LevelManager::Instance) LevelManager::Instance->OnLoadScene();
  for (auto& scenery : _backgroundScenary)
    if (scenery) scenery->SetActive(false);
  if (LevelManager::Career().currentMatch) {
    // A negative id turns into a huge unsigned number here, so the single bounds test below covers
    // it too.
    const size_t id = static_cast<size_t>(LevelManager::Career().currentMatch->tourneyId);
    if (id < _backgroundScenary.size() && _backgroundScenary[id]) _backgroundScenary[id]->SetActive(true);
  }
}

void MenuManager::ShowOpponent(const MatchConfig* match) {
  if (!match) return;
  CareerLink::Opponent opponent = CareerLink::Describe(match->characterConfig);
  std::string upper = UpperCase(opponent.name.empty() ? match->opponentId : opponent.name);
  if (_enemyName) _enemyName->SetText(upper);
  if (_enemyNameBackground) _enemyNameBackground->SetText(upper);
  if (_matchType)
    _matchType->SetText(match->characterConfig ? match->characterConfig->GetMatchTypeName() : CareerLink::StageName(match));
  // Ids count from 0 and the text keys from 01, so tournament 0 reads "tour_name_01".
  if (_tournamentName)
    _tournamentName->SetText(LocalizationController::GetLocalizedValue(
        LocalizationTableName::General, fmt::format("tour_name_{:02}", match->tourneyId + 1)));
  // The portrait sits in a round frame; the backdrop shows the picture whole.
  std::shared_ptr<engine::Sprite> flag = LoadRoundPicture(opponent.flag), whole = LoadPicture(opponent.flag);
  for (engine::Image* image : {_enemyImage.Get(), _bgImage.Get()}) {
    if (!image) continue;
    image->sprite = image == _enemyImage.Get() ? flag : whole;
    engine::Color c = image->color();
    // Without a flag the image turns fully transparent instead of showing an empty frame; the
    // backdrop follows the round picture's result as well.
    c.a = flag ? 1.0f : 0.0f;
    image->SetColor(c);
  }
  if (_enemyInitial) _enemyInitial->SetText(flag || upper.empty() ? std::string() : upper.substr(0, 1));
}

void MenuManager::SetMatch(MatchConfig* match) {
  if (!match) return;
  ShowOpponent(match);
  LevelManager::SetCurrentMatch(match, config);
}

// The objects stay visible for another 1.5 seconds, so the menu does not empty the moment play is
// pressed.
void MenuManager::DeactiveObjects() {
  Tarnel::Utilities::GenericCoroutines::DoAfterTime(
      1.5f, engine::Delegate<void()>::Bind<&MenuManager::HideTransitionObjects>(this), this);
}

void MenuManager::HideTransitionObjects() {
  for (auto& o : deactiveOnTransition)
    if (o) o->SetActive(false);
}

void MenuManager::ActiveObjects() {
  for (auto& o : deactiveOnTransition)
    if (o) o->SetActive(true);
}

void MenuManager::PlayCurrentMatch() {
  // Checked before anything is hidden, so a press that cannot start a match leaves the menu as it
  // was.
  if (!LevelManager::Instance || !LevelManager::Career().currentMatch) {
    engine::Console::Warning("MenuManager: no current match to play");
    return;
  }
  DeactiveObjects();
  LevelManager::Instance->LoadMatch(LevelManager::Career().currentMatch->type);
}
