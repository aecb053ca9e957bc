#include "scenes/match/MatchScene.h"

#include "engine/core/Component.h"  // before Engine.h, whose templates need it complete
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DataReader.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/match/GameManager.h"
#include "game/match/MatchManager.h"
#include "game/match/ScoreController.h"
#include "game/progression/Scenes.h"
#include "game/specials/SpecialController.h"
#include "scenes/loader/RunManagers.h"
#include "scenes/match/BallBuilder.h"
#include "scenes/match/CourtBuilder.h"
#include "scenes/match/CourtTuning.h"
#include "scenes/match/CourtView.h"
#include "scenes/match/MatchSceneDecor.h"
#include "scenes/match/MatchSceneVariant.h"
#include "scenes/match/StandInPlayer.h"
#include "scenes/menu/MenuStyle.h"

namespace netkick::scenes {
namespace {

using namespace engine;

// The variant's surface and sun on the shared court tuning.
CourtTuning TuneCourt(const MatchSceneVariant& v) {
  CourtTuning t = CourtTuning::Load();
  t.court.sand = v.surface.color;
  t.court.line = v.surface.line;
  t.court.sandTiling = v.surface.tiling;
  t.view.sunColor = v.lighting.sun;
  t.view.sunIntensity = v.lighting.sunIntensity;
  t.view.sunEuler = v.lighting.sunEuler;
  return t;
}

void Light(const MatchSceneVariant::Lighting& l) {
  if (auto* settings = Engine::Current().FindObjectOfType<RenderSettings>(true)) {
    Environment& env = settings->environment;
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
    env.shadowFocus = Vector3(0, 0, 0);
    env.shadowRadius = 14;
  }
}

// What a scene that could not be built still shows: the sky, and the reason in the log.
void BuildBareScene(const std::string& name, const std::string& why) {
  Console::Error("Match scene '" + name + "' not built: " + why);
  SceneObject* cam = CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>()->clearFlags = CameraClearFlags::Sky;
}

}  // namespace

void BuildMatchScene(Scene& scene) {
  EnsureRunManagers(MenuStyle::Load());
  MatchSceneVariant variant;
  CourtTuning tuning;
  try {
    variant = MatchSceneVariant::Load(scene.name());
    tuning = TuneCourt(variant);
  } catch (const DataError& e) {
    BuildBareScene(scene.name(), e.what());
    return;
  }
  CreateObject("MatchManager")->AddComponent<MatchManager>();
  CreateObject("GameManager")->AddComponent<GameManager>();
  BuildCourtView(tuning);
  Light(variant.lighting);
  CourtObjects court = BuildCourt(tuning);
  DressCourtSurface(*court.ground, variant);
  BuildSurroundings(variant);
  StandInPlayer::Build(tuning);
  BuildBall(tuning, court);
  BuildSwipeInput(tuning);
  CreateObject("SpecialController")->AddComponent<SpecialController>();
  CreateObject("ScoreController")->AddComponent<ScoreController>();
}

void RegisterMatchScenes() {
  for (Scenes s : AllScenes()) SceneManager::Register(SceneName(s), BuildMatchScene);
}

}  // namespace netkick::scenes
