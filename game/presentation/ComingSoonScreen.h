#pragma once
// The screen a sub-menu scene shows until its own screens are built: its title, a line saying
// it is on its way, and a back button. Back (or the phone's back key) returns where the player
// came from: to the menu through the scene loader, or, over a match, to the versus screen.
#include <string>

#include "engine/core/Component.h"

class ComingSoonScreen : public engine::Component {
 public:
  std::string sceneName;  // the scene this screen belongs to

  void Back();
  void Update() override;

 private:
  bool leaving_ = false;
};
