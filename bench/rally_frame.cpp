// The court characters' cost: one frame of the RallyTest scene with the rally running (both
// characters animated, walking and juggling while the scene's demonstration plays the user's
// side), headless; and building one character model from its template.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "game/characters/EnemyBehaviour.h"
#include "game/characters/model/CharacterTemplates.h"
#include "scenes/GameAssets.h"
#include "game/match/BallBehaviour.h"
#include "scenes/characters/RallyTestScene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_RallyFrame(benchmark::State& state) {
  BenchDataFolder folder;
  engine::Random::InitState(5);
  engine::Engine eng;
  engine::Screen::Set(1080, 1920);
  GameAssets::LoadAll();
  engine::SceneManager::Register("RallyTest", netkick::scenes::BuildRallyTestScene);
  eng.scenes().LoadScene("RallyTest");
  eng.StepFrames(120, kFrame);  // into the first rally
  for (auto _ : state) eng.Step(kFrame);
  if (!BallBehaviour::instance) state.SkipWithError("no rally scene");
  state.SetItemsProcessed(state.iterations());
  GameAssets::Unload();
}
BENCHMARK(BM_RallyFrame)->Unit(benchmark::kMicrosecond);

void BM_BuildCharacterModel(benchmark::State& state) {
  engine::Engine eng;
  if (engine::Resources::List("Characters/").empty()) CharacterTemplates::RegisterAll();
  for (auto _ : state) {
    engine::SceneObject* model = engine::Resources::Instantiate("Characters/Mestre");
    benchmark::DoNotOptimize(model);
    eng.DestroyImmediate(model);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuildCharacterModel)->Unit(benchmark::kMicrosecond);

}  // namespace

NETKICK_BENCHMARK_MAIN();
