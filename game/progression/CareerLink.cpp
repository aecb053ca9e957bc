/*
 * Answers questions about the career by reading the state behind LevelManager::Career(), and
 * passes scene loads on to LevelManager::Instance. It holds no career position of its own, so a
 * win that moves the match on also changes what the Current and Previous calls return. Without a
 * match or tournament the answers fall back to an empty Opponent, an empty string, 0, -1 or null.
 */
#include "game/progression/CareerLink.h"

#include "engine/core/Console.h"
#include "engine/core/SceneManager.h"
#include "game/characters/CharacterConfig.h"
#include "game/framework/localization/LocalizationController.h"
#include "game/progression/LevelManager.h"
#include "game/progression/TournamentConfig.h"

CareerLink::Opponent CareerLink::Describe(const CharacterConfig* character) {
  if (!character) return Opponent();
  // LevelManager sets this delegate when it subscribes and empties it when it is destroyed, so the
  // fields below serve scenes played without one.
  if (describe) return describe(character);
  const auto& names = character->names;
  Opponent o;
  o.shortName = names.empty() ? std::string() : names.front();
  // The list holds the short name first and the full name second; with a single entry both come
  // out the same.
  o.name = names.size() > 1 ? names[1] : o.shortName;
  o.flag = character->flag;
  o.portrait = character->backgroundImage;
  o.model = character->prefabName().empty() ? std::string() : character->PrefabPath();
  o.coins = character->coins;
  return o;
}

MatchConfig* CareerLink::CurrentMatch() { return LevelManager::Career().currentMatch; }
MatchConfig* CareerLink::PreviousMatch() { return LevelManager::Career().previousMatch; }
TournamentConfig* CareerLink::CurrentTournament() { return LevelManager::Career().currentTournament; }
int CareerLink::TournamentsWon() { return LevelManager::Career().tournamentsWon; }

bool CareerLink::IsBonusMatch() {
  const MatchConfig* match = CurrentMatch();
  return match && match->type == MatchType::Bonus;
}

int CareerLink::CurrentTrophyId() {
  const TournamentConfig* tournament = CurrentTournament();
  return tournament ? tournament->trophy : -1;
}

CareerLink::Opponent CareerLink::CurrentOpponent() { return Describe(LevelManager::Career().currentEnemy); }

bool CareerLink::PreviousMatchIsChampion() {
  const MatchConfig* match = PreviousMatch();
  return match && match->type == MatchType::Champion;
}

int CareerLink::PreviousOpponentCoins() {
  const MatchConfig* match = PreviousMatch();
  return match ? Describe(match->characterConfig).coins : 0;
}

// The stages are named by their place in the tournament; a bonus match is the bonus stage.
std::string CareerLink::StageName(const MatchConfig* match) {
  if (!match) return std::string();
  static const char* const kStages[] = {"main_eighth", "main_quarter", "main_semi", "main_final"};
  std::string key;
  // Bonus is tested before the id, so a bonus match does not take a stage name by its number.
  // Otherwise matchId 1 gives main_quarter, and an id outside 0 to 3 returns the match's own
  // matchType text, without localisation.
  if (match->type == MatchType::Bonus)
    key = "main_bonus";
  else if (match->matchId >= 0 && match->matchId < 4)
    key = kStages[match->matchId];
  else
    return match->matchType;
  return LocalizationController::GetLocalizedValue(LocalizationTableName::General, key);
}

std::string CareerLink::PreviousStageName() { return StageName(PreviousMatch()); }
std::string CareerLink::CurrentStageName() { return StageName(CurrentMatch()); }

void CareerLink::LoadScene(const std::string& name) {
  if (LevelManager* flow = LevelManager::Instance) {
    flow->LoadScene(name, engine::LoadSceneMode::Single, true);
    return;
  }
  engine::Console::Warning("[CareerLink] no level flow to load the scene " + name);
}

void CareerLink::LoadCurrentTournamentScene() {
  const TournamentConfig* tournament = CurrentTournament();
  if (!tournament) {
    engine::Console::Warning("[CareerLink] no current tournament; its match scene cannot be loaded");
    return;
  }
  LoadScene(SceneName(tournament->scene));
}

void CareerLink::PrepareSceneLoad() {
  if (LevelManager* flow = LevelManager::Instance) flow->OnLoadScene();
}
