#pragma once
// The tutorial's second step list: started when the lessons are enabled, it raises the first
// tutorial event (the scene puts the serve lesson's first). Keeps no saved state.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "game/tutorial/ActionSO.h"

namespace Tarnel {

class GameplayTutorialManager : public engine::Component {
 public:
  int _step = 0;
  bool _isCompleted = false;
  std::vector<Tarnel::Utilities::ActionSO*> _tutorialEvents;

  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void CheckTutorials();
  void EndStep();
  void ForceStep(int step);
  void EndAllTutorials() { _isCompleted = true; }
  void DebugStep();

 private:
  void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
  bool subscribed_ = false;
};

}  // namespace Tarnel
