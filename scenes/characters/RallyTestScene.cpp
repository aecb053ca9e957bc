#include "scenes/characters/RallyTestScene.h"

#include "engine/core/Component.h"  // before Engine.h, whose templates need it complete
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/data/DataReader.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/cards/CardCatalog.h"
#include "game/characters/CharactersConfig.h"
#include "game/characters/model/CharacterTemplates.h"
#include "game/framework/boot/GameAssets.h"
#include "game/match/BallBehaviour.h"
#include "game/match/GameManager.h"
#include "game/match/GlobalManager.h"
#include "game/match/MatchManager.h"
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
namespace {

using namespace engine;

void EnsureHub() {
  if (GlobalManager::instance) return;
  auto* hub = CreateObject("GlobalManager")->AddComponent<GlobalManager>();
  if (GameAssets::Loaded()) hub->designerGameData = GameAssets::gameData();
}

void BareView() {
  SceneObject* cam = CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  CreateObject("Sun")->AddComponent<Light>();
}

}  // namespace

void BuildRallyTestScene(Scene&) {
  CourtTuning court;
  CourtCharactersTuning people;
  try {
    court = CourtTuning::Load();
    people = CourtCharactersTuning::Load();
    if (Resources::List(CharacterConfig::kTemplateFolder).empty()) CharacterTemplates::RegisterAll();
  } catch (const DataError& e) {
    Console::Error(std::string("RallyTest not built: ") + e.what());
    BareView();
    return;
  }
  CharactersConfig* characters = GameAssets::characters();
  CharacterConfig* opponent = LevelManager::currentEnemy;
  if (!opponent && characters) opponent = characters->Find(people.opponent.character);
  const CharacterDataSO* userData = GameAssets::cards() ? GameAssets::cards()->Character("player") : nullptr;
  if (!characters) Console::Warning("RallyTest: the character data is not loaded; the opponent keeps no data");

  EnsureHub();
  auto* match = CreateObject("MatchManager")->AddComponent<MatchManager>();
  match->playerConfig = characters ? characters->player() : nullptr;
  CreateObject("GameManager")->AddComponent<GameManager>();
  BuildCourtView(court);
  CourtObjects courtObjects = BuildCourt(court);
  BuildPlayerCharacter(people, userData);
  EnemyBehaviour* enemy = BuildEnemyCharacter(people, opponent);
  BuildBall(court, courtObjects);
  ConnectCharactersToBall(people, enemy, court.layers.ball);
  BuildSwipeInput(court);
  SceneObject* director = CreateObject("RallyTestDirector");
  director->AddComponent<RallyTestDirector>()->pauseAfterPoint = court.pauseAfterPoint;
  director->AddComponent<RallyTestDemo>();
}

}  // namespace netkick::scenes
