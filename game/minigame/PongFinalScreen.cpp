/*
 * Shows the result of the bonus game and pays its coins in two steps. OnGameEnd adds them to the
 * pending amount, and the button later moves them from there to the balance and asks for the next
 * match. The win and the loss screen hear the same event, and the one whose type does not fit
 * returns before it changes anything.
 */
#include "game/minigame/PongFinalScreen.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinsHUD.h"
#include "game/economy/CoinsManager.h"
#include "game/framework/ui/UIPositions.h"
#include "game/match/GlobalManager.h"
#include "game/minigame/PongController.h"

namespace {
using Self = PongFinalScreen;
using D0 = engine::Delegate<void()>;
using End = engine::Delegate<void(const PongTally&, int, int, bool)>;

void SetNumber(const engine::Ref<engine::Text>& text, int n) {
  if (text) text->SetText(std::to_string(n));
}
int Count(const PongTally& t, PongBarrelTypes type) {
  auto it = t.find(type);
  return it == t.end() ? 0 : it->second;
}
}  // namespace

void PongFinalScreen::Awake() {
  PongController::onGameEnd += End::Bind<&Self::OnGameEnd>(this);
  if (nextLevelButton) nextLevelButton->onClick += D0::Bind<&Self::OnNextLevelButtonClicked>(this);
  // The subscriptions above stay while the object is inactive, which is how OnGameEnd can bring it
  // back.
  Object().SetActive(false);
}

void PongFinalScreen::OnDestroy() {
  PongController::onGameEnd -= End::Bind<&Self::OnGameEnd>(this);
  if (nextLevelButton) nextLevelButton->onClick -= D0::Bind<&Self::OnNextLevelButtonClicked>(this);
}

void PongFinalScreen::OnGameEnd(const PongTally& barrelsHitted, int ballsMissed, int earned, bool isWin) {
  if ((screenType == FinalScreenType::Win) != isWin) return;
  coins = earned;
  if (coins > 0) {
    engine::PreferenceStore::Transaction together;
    // Added to what is pending, not written over it: 20 still unpaid and 30 earned make 50.
    CoinsManager::SetPendingCoins(CoinsManager::pendingCoins() + coins);
    owed_ = true;
  }
  GlobalManager::onPlayerWin.Invoke();
  Object().SetActive(true);
  if (nextLevelButton) nextLevelButton->SetInteractable(true);
  SetNumber(redBarrels, Count(barrelsHitted, PongBarrelTypes::red));
  SetNumber(goldenBarrels, Count(barrelsHitted, PongBarrelTypes::golden));
  SetNumber(misses, ballsMissed);
  SetNumber(coinsEarned, coins);
}

void PongFinalScreen::OnNextLevelButtonClicked() {
  if (paid_) return;
  paid_ = true;
  if (nextLevelButton) nextLevelButton->SetInteractable(false);
  if (owed_) {
    // Taken off the pending amount in the same write as the balance, so it is paid exactly once.
    engine::PreferenceStore::Transaction together;
    // Takes off only this game's share, so 50 pending less 30 leaves 20. The floor of 0 covers a
    // pending amount that has become smaller than coins.
    CoinsManager::SetPendingCoins(std::max(0, CoinsManager::pendingCoins() - coins));
    CoinsManager::ChangeCoins(coins);
    owed_ = false;
  }
  const engine::Vector3 from = coinsImage ? UIPosition(*coinsImage.Get()) : engine::Vector3(0);
  // Runs even when nothing was earned, because its callback is what raises startNextMatch.
  CoinsHUD::DoCoinAnimationToHUD(from, kCoinsFlown, 0.05f, 1, [] { GlobalManager::startNextMatch.Invoke(); }, 0.25f);
}
