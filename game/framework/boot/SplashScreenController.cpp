/*
 * Runs the whole splash as one chain of routines started by Start: the logos, the background load,
 * then the curtain's fade. Each step awaits the one before, so they never overlap. The object has
 * to outlive the boot scene, since the routine still runs after the new scene is in.
 */
#include "game/framework/boot/SplashScreenController.h"

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/framework/boot/SplashLogo.h"

namespace Tarnel {

void SplashScreenController::Start() { StartRoutine(Boot()); }

std::string SplashScreenController::StartingScene() const {
  if (startingSceneIndex == 0) return startingSceneName;
  std::string name = engine::SceneManager::BuildIndexName(startingSceneIndex);
  if (name.empty()) {
    engine::Console::Error("Splash: no scene has build index " + std::to_string(startingSceneIndex) + "; loading '" +
                           startingSceneName + "' instead");
    return startingSceneName;
  }
  return name;
}

void SplashScreenController::SetCurtain(float alpha) {
  if (mainCanvas) mainCanvas->SetAlpha(alpha);
}

engine::Routine SplashScreenController::Boot() {
  engine::DontDestroyOnLoad(&Object());
  co_await engine::Wait::NextFrame{};
  for (const engine::Ref<SplashLogo>& logo : splashLogos)
    if (logo) co_await logo->Run();
  co_await LoadStartingScene();
}

engine::Routine SplashScreenController::LoadStartingScene() {
  co_await engine::Wait::Seconds(secondsToLoad + kLoadMargin);
  load_ = engine::Engine::Current().scenes().LoadSceneAsync(StartingScene());
  // Set before the first wait, so the new scene cannot come in until the loop below has seen 0.9
  // progress or a finished load.
  load_->allowSceneActivation = false;
  while (load_->progress() < 0.9f && !load_->isDone()) co_await engine::Wait::NextFrame{};
  load_->allowSceneActivation = true;
  co_await engine::Wait::NextFrame{};
  // The scene below is live from here: a touch on the fading curtain reaches it.
  if (mainCanvas) mainCanvas->SetBlocksRaycasts(false);
  const float fade = fadeDuration > 0 ? fadeDuration : 0;
  // With a fade of 1 s and 0.3 s frames the alpha goes 1, 0.7, 0.4, 0.1; the call after the loop
  // brings it to 0, also when the fade is 0.
  for (float t = 0; t < 1 && fade > 0; t += engine::Time::deltaTime() / fade) {
    SetCurtain(1 - t);
    co_await engine::Wait::NextFrame{};
  }
  SetCurtain(0);
  engine::Destroy(&Object());
}

}  // namespace Tarnel
