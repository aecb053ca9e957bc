/*
 * Builds a court with the match presentation, two figures, a score keeper and the director, all
 * set for the one state that is due. The demo career and the choice of store are made once and
 * kept in function statics, while the court, the light and the figures are built again on each
 * load. The order matters: the store is chosen before the run-wide objects exist, and the demo
 * stage is selected before the code that reads the current opponent. Missing models or court data
 * are logged and the build goes on.
 */
#include "scenes/presentation_test/PresentationTestScene.h"

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/data/DataReader.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "game/characters/CharacterPrefab.h"
#include "game/characters/CharactersConfig.h"
#include "game/characters/model/CharacterTemplates.h"
#include "game/economy/CoinsManager.h"
#include "scenes/GameAssets.h"
#include "game/framework/localization/LocalizationController.h"
#include "game/match/GlobalManager.h"
#include "game/match/ScoreController.h"
#include "game/progression/CareerLink.h"
#include "game/presentation/VersusScreen.h"
#include "game/progression/LevelManager.h"
#include "game/progression/TournamentConfig.h"
#include "scenes/match/CourtBuilder.h"
#include "scenes/match/CourtTuning.h"
#include "scenes/presentation_test/PresentationTestDirector.h"

namespace netkick::scenes {
namespace {

using namespace engine;

// The demo tournament the screens show, kept for the whole run so every reload sees the same:
// four stages against opponents of the shipped roster.
struct DemoCareer {
  // Owns the matches that LevelManager's career points into, so the list must not be resized once
  // Select has run.
  TournamentConfig tournament;
  float secondsPerState = 7;
  int tournamentsWon = 0;

  DemoCareer() {
    int trophy = 8;
    std::vector<std::string> ids = {"tiago", "luana", "beto", "nina"};
    try {
      DataReader d = DataReader::Load("scenes/presentation_test.json");
      secondsPerState = d.Float("secondsPerState");
      trophy = d.Int("trophy");
      tournamentsWon = d.Int("tournamentsWon");
      ids = d.Strings("opponents");
      if (ids.size() != 4) d.Fail("opponents", "the demo tournament has four stages");
    } catch (const DataError& e) {
      Console::Error(std::string("PresentationTest: ") + e.what() + "; using the built-in demo");
    }
    // Without loaded assets there is no roster: each match then has a null opponent, and a warning
    // is logged for each stage.
    CharactersConfig* roster = GameAssets::Loaded() ? GameAssets::characters() : nullptr;
    tournament.tournamentId = 2;
    tournament.trophy = trophy;
    tournament.matches.resize(4);
    for (int i = 0; i < 4; ++i) {
      MatchConfig& m = tournament.matches[i];
      m.matchId = i;
      m.tourneyId = tournament.tournamentId;
      // The fourth stage is the final, the one the champion state selects.
      m.type = i == 3 ? MatchType::Champion : MatchType::Normal;
      m.characterConfig = roster ? roster->Find(ids[static_cast<size_t>(i)]) : nullptr;
      if (!m.characterConfig) Console::Warning("PresentationTest: no opponent '" + ids[static_cast<size_t>(i)] + "' in the roster");
    }
  }
  // Points the shared career at one stage, 0 to 3. Stage 2 makes matches[2] current and matches[1]
  // previous; stage 0 has no previous match. The career holds plain pointers, which stay good
  // because the demo lives as long as the run.
  void Select(int stage) {
    LevelManager::Career().currentTournament = &tournament;
    LevelManager::Career().currentMatch = &tournament.matches[stage];
    LevelManager::Career().previousMatch = stage > 0 ? &tournament.matches[stage - 1] : nullptr;
    LevelManager::Career().currentEnemy = tournament.matches[stage].characterConfig;
    LevelManager::Career().tournamentsWon = tournamentsWon;
  }
};

// Built on the first call only, so an edit to the data file shows after a restart and not after a
// reload.
DemoCareer& Demo() {
  static DemoCareer demo;
  return demo;
}

// The scene writes coins and trophies like a match: into a store of its own, never the player's.
void PinStore() {
  // The scene is built again for each state, but the store is opened on the first build only.
  static bool pinned = false;
  if (pinned) return;
  pinned = true;
  std::string file = Application::persistentDataPath() + "/presentation_test.db";
  PreferenceStore::Open(file);
  Console::Log("PresentationTest: saving into " + file);
}

// Creates each of these objects only where no instance exists, so a reload keeps those that are
// still alive instead of doubling them.
void EnsureRunWideObjects() {
  if (!GlobalManager::instance) {
    auto* hub = CreateObject("GlobalManager")->AddComponent<GlobalManager>();
    if (GameAssets::Loaded()) hub->designerGameData = GameAssets::gameData();
  }
  if (!LocalizationController::instance) CreateObject("Localization")->AddComponent<LocalizationController>();
  if (!CoinsManager::Instance) CreateObject("Coins")->AddComponent<CoinsManager>();
}

// A plain outdoor setting: fog between 45 and 160 units, and a sun pitched 50 degrees and turned
// 35 to the side.
void BuildDaylight() {
  SceneObject* env = CreateObject("Environment");
  Environment& e = env->AddComponent<RenderSettings>()->environment;
  e.fog = true;
  e.fogStart = 45;
  e.fogEnd = 160;
  SceneObject* sun = CreateObject("Sun");
  sun->transform().SetRotation(EulerDegrees(50, -35, 0));
  sun->AddComponent<Light>()->intensity = 1.1f;
}

// The two sides at their serve spots, standing in their idle: the character's own model, or a
// figure in the side's colours where there is none.
void BuildFigure(const char* name, const CharacterConfig* character, Vector3 at, Color shirt, float yaw) {
  if (CharacterPrefab* model = character ? character->GetPrefab() : nullptr) {
    model->transform().SetPosition(at);
    model->transform().SetLocalEulerAngles(Vector3(0, yaw, 0));
    if (Animator* animator = model->animator.Get()) animator->SetEnabled(true);
    return;
  }
  SceneObject* root = CreateObject(name);
  root->transform().SetPosition(at);
  root->transform().SetLocalEulerAngles(Vector3(0, yaw, 0));
  Transform* r = &root->transform();
  auto skin = Material::Lit(Color::FromHex(0xD9A066));
  // Places a mesh relative to the root, so the root's yaw turns the whole figure. The pointers
  // come in by value, so moving them on leaves the caller's shared skin material intact.
  auto part = [&](std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m, Vector3 p) {
    SceneObject* o = CreateObject("Part", r);
    o->transform().SetLocalPosition(p);
    o->AddComponent<MeshRenderer>(std::move(mesh), std::move(m));
  };
  // One pass for each side: legs here, arms in the last loop.
  for (float x : {-0.13f, 0.13f}) part(Primitives::Capsule(0.1f, 0.95f), skin, {x, 0.48f, 0});
  part(Primitives::Capsule(0.22f, 0.7f), Material::Lit(shirt), {0, 1.3f, 0});
  part(Primitives::Sphere(0.16f), skin, {0, 1.82f, 0});
  for (float x : {-0.32f, 0.32f}) part(Primitives::Capsule(0.07f, 0.66f), skin, {x, 1.28f, 0});
}

}  // namespace

// The state is worked out first, because the career stage, the first-match flag and the director
// all depend on it.
void BuildPresentationTestScene(Scene&) {
  // The time scale and the pause flag outlive a scene, so whatever the pause state left set is
  // undone before the next state is built.
  Time::SetTimeScale(1);
  GlobalManager::paused = false;
  // Must come before EnsureRunWideObjects, so that a coins manager created there finds this
  // scene's store already open.
  PinStore();
  EnsureRunWideObjects();
  try {
    // Registers the models only while the folder is empty, so later loads do not register them
    // twice.
    if (Resources::List(CharacterConfig::kTemplateFolder).empty()) CharacterTemplates::RegisterAll();
  } catch (const DataError& e) {
    Console::Error(std::string("PresentationTest: no character models: ") + e.what());
  }
  DemoCareer& demo = Demo();
  // The same function, clock and slot length as in the director's Update. If they differed, the
  // director could find another state due at once and load the scene over and over.
  PresentationState state = PresentationTestDirector::StateAt(Time::unscaledTime(), demo.secondsPerState);
  // The champion state needs the final, stage 3. The others use stage 2, a normal match with one
  // before it and one after it.
  demo.Select(state == PresentationState::Champion ? 3 : 2);
  // The versus screen shows its waiting look (upgrades and the play button) as before a first match.
  GlobalManager::firstMatch = state == PresentationState::Versus;
  GlobalManager::retrying = false;

  // Each state starts from a versus screen of its own, not the one the last state left behind.
  if (VersusScreen* old = VersusScreen::instance) {
    // Climbs to the topmost parent so the old screen's whole tree goes, not just the object
    // holding the component. It has to be gone before BuildMatchPresentation makes the new one.
    Transform* root = &old->transform();
    while (root->Parent()) root = root->Parent();
    Engine::Current().DestroyImmediate(&root->Object());
  }
  BuildDaylight();
  try {
    // A failure here costs only the court; the screens can still be shown without it.
    BuildCourt(CourtTuning::Load());
  } catch (const DataError& e) {
    Console::Error(std::string("PresentationTest: no court: ") + e.what());
  }
  MatchPresentationOptions options;
  MatchPresentation p = BuildMatchPresentation(options);
  CharactersConfig* roster = GameAssets::Loaded() ? GameAssets::characters() : nullptr;
  // The user's side has yaw 0 and the opponent 180, so they face opposite ways.
  BuildFigure("Player", roster ? roster->player() : nullptr, p.tuning.playerSpot, p.tuning.player, 0);
  BuildFigure("Opponent", LevelManager::Career().currentEnemy, p.tuning.enemySpot, p.tuning.opponent, 180);

  auto* score = CreateObject("ScoreController")->AddComponent<ScoreController>();
  // The opponent is set before the keeper is connected to the presentation.
  score->currentEnemy = LevelManager::Career().currentEnemy;
  ConnectScoreKeeper(*score, p);

  auto* director = CreateObject("PresentationTestDirector")->AddComponent<PresentationTestDirector>();
  // Start and Update work from these fields. The slot length must be the one given to StateAt
  // above.
  director->presentation = p;
  director->score = score;
  director->state = state;
  director->secondsPerState = demo.secondsPerState;
}

}  // namespace netkick::scenes
