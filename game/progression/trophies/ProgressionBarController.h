#pragma once
// The tournament's ladder on the versus screen: an icon per opponent (the bonus match has
// none), the beaten ones checked, a fill that reaches the opponent up next, and the step from
// the last opponent to the next one animated after a win.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}
class MatchConfig;
class ProgressionIcon;
class TournamentConfig;

class ProgressionBarController : public engine::Component {
 public:
  std::vector<engine::Ref<ProgressionIcon>> icons;
  engine::Ref<engine::Image> fill;
  float animationDuration = 0.6f;
  std::vector<const MatchConfig*> currentMatches;
  engine::Event<> onFinishBarAnimation;

  void SetupBar(const TournamentConfig* tournament);
  void SetCurrentBarConfig(const MatchConfig* currentMatch);
  void UpdateBar(const MatchConfig* previousMatch, const MatchConfig* currentMatch);

  // The fill at the opponent of ladder position `index`.
  float FillAt(int index) const;
  bool WantsUpdate() const override { return false; }

 private:
  int PositionOf(const MatchConfig* match) const;
  ProgressionIcon* Icon(int index) const;
  void SetFill(float value);
  engine::Routine Victory(int from, int to);
  engine::RoutineHandle running_;
};
