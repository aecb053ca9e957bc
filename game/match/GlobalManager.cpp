/*
 * Keeps one hub component alive across scenes and holds the game data the run plays with. Awake
 * settles which component is the instance and loads the data, so OnEnable and the static accessors
 * depend on it having run. Of the game data only the two sensitivities are saved; the rest is
 * copied from the designer's asset on each load. Losses reach LoseAd through onPlayerLose, which
 * is subscribed in OnEnable and released in OnDisable.
 */
#include "game/match/GlobalManager.h"

#include <fmt/format.h>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/cards/CardParameters.h"
#include "game/economy/CoinsManager.h"

namespace {
using Prefs = engine::PreferenceStore;
}

std::shared_ptr<GameData> GlobalManager::GetGameData() {
  if (instance && instance->gameData) return instance->gameData;
  return nullptr;
}

// The hub keeps the caller's object, not a copy, so later edits to it show in the running game but
// are saved only by another call. Null data changes nothing.
void GlobalManager::SetGameData(std::shared_ptr<GameData> data) {
  if (!instance || !data) return;
  instance->gameData = data;
  SaveGameData(*data);
}

void GlobalManager::SaveGameData(const GameData& data) {
  Prefs::SetInt(kSavedKey, 1);
  Prefs::SetFloat(kSensibilityXKey, data.sensibilityX);
  Prefs::SetFloat(kSensibilityYKey, data.sensibilityY);
}

// Null means that nothing was saved yet or that there is no designer asset; Awake then saves the
// defaults and tries again.
std::shared_ptr<GameData> GlobalManager::LoadGameData() const {
  if (!designerGameData || Prefs::GetInt(kSavedKey, 0) != 1) return nullptr;
  auto copy = designerGameData->Copy();
  // A saved sensitivity outside the settings' range (an older save could go negative) is
  // brought back inside it.
  auto read = [](const char* key, float fallback) {
    float saved = Prefs::GetFloat(key, fallback);
    float kept = GameData::ClampSensitivity(saved);
    if (kept != saved) engine::Console::Warning(fmt::format("GlobalManager: the saved '{}' {} is outside {} to {}; using {}", key, saved, GameData::kMinSensitivity, GameData::kMaxSensitivity, kept));
    return kept;
  };
  copy->sensibilityX = read(kSensibilityXKey, designerGameData->sensibilityX);
  copy->sensibilityY = read(kSensibilityYKey, designerGameData->sensibilityY);
  return copy;
}

void GlobalManager::Awake() {
  if (instance && instance != this) {
    engine::Destroy(&Object());
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(&Object());
  if (!designerGameData) designerGameData = std::make_shared<GameData>();
  auto loaded = LoadGameData();
  if (!loaded) {
    SaveGameData(*designerGameData);
    loaded = LoadGameData();
  }
  gameData = loaded ? loaded : designerGameData->Copy();
  engine::Physics::SetGravity(engine::Vector3(0, gameData->gravity, 0));
}

void GlobalManager::OnEnable() {
  // A duplicate that Awake has marked for destruction must not subscribe to the loss event.
  if (instance != this) return;
  firstLoadFinished = Prefs::GetInt(kLoadedKey, 0) == 1;
  for (CardParameters* card : cards)
    if (card) card->LoadData();
  onPlayerLose += engine::Delegate<void()>::Bind<&GlobalManager::LoseAd>(this);
}

void GlobalManager::OnDisable() { onPlayerLose -= engine::Delegate<void()>::Bind<&GlobalManager::LoseAd>(this); }

void GlobalManager::RaiseLevelLoaded() {
  if (CoinsManager::Instance) CoinsManager::Instance->OnLevelLoaded();
  if (onLevelLoaded.HasSubscribers()) onLevelLoaded.Invoke();
}

void GlobalManager::OnDestroy() {
  // A duplicate being destroyed must leave the surviving hub registered.
  if (instance == this) instance = nullptr;
}

// With a threshold of 3, two losses only count; the third asks for the shop view after 3 seconds
// and starts again from 0.
void GlobalManager::LoseAd() {
  ++loseCount;
  if (loseCount >= loseCountToShowAd) {
    if (showLoseShopView) showLoseShopView(3.0f);
    loseCount = 0;
    loseCountToShowAd = 3;
  }
}

void GlobalManager::UpdateAfterFirstAd() {
  loseCount = 0;
  loseCountToShowAd = 3;
}

void GlobalManager::Unpause() { engine::Time::SetTimeScale(1); }

void GlobalManager::UnpauseSlow() { StartRoutine(UnpauseWithDelay()); }

engine::Routine GlobalManager::UnpauseWithDelay() {
  // Real time, because a scaled wait would never end while the time scale is 0.
  co_await engine::Wait::RealSeconds(0.75f);
  engine::Time::SetTimeScale(1);
}

void GlobalManager::ResetAllCardsData() {
  for (CardParameters* card : cards)
    if (card) card->ClearCard();
}

void GlobalManager::StartGameDirectly() {
  if (startMatchScene)
    startMatchScene(matchType);
  else
    engine::Console::Warning("StartGameDirectly: no level flow to load the first match");
  firstLoadFinished = true;
  // OnEnable reads this mark back into firstLoadFinished.
  Prefs::SetInt(kLoadedKey, 1);
}
