#pragma once
// The options screen's language picker: a flag that cycles through the locales with two
// arrows, changes the language and refreshes every localised label.
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Image;
class SceneObject;
struct Sprite;
}  // namespace engine

class LocalizationSelection : public engine::Component {
 public:
  engine::Image* _flag = nullptr;
  // One per locale in the service's order; painted from the flag data when left empty.
  std::vector<std::shared_ptr<engine::Sprite>> flags;
  int index = 0;
  int _maxIndex = 0;
  bool changed = false;
  engine::SceneObject* dynamicText = nullptr;  // switched off and on to refresh it

  void Start() override;

  int GetCurrentLanguage() const { return index; }
  void SetLanguage(int id);
  void ButtonUp();
  void ButtonDown();
  void UpdateLanguage();

 private:
  void ShowFlag();
};
