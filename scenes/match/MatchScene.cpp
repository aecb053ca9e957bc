/*
 * Assembles a whole match on the court variant named like the scene. BuildMatchScene reads the
 * court data first, then creates rules, light, screens, court, players, input, pickups and score
 * keeper, handing the results of earlier steps to later ones. BuildCourtSetting does the court
 * part of this for other scenes and lets a DataError through to its caller, while BuildMatchScene
 * catches it and leaves a sky. RegisterMatchScenes puts the one builder under every scene name, so
 * the name alone decides which court appears.
 */
#include "scenes/match/MatchScene.h"

#include "engine/core/Component.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DataReader.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/cards/CardCatalog.h"
#include "game/characters/CharacterCustomizer2.h"
#include "game/characters/CharactersConfig.h"
#include "game/characters/model/CharacterTemplates.h"
#include "game/characters/EnemyBehaviour.h"
#include "scenes/GameAssets.h"
#include "game/framework/ui/Pictures.h"
#include "game/match/MatchManager.h"
#include "game/match/ScoreController.h"
#include "game/progression/LevelManager.h"
#include "game/progression/Scenes.h"
#include "game/specials/SpecialController.h"
#include "scenes/characters/CourtCharacterBuilder.h"
#include "scenes/characters/CourtCharactersTuning.h"
#include "scenes/loader/RunManagers.h"
#include "scenes/match/BallBuilder.h"
#include "scenes/match/CollectablesBuilder.h"
#include "scenes/match/CourtBuilder.h"
#include "scenes/match/CourtTuning.h"
#include "scenes/match/CourtView.h"
#include "scenes/match/MatchSceneDecor.h"
#include "scenes/match/MatchSceneKickoff.h"
#include "scenes/match/MatchSceneVariant.h"
#include "scenes/match/TutorialBuilder.h"
#include "scenes/match/presentation/MatchPresentation.h"
#include "scenes/menu/MenuStyle.h"

namespace netkick::scenes {
namespace {

using namespace engine;

// The variant's surface on the shared court tuning.
CourtTuning TuneCourt(const MatchSceneVariant& v) {
  // Works on a fresh copy and replaces three fields. The variant's texture is not among them:
  // DressCourtSurface puts it on once the ground exists.
  CourtTuning t = CourtTuning::Load();
  t.court.sand = v.surface.color;
  t.court.line = v.surface.line;
  t.court.sandTiling = v.surface.tiling;
  return t;
}

// Sky, ambient, fog and the sun (at night the floodlights' light) of the variant.
void BuildLighting(const MatchSceneVariant::Lighting& l) {
  Environment& env = CreateObject("Environment")->AddComponent<RenderSettings>()->environment;
  env.skyTop = l.skyTop;
  env.skyHorizon = l.skyHorizon;
  env.skyGround = l.skyGround;
  env.ambientSky = l.ambientSky;
  env.ambientGround = l.ambientGround;
  env.ambientIntensity = l.ambientIntensity;
  env.sunSize = l.sunSize;
  env.fog = true;
  env.fogColor = l.fog;
  env.fogStart = l.fogStart;
  env.fogEnd = l.fogEnd;
  // Shadows are centred on the court. With the default half sizes of 3.75 and 8 a corner lies
  // about 8.8 from the centre, well inside the radius of 14.
  env.shadowFocus = Vector3(0, 0, 0);
  env.shadowRadius = 14;
  SceneObject* sun = CreateObject("Sun");
  sun->transform().SetRotation(EulerDegrees(l.sunEuler.x, l.sunEuler.y, l.sunEuler.z));
  Light* light = sun->AddComponent<Light>();
  light->color = l.sun;
  light->intensity = l.sunIntensity;
}

// The user's character, the current match's opponent (the tuning's when the scene is played
// outside the career) and the ball between them.
void BuildPlayers(const CourtTuning& court, const CourtObjects& courtObjects, const CourtCharactersTuning& people) {
  // The folder is listed first so that templates registered by an earlier match are not registered
  // again.
  if (Resources::List(CharacterConfig::kTemplateFolder).empty()) CharacterTemplates::RegisterAll();
  CharactersConfig* roster = GameAssets::Loaded() ? GameAssets::characters() : nullptr;
  // The career's opponent comes first, then the roster entry named in the tuning. Without a career
  // match and without loaded assets the opponent stays null, and BuildEnemyCharacter is called
  // with that.
  CharacterConfig* opponent = LevelManager::Career().currentEnemy;
  if (!opponent && roster) opponent = roster->Find(people.opponent.character);
  const CharacterDataSO* userData = GameAssets::Loaded() ? GameAssets::cards()->Character("player") : nullptr;
  BuildPlayerCharacter(people, userData);
  EnemyBehaviour* enemy = BuildEnemyCharacter(people, opponent);
  BallObjects ball = BuildBall(court, courtObjects);
  // Connecting needs the characters as well as the ball, so it comes last, and it is left out when
  // BuildBall returned no ball.
  if (ball.ball) ConnectCharactersToBall(people, enemy, court.layers.ball);
}

// The special meter and the score keeper, which shows the score on the presentation's screens.
ScoreController* BuildScoreKeeping(const MatchPresentation& presentation) {
  CreateObject("SpecialController")->AddComponent<SpecialController>();
  auto* score = CreateObject("ScoreController")->AddComponent<ScoreController>();
  // Taken from the career alone; the roster fallback in BuildPlayers does not reach the score
  // keeper.
  score->currentEnemy = LevelManager::Career().currentEnemy;
  ConnectScoreKeeper(*score, presentation);
  return score;
}


}  // namespace

CourtSetting BuildCourtSetting(const std::string& variantName) {
  CourtSetting out;
  // Loaded before any object is created, so a variant that fails to read leaves nothing half built
  // in the caller's scene.
  MatchSceneVariant variant = MatchSceneVariant::Load(variantName);
  out.court = TuneCourt(variant);
  BuildLighting(variant.lighting);
  out.objects = BuildCourt(out.court);
  DressCourtSurface(*out.objects.ground, variant);
  BuildSurroundings(variant);
  return out;
}

void BuildMatchScene(Scene& scene) {
  EnsureRunManagers(MenuStyle::Load());
  // Declared outside the try block because the building steps after it use all three.
  MatchSceneVariant variant;
  CourtTuning court;
  CourtCharactersTuning people;
  // Everything that can reject the court's data is read here, before the first court object
  // exists. A failure therefore leaves the sky camera and the run managers, not part of a match.
  try {
    variant = MatchSceneVariant::Load(scene.name());
    court = TuneCourt(variant);
    people = CourtCharactersTuning::Load();
  } catch (const DataError& e) {
    Console::Error("Match scene '" + scene.name() + "' not built: " + e.what());
    BuildSkyOnly();
    return;
  }
  MatchManager* rules = BuildMatchRules();
  if (GameAssets::Loaded()) rules->playerConfig = GameAssets::characters()->player();
  BuildLighting(variant.lighting);
  // The stands (and their crowds) are the court variant's own.
  MatchPresentationOptions screens;
  screens.crowd = false;
  // The rectangle lies flat on the ground, so its height is the court's length.
  const Rect area = CourtRect();
  screens.courtWidth = area.width;
  screens.courtLength = area.height;
  MatchPresentation presentation = BuildMatchPresentation(screens);
  CourtObjects courtObjects = BuildCourt(court);
  // Must follow BuildCourt: it looks for the surface under the ground object and replaces that
  // surface's material with a textured copy.
  DressCourtSurface(*courtObjects.ground, variant);
  BuildSurroundings(variant);
  BuildPlayers(court, courtObjects, people);
  BuildSwipeInput(court);
  BuildCollectables(variant, presentation);
  ScoreController* score = BuildScoreKeeping(presentation);
  // The scoreboard pictures the user in the look worn (the body and head bought in the shop).
  ScoreController::SetPlayerPortrait(LoadRoundPicture(CharacterCustomizer2::PortraitPath(CharacterCustomizer2::ItemsInUse())));
  // The tutorial is given the score keeper and the enemy, so it has to come after
  // BuildScoreKeeping and BuildPlayers.
  if (LevelManager::IsTutorialMatch()) BuildGameplayTutorial(score, EnemyBehaviour::instance);
  // Waits until the end of the first frame and sets the match up itself if no setMatch event has
  // arrived by then.
  CreateObject("CareerMatch")->AddComponent<MatchSceneKickoff>();
}

void RegisterMatchScenes() {
  // BuildMatchScene looks its variant up by this same name, so a scene added to AllScenes also
  // needs an entry under "variants" in the data, or it shows just the sky.
  for (Scenes s : AllScenes()) SceneManager::Register(SceneName(s), BuildMatchScene);
}

}  // namespace netkick::scenes
