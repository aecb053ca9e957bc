#pragma once
// The step keeper the lessons report to: each reported step raises the next tutorial event of
// its list, and a step past the list's end marks the tutorial completed and saves that under
// "gameplay_tutorial_key".
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "game/tutorial/ActionSO.h"

class GameplayManagerTutorial : public engine::Component {
 public:
  static constexpr const char* PERSISTENCE_KEY = "gameplay_tutorial_key";

  struct PersistentData {
    int step = 0;
    bool isCompleted = false;
    template <class Self, class Field>
    static void Fields(Self& self, Field&& field) {
      field("step", self.step);
      field("isCompleted", self.isCompleted);
    }
  };

  int _stepTutorial = 0;
  bool _isCompleted = false;
  std::vector<Tarnel::Utilities::ActionSO*> _tutorialEvents;
  bool _canPersistData = false;
  PersistentData _persistentData;

  // Whether this device has finished the tutorial (the saved record says so).
  static bool SavedAsCompleted();

  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void CheckTutorials();
  void EndStep(int step);
  void EndAllTutorials();
  void DebugStep();

 private:
  void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
  void SaveData();
  void LoadData();
  bool subscribed_ = false;
};
