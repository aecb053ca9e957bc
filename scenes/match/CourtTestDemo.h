#pragma once
// While nobody touches the court test, it shows what to do: after a short wait at each serve a
// scripted finger drags a serve of its list and lets go. The first real press or click ends the
// demonstration for good, so the scene is the user's from then on.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "scenes/match/CourtTuning.h"

namespace engine {
class ScriptedInput;
}

namespace netkick::scenes {

class CourtTestDemo : public engine::Component {
 public:
  static constexpr int kFinger = 7;

  float idleBeforeDemo = 1;
  std::vector<DemoSwipe> shots;

  void Update() override;
  void OnDestroy() override;
  bool userHere() const { return userHere_; }

 private:
  bool UserTouched() const;
  std::shared_ptr<engine::ScriptedInput> finger_;
  float idle_ = 0;
  size_t next_ = 0;
  bool running_ = false;
  bool userHere_ = false;
};

}  // namespace netkick::scenes
