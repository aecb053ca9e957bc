/*
 * Ties the bonus panel to the game's events: the kick counter follows onChancesChange, and the
 * play button raises the events that start the game. The first-play hint depends on a stored flag,
 * read in Awake and set when onTapToPlay is raised.
 */
#include "game/minigame/PongUI.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/utilities/GenericCoroutines.h"
#include "game/match/GlobalManager.h"
#include "game/minigame/PongController.h"
#include "game/persistence/SaveKeys.h"

namespace {
using Self = PongUI;
using D0 = engine::Delegate<void()>;
}  // namespace

void PongUI::Awake() {
  PongController::onChancesChange += engine::Delegate<void(int)>::Bind<&Self::OnChancesChanged>(this);
  GlobalManager::onGameStart += D0::Bind<&Self::ActivateAll>(this);
  GlobalManager::onTapToPlay += D0::Bind<&Self::DeactivateCallToAction>(this);
  // An absent flag reads as 0, which leaves the hint as the scene has it.
  if (engine::PreferenceStore::GetInt(SaveKeys::kPongCallToAction, 0) == 1 && callToAction) callToAction->SetActive(false);
  if (playButton) playButton->onClick += D0::Bind<&Self::OnPlayClicked>(this);
}

void PongUI::OnPlayClicked() {
  // Disabled before the events go out, so a second tap cannot raise them again.
  if (playButton) playButton->SetInteractable(false);
  if (startPanel) startPanel->SetActive(false);
  // The tap event starts the hint's countdown and stores its flag; the start event then activates
  // the panel's children and has PongController ask for the first kick.
  GlobalManager::onTapToPlay.Invoke();
  GlobalManager::onGameStart.Invoke();
}

void PongUI::OnDestroy() {
  PongController::onChancesChange -= engine::Delegate<void(int)>::Bind<&Self::OnChancesChanged>(this);
  GlobalManager::onGameStart -= D0::Bind<&Self::ActivateAll>(this);
  GlobalManager::onTapToPlay -= D0::Bind<&Self::DeactivateCallToAction>(this);
  if (playButton) playButton->onClick -= D0::Bind<&Self::OnPlayClicked>(this);
}

void PongUI::OnChancesChanged(int newChances) {
  if (chancesText) chancesText->SetText("x" + std::to_string(newChances));
}

void PongUI::ActivateAll() {
  for (engine::Transform* child : transform().Children()) child->Object().SetActive(true);
}

void PongUI::DeactivateCallToAction() {
  // The delayed call holds its own reference and checks it, since the hint may be gone after 3 s.
  engine::Ref<engine::SceneObject> hint = callToAction;
  Tarnel::Utilities::GenericCoroutines::DoAfterTime(kHintSeconds, D0::FromCallable([hint] {
                                                      if (hint) hint->SetActive(false);
                                                    }),
                                                    this);
  // Set right away, not when the delay ends, so leaving the stage within those 3 s still counts as
  // having seen the hint.
  engine::PreferenceStore::SetInt(SaveKeys::kPongCallToAction, 1);
}
