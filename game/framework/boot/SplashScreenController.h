#pragma once
// The boot scene's conductor: runs the splash logos in turn, then loads the starting scene in the
// background with its activation held back, lets it in and fades the curtain over it. It keeps
// itself across the load and destroys its object (the curtain with it) once the fade is over.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AsyncOperation;
class CanvasGroup;
}  // namespace engine

namespace Tarnel {

class SplashLogo;

class SplashScreenController : public engine::Component {
 public:
  // The curtain's fixed margin on top of `secondsToLoad`.
  static constexpr float kLoadMargin = 0.1f;

  std::vector<engine::Ref<SplashLogo>> splashLogos;
  engine::Ref<engine::CanvasGroup> mainCanvas;
  float secondsToLoad = 0;
  int startingSceneIndex = 1;
  std::string startingSceneName;  // used when the index is 0
  float fadeDuration = 1;

  void Start() override;
  bool WantsUpdate() const override { return false; }

  // The scene the controller loads: by build index unless it is 0, else by name. An index with no
  // scene falls back to the name, with an error line.
  std::string StartingScene() const;

 private:
  engine::Routine Boot();
  engine::Routine LoadStartingScene();
  void SetCurtain(float alpha);

  std::shared_ptr<engine::AsyncOperation> load_;
};

}  // namespace Tarnel
