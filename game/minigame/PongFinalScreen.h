#pragma once
// The win or the loss screen of the bonus stage: the tally of barrels and misses, the coins
// earned and the button that pays them and moves the career on. Either result moves past the
// bonus match. The coins are owed from the moment the game ends (kept as pending coins, which
// the next start pays), so closing the game on this screen loses nothing and pays nothing twice.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/minigame/PongBarrelTypes.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

enum class FinalScreenType : int32_t { Win = 0, Lose = 1 };

class PongFinalScreen : public engine::Component {
 public:
  static constexpr int kCoinsFlown = 30;

  FinalScreenType screenType = FinalScreenType::Win;
  engine::Ref<engine::Text> goldenBarrels, redBarrels, misses, coinsEarned;
  engine::Ref<engine::SceneObject> coinsImage;
  engine::Ref<engine::Button> nextLevelButton;
  int coins = 0;

  bool paid() const { return paid_; }

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void OnGameEnd(const PongTally& barrelsHitted, int ballsMissed, int coins, bool isWin);
  void OnNextLevelButtonClicked();

 private:
  bool owed_ = false, paid_ = false;
};
