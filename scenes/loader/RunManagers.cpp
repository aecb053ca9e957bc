/*
 * Creates the objects that serve the whole run, each only after a check that none exists, so a
 * later call adds just what is missing. The career data is fetched once at the top and shared by
 * the hub and the level flow. The loading curtain comes last and is the only part that uses the
 * style.
 */
#include "scenes/loader/RunManagers.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "game/economy/CoinsManager.h"
#include "game/framework/analytics/AnalyticsController.h"
#include "scenes/GameAssets.h"
#include "game/framework/localization/LocalizationController.h"
#include "game/match/GlobalManager.h"
#include "game/progression/LevelManager.h"
#include "game/progression/LoadingUIView.h"
#include "game/progression/LossAssist.h"
#include "game/progression/TournamentsConfig.h"
#include "scenes/loader/LoadingCurtain.h"

namespace netkick::scenes {

using engine::CreateObject;

void EnsureRunManagers(const MenuStyle& style) {
  // Stays null when the assets are not loaded; the hub then gets no first match and the level flow
  // no config, but both are still made.
  TournamentsConfig* career = GameAssets::Loaded() ? GameAssets::tournaments() : nullptr;
  if (!GlobalManager::instance) {
    auto* hub = CreateObject("GlobalManager")->AddComponent<GlobalManager>();
    hub->designerGameData = GameAssets::gameData();
    if (career && career->firstMatch) {
      hub->matchType = career->firstMatch;
      hub->initialCharacterConfig = career->firstMatch->characterConfig;
    }
  }
  if (!CoinsManager::Instance) CreateObject("CoinsManager")->AddComponent<CoinsManager>();
  if (!LocalizationController::instance) CreateObject("LocalizationController")->AddComponent<LocalizationController>();
  if (!LevelManager::Instance) {
    auto* flow = CreateObject("LevelManager")->AddComponent<LevelManager>();
    // Both fields must point at the same career. A level flow that already exists is left as it
    // is, even if the data has been loaded since.
    flow->config = flow->tournamentsConfig = career;
  }
  // This one is found by a search for its type, where the others are checked through a static
  // instance.
  if (!engine::Engine::Current().FindObjectOfType<LossAssist>()) CreateObject("LossAssist")->AddComponent<LossAssist>();
  if (!Tarnel::AnalyticsController::Instance()) CreateObject("AnalyticsController")->AddComponent<Tarnel::AnalyticsController>();
  if (!LoadingUIView::instance) BuildLoadingCurtain(style);
}

}  // namespace netkick::scenes
