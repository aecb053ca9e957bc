#pragma once
// Developer builds only. The debug panel: hidden when it starts; its buttons toggle the frame-rate
// panel, reload the active scene and erase every saved key; it names the platform and the version.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

class DebugCanvas : public engine::Component {
 public:
  engine::Ref<engine::Button> togglePanel, resetScene, clearPrefs;
  engine::Ref<engine::SceneObject> fpsPanel;
  engine::Ref<engine::Text> platform, versionNumber;

  void Start() override;
  bool WantsUpdate() const override { return false; }
  // Binds the three buttons afresh (every earlier listener removed) and fills in the texts.
  void Setup();

  void TogglePanel();
  void ResetScene();
  void ClearPrefs();
};
