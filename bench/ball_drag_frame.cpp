// One frame of the court with the user's drag in progress: the finger moves, the ball composes
// its force and the arc is resampled, coloured and ray-checked against the net zone, headless.
// Also the arc's own share of it.
#include <benchmark/benchmark.h>

#include <cmath>

#include "BenchSupport.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/RigidBody.h"
#include "game/match/BallBehaviour.h"
#include "game/match/LaunchRendererArc.h"
#include "game/match/TargetBehaviour.h"
#include "scenes/match/CourtTestScene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The court test scene, settled, with a finger down on the serve.
struct DragInProgress {
  BenchDataFolder folder;
  engine::Engine eng;
  std::shared_ptr<engine::ScriptedInput> finger;
  engine::Vector2 from{540, 420};

  DragInProgress() {
    engine::Screen::Set(1080, 1920);
    engine::SceneManager::Register("CourtTest", netkick::scenes::BuildCourtTestScene);
    eng.scenes().LoadScene("CourtTest");
    eng.StepFrames(40, kFrame);
    finger = engine::ScriptedInput::Install();
    finger->Press(from);
    eng.StepFrames(2, kFrame);
  }
};

void BM_BallDragFrame(benchmark::State& state) {
  DragInProgress scene;
  BallBehaviour* ball = BallBehaviour::instance;
  int i = 0;
  for (auto _ : state) {
    // The finger wanders up and sideways over a third of the screen.
    const float t = static_cast<float>(i++ % 120) / 120.0f;
    scene.finger->MoveTo(scene.from + engine::Vector2(120 * std::sin(t * 6.283f), 640 * t));
    scene.eng.Step(kFrame);
  }
  if (!ball || !ball->IsPressed() || ball->Drag().forceV.y <= 0) state.SkipWithError("the drag was not in progress");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BallDragFrame)->Unit(benchmark::kMicrosecond);

void BM_ArcResampleAndCheck(benchmark::State& state) {
  DragInProgress scene;
  BallBehaviour* ball = BallBehaviour::instance;
  LaunchRendererArc* arc = LaunchRendererArc::Instance;
  const engine::Vector3 start = ball->enemyTarget->transform().position();
  int i = 0;
  for (auto _ : state) {
    const float f = static_cast<float>(i++ % 64);
    arc->UpdateTrajectory(engine::Vector3(f - 32, 230, 150 + f), *ball->rigidBody, start);
    arc->ShowLine(ball->target->transform());
  }
  state.counters["points"] = static_cast<double>(arc->_linePoints.size());
}
BENCHMARK(BM_ArcResampleAndCheck)->Unit(benchmark::kMicrosecond);

}  // namespace

NETKICK_BENCHMARK_MAIN();
