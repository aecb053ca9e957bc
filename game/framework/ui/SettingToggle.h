#pragma once
// One on/off row of the options screen: a toggle whose state is saved under its own key. A
// feature adds a row by naming a key, a label and a default, and reads the choice with IsOn()
// anywhere, whether or not the options screen is open; onChanged tells it of a change at once.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class Toggle;
}

class SettingToggle : public engine::Component {
 public:
  // Every row's changes: the key and the new state.
  static inline engine::Event<const std::string&, bool> onChanged;

  std::string key;
  bool defaultOn = false;
  engine::Ref<engine::Toggle> toggle;

  // The saved choice under `key`, or `fallback` while none is saved. A saved value other than
  // 0 or 1 is not one the game writes: it is logged and reads as `fallback`.
  static bool IsOn(const std::string& key, bool fallback);
  static void Set(const std::string& key, bool on);

  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  void OnToggle(bool on);
  bool listening_ = false;
};
