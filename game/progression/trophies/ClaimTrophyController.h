#pragma once
// The champion's claim screen: the won trophy shown large, a claim button that flies it into
// its place in the trophy row (the win is counted and saved when it lands), then the next match.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/framework/utilities/GeneralUtilities.h"

namespace engine {
class Button;
class Canvas;
class Image;
class Text;
}  // namespace engine
class CustomButton;
class Trophy;
class TrophiesVersusView;

class ClaimTrophyController : public engine::Component {
 public:
  using Action = Tarnel::Utilities::GeneralUtilities::Action;
  static constexpr float kFlightSeconds = 1;
  static constexpr float kFlightScale = 0.6f;
  static constexpr float kNextDelay = 1.75f;

  engine::Ref<engine::Canvas> canvas;  // the flight's own canvas (a flight sets its sort order)
  engine::Ref<TrophiesVersusView> trophiesVersusView;
  engine::Ref<engine::Image> trophyImage;
  engine::Ref<engine::Button> claimTrophyButton;
  engine::Ref<CustomButton> claimTrophyButtonVisual;
  engine::Ref<engine::Text> prizeChampion;
  engine::Ref<engine::SceneObject> coinsHolder;
  engine::Ref<engine::Image> coinChampionImage;
  Trophy* currentTrophy = nullptr;
  Action onFinishTrophyAnimationCallback;

  void Setup(Trophy* trophy, Action callback);
  void OnClaimTrophyClick();
  void OnWinChampionAnimationEnd();

  bool WantsUpdate() const override { return false; }

 private:
  void SetClaimEnabled(bool enabled);
  void OnTrophyArrived();
  engine::TemplateBuilder FlyingTrophy() const;
};
