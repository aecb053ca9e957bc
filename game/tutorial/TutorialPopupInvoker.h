#pragma once
// One-time explanatory pop-ups. An invoker placed in a screen announces its tutorial id a moment
// after the screen opens, once per device (saved under the id followed by "_tutorial_key");
// every listener with the same id shows its pop-up view and hides it when its close button is
// pressed. Invoker and listener meet only through the id.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/framework/utilities/GeneralUtilities.h"

namespace engine {
class Button;
class UIView;
}  // namespace engine

namespace Tarnel {

class TutorialPopupInvoker : public engine::Component {
 public:
  struct PersistentData {
    bool isCompleted = false;
    template <class Self, class Field>
    static void Fields(Self& self, Field&& field) {
      field("isCompleted", self.isCompleted);
    }
  };

  static inline Tarnel::Utilities::GeneralUtilities::ActionStringEvent OnInitTutorial;
  static std::string KeyOf(const std::string& tutorialID) { return tutorialID + "_tutorial_key"; }

  std::string _tutorialID;
  float _timeToInvoke = 0.1f;
  bool _canPersistData = true;
  bool _isCompleted = false;
  PersistentData _persistentData;

  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  engine::Routine Invoke();
  void SaveData();
};

class TutorialPopupListener : public engine::Component {
 public:
  std::string _tutorialID;
  engine::Ref<engine::UIView> _popUpView;
  engine::Ref<engine::Button> _closeButton;

  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void OnInitTutorial(const std::string& id);
  void Close();

 private:
  bool subscribed_ = false;
};

}  // namespace Tarnel
