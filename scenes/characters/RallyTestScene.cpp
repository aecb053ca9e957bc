/*
 * Reads the tunings, then assembles a playable court: rules, view, court, characters, ball, swipe
 * input and score keeping, and last an object that carries the director and the demo. What one
 * builder makes is handed to a later one: the court's objects go to the ball, and the enemy goes
 * to the call that connects the characters to it. If a tuning cannot be read, only the sky is
 * built and the reason is logged.
 */
#include "scenes/characters/RallyTestScene.h"

#include "engine/core/Component.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/data/DataReader.h"
#include "game/cards/CardCatalog.h"
#include "game/characters/CharactersConfig.h"
#include "game/characters/model/CharacterTemplates.h"
#include "scenes/GameAssets.h"
#include "game/match/BallBehaviour.h"
#include "game/match/MatchManager.h"
#include "game/match/ScoreController.h"
#include "game/presentation/CanvasManager.h"
#include "game/progression/LevelManager.h"
#include "scenes/characters/CourtCharacterBuilder.h"
#include "scenes/characters/CourtCharactersTuning.h"
#include "scenes/characters/RallyTestDemo.h"
#include "scenes/characters/RallyTestDirector.h"
#include "scenes/match/BallBuilder.h"
#include "scenes/match/CourtBuilder.h"
#include "scenes/match/CourtTuning.h"
#include "scenes/match/CourtView.h"

namespace netkick::scenes {

using namespace engine;

void BuildRallyTestScene(Scene&) {
  CourtTuning court;
  CourtCharactersTuning people;
  // Both tunings are read before the first object is made, so a data error in them leaves no
  // half-built court behind.
  try {
    court = CourtTuning::Load();
    people = CourtCharactersTuning::Load();
    // The test for an empty folder keeps a reload after each match from registering the templates
    // again.
    if (Resources::List(CharacterConfig::kTemplateFolder).empty()) CharacterTemplates::RegisterAll();
  } catch (const DataError& e) {
    Console::Error(std::string("RallyTest not built: ") + e.what());
    BuildSkyOnly();
    return;
  }
  CharactersConfig* characters = GameAssets::characters();
  // The career's current enemy comes first; the tuning's opponent is looked up only when there is
  // none. With no character data either, the pointer stays null and the enemy is built without a
  // config.
  CharacterConfig* opponent = LevelManager::Career().currentEnemy;
  if (!opponent && characters) opponent = characters->Find(people.opponent.character);
  const CharacterDataSO* userData = GameAssets::cards() ? GameAssets::cards()->Character("player") : nullptr;
  if (!characters) Console::Warning("RallyTest: the character data is not loaded; the opponent keeps no data");

  BuildMatchRules()->playerConfig = characters ? characters->player() : nullptr;
  BuildCourtView(court);
  CourtObjects courtObjects = BuildCourt(court);
  BuildPlayerCharacter(people, userData);
  EnemyBehaviour* enemy = BuildEnemyCharacter(people, opponent);
  BuildBall(court, courtObjects);
  ConnectCharactersToBall(people, enemy, court.layers.ball);
  BuildSwipeInput(court);
  // The score keeper and the round transition, without their screens.
  CreateObject("MatchCanvas")->AddComponent<CanvasManager>();
  CreateObject("ScoreController")->AddComponent<ScoreController>()->maxScore = static_cast<uint32_t>(people.rallyTest.pointsToWin);
  SceneObject* director = CreateObject("RallyTestDirector");
  // Replaces the director's own default of 6 seconds; the value is read only once a match has
  // ended.
  director->AddComponent<RallyTestDirector>()->restartAfter = people.rallyTest.restartAfter;
  director->AddComponent<RallyTestDemo>();
}

}  // namespace netkick::scenes
