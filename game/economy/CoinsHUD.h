#pragma once
// The coin counter of the match and menu screens: counts up or down to each new balance and
// flies coin pictures into or out of itself. It exposes what it shows (text, shown state) for
// the text and animator it drives.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace engine {
class Animator;
class Canvas;
class Text;
}

class CoinsHUD : public engine::Component {
 public:
  static inline CoinsHUD* instance = nullptr;
  // The balance the counters show between animations; shared by every counter.
  static inline int displayedCoins = 0;

  float coinsTextAnimationDuration = 0.75f;
  engine::Ref<engine::Text> coinsText;  // shows text(); optional
  // With an animator the counter slides in ("show" true) before counting and out after. The
  // animator of the counter's own object is taken when it wakes.
  bool hasAnimator = false;
  // The coin flights: the flying coin, the canvas they cross, where coins land and where coins
  // paid out leave from.
  engine::TemplateBuilder screenAnimationCoin;
  engine::Canvas* canvas = nullptr;
  engine::Ref<engine::SceneObject> coinsTarget;
  engine::Ref<engine::SceneObject> coinsSource;

  const std::string& text() const { return text_; }
  bool show() const { return show_; }

  // Flies `quantity` coins from a screen position into the counter. Without a counter in the
  // scene the callback runs at once, so a reward never waits on a missing picture.
  static void DoCoinAnimationToHUD(engine::Vector3 sourcePosition, int quantity, float spread, float scale,
                                   std::function<void()> callback, float duration);
  // Flies quantity / 10 coins from the counter to the target.
  static void DoCoinAnimationFromHUD(engine::SceneObject* target, int quantity, float spread,
                                     std::function<void()> callback);

  void OnCoinsChanged(int newCoins);
  void OnCoinsSet(int coins);

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  engine::Routine Animate(int newCoins);
  void ShowValue(int value);
  void SetShow(bool show);
  engine::Ref<engine::Animator> animator_;
  std::string text_ = "0";
  bool show_ = false;
};
