#include "scenes/menu/MenuGalleryScene.h"

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"  // before Engine.h, whose templates need it complete
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStore.h"
#include "scenes/GameAssets.h"
#include "game/framework/localization/LocalizationController.h"
#include "game/framework/localization/LocalizationSelection.h"
#include "game/framework/localization/LocalizeRichLabel.h"
#include "game/tutorial/TutorialPopupInvoker.h"
#include "game/progression/LevelManager.h"
#include "game/progression/MenuHub.h"
#include "game/progression/TourScreens.h"
#include "game/progression/TournamentConfig.h"
#include "game/progression/TournamentsConfig.h"
#include "scenes/menu/MenuScene.h"

namespace netkick::scenes {
namespace {

using namespace engine;

enum class Screen { Hub, Tours, Matches, Upgrades, Options, Shop };
struct Step {
  Screen screen;
  int locale;  // index in the locale list: en, pt-BR, es
};
const std::vector<Step>& Steps() {
  static const std::vector<Step> steps = {
      {Screen::Hub, 0},  {Screen::Tours, 0},   {Screen::Matches, 0},  {Screen::Upgrades, 0}, {Screen::Options, 0},
      {Screen::Hub, 1},  {Screen::Tours, 1},   {Screen::Matches, 1},  {Screen::Upgrades, 1}, {Screen::Options, 1},
      {Screen::Options, 2}, {Screen::Tours, 2}, {Screen::Upgrades, 2}, {Screen::Shop, 0}};
  return steps;
}
constexpr float kSecondsPerScreen = 2;

class MenuGalleryDirector : public Component {
 public:
  void Update() override {
    const int index = static_cast<int>(Time::unscaledTime() / kSecondsPerScreen);
    if (index == shown_ || index >= static_cast<int>(Steps().size())) return;
    shown_ = index;
    Show(Steps()[static_cast<size_t>(index)]);
  }

 private:
  static void Show(const Step& step) {
    MenuHub* hub = MenuHub::instance;
    if (!hub) return;
    if (LocalizationController::GetSelectedLocalizationIndex() != step.locale) {
      LocalizationController::ChangeSelectedLanguage(step.locale);
      for (LocalizeRichLabel* label : Engine::Current().FindObjectsOfType<LocalizeRichLabel>(true)) label->ChangeLanguage();
      // The picker shows the flag of the language chosen here, as if its arrows had chosen it.
      for (LocalizationSelection* picker : Engine::Current().FindObjectsOfType<LocalizationSelection>(true))
        picker->SetLanguage(step.locale);
    }
    while (hub->Back()) {
    }
    switch (step.screen) {
      case Screen::Hub: break;
      case Screen::Tours: hub->OpenTours(); break;
      case Screen::Matches:
        hub->OpenTours();
        if (auto* strip = Engine::Current().FindObjectOfType<PanelScrollHandler>()) strip->OpenCharacterPanel(2);
        break;
      case Screen::Upgrades: hub->OpenUpgrades(); break;
      case Screen::Options: hub->OpenOptions(); break;
      case Screen::Shop: Engine::Current().scenes().LoadScene(LevelManager::SHOP_SCENE, LoadSceneMode::Additive); break;
    }
  }
  int shown_ = -1;
};

// Two tournaments won, the third's first match won and its second under way.
void PlantCareer() {
  static bool planted = false;
  if (planted) return;
  planted = true;
  std::string file = Application::persistentDataPath() + "/menu_gallery.db";
  PreferenceStore::Open(file);
  PreferenceStore::DeleteAll();
  Console::Log("MenuGallery: saving into " + file);
  PreferenceStore::SetInt("Loaded", 1);
  PreferenceStore::SetInt("current_coins", 2400);
  PreferenceStore::SetInt("SpeedUpgradeLevel", 3);
  TournamentsConfig* career = GameAssets::Loaded() ? GameAssets::tournaments() : nullptr;
  if (!career || career->tournaments.size() < 3) return;
  for (int i = 0; i < 3; ++i) {
    TournamentConfig* t = career->tournaments[static_cast<size_t>(i)];
    t->UnlockTournament(true);
    for (MatchConfig& m : t->matches) {
      m.unlocked = i < 2 || m.matchId <= 1;
      m.cleared = i < 2 || m.matchId == 0;
    }
    t->SaveMatches();
    if (i < 2) t->SaveClear(true);
  }
  const MatchConfig& current = career->tournaments[2]->matches[1];
  PreferenceStore::SetInt("lastUnlockedMatch", current.matchNumber);
  PreferenceStore::SetInt("tournamentId", 2);
  PreferenceStore::SetInt("currentTournamentID", 2);
  PreferenceStore::SetInt("matchId", 1);
  PreferenceStore::SetInt("tournamentsWon", 2);
  PreferenceStore::SetInt("SelectedLocale", 0);
  // The gallery shows the screens themselves, not their first-visit pop-ups.
  for (const char* id : {"tours", "upgrades"}) PreferenceStore::SetString(Tarnel::TutorialPopupInvoker::KeyOf(id), R"({"isCompleted":true})");
}

}  // namespace

void BuildMenuGalleryScene(Scene& scene) {
  PlantCareer();
  BuildMenuScene(scene);
  CreateObject("MenuGalleryDirector")->AddComponent<MenuGalleryDirector>();
}

}  // namespace netkick::scenes
