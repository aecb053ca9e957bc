/*
 * Wires the debug panel's buttons to their handlers, fills in the platform and version texts, then
 * hides the panel's own object. Buttons, texts and the frame-rate panel are all optional.
 */
#include "game/presentation/debug/DebugCanvas.h"

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void DebugCanvas::Start() {
  Setup();
  Object().SetActive(false);
}

void DebugCanvas::Setup() {
  using D0 = engine::Delegate<void()>;
  // Clearing before adding matters when Setup runs again: with TogglePanel bound twice, one click
  // would switch the panel on and straight off.
  auto rebind = [](const engine::Ref<engine::Button>& button, D0 action) {
    if (!button) return;
    button->onClick.Clear();
    button->onClick += action;
  };
  rebind(togglePanel, D0::Bind<&DebugCanvas::TogglePanel>(this));
  rebind(resetScene, D0::Bind<&DebugCanvas::ResetScene>(this));
  rebind(clearPrefs, D0::Bind<&DebugCanvas::ClearPrefs>(this));
  if (platform) platform->SetText(engine::Application::operatingSystem());
  if (versionNumber) versionNumber->SetText("v" + engine::Application::version());
}

void DebugCanvas::TogglePanel() {
  if (fpsPanel) fpsPanel->SetActive(!fpsPanel->activeSelf());
}

void DebugCanvas::ResetScene() {
  engine::SceneManager& scenes = engine::Engine::Current().scenes();
  scenes.LoadScene(scenes.GetActiveScene().name());
}

void DebugCanvas::ClearPrefs() {
  // Values already read into memory are not touched: FeedbackManager's counters, for one, keep
  // their old numbers until they are next loaded or counted.
  engine::PreferenceStore::DeleteAll();
  engine::Console::Log("Debug: every saved key erased");
}
