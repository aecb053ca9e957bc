/*
 * Steps through a fixed list of menu screens and languages, switching on the clock rather than on
 * input. BuildMenuGalleryScene first plants a career in a separate preference store, then builds
 * the normal menu and adds a director that drives it through MenuHub. The director works in two
 * phases that share the step index: Update opens the screen of the current step, and LateUpdate
 * later performs the one-time action that the card preview and booster steps need. The shop and
 * card screens are additive scenes, so the menu and its hub stay loaded beneath them.
 */
#include "scenes/menu/MenuGalleryScene.h"

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStore.h"
#include "scenes/GameAssets.h"
#include "game/cards/BoosterBoxSO.h"
#include "game/cards/BoosterRewardUIPanel.h"
#include "game/cards/BoosterUISlot.h"
#include "game/cards/CardCatalog.h"
#include "game/cards/CardParameters.h"
#include "game/cards/CardUISlot.h"
#include "game/cards/CardsPanelManager.h"
#include "game/cards/CharacterDataSO.h"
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

enum class Screen { Hub, Tours, Matches, Upgrades, Options, Shop, Cards, CardPreview, BoosterReveal };
struct Step {
  Screen screen;
  int locale;  // index in the locale list: en, pt-BR, es
};
// The 23 steps run for 46 seconds in all. The hub's own screens come before the shop and card
// steps because only LoadOver unloads those scenes here, and the hub steps don't call it.
const std::vector<Step>& Steps() {
  static const std::vector<Step> steps = {
      {Screen::Hub, 0},  {Screen::Tours, 0},   {Screen::Matches, 0},  {Screen::Upgrades, 0}, {Screen::Options, 0},
      {Screen::Hub, 1},  {Screen::Tours, 1},   {Screen::Matches, 1},  {Screen::Upgrades, 1}, {Screen::Options, 1},
      {Screen::Options, 2}, {Screen::Tours, 2}, {Screen::Upgrades, 2}, {Screen::Shop, 0},
      {Screen::Shop, 1},    {Screen::Shop, 2},  {Screen::Cards, 0},    {Screen::Cards, 1},    {Screen::Cards, 2},
      {Screen::CardPreview, 0}, {Screen::BoosterReveal, 0}, {Screen::BoosterReveal, 1}, {Screen::BoosterReveal, 2}};
  return steps;
}
// At 60 frames a second this gives the 120 frames per screen that the screenshot formula in the
// header counts on, so change both together.
constexpr float kSecondsPerScreen = 2;

class MenuGalleryDirector : public Component {
 public:
  void Update() override {
    // The index comes from elapsed time, not from a counter: at 5.3 seconds, 5.3 / 2 gives 2, the
    // English matches. A very long frame can therefore jump over a step, and after the last one
    // the screen simply stays.
    const int index = static_cast<int>(Time::unscaledTime() / kSecondsPerScreen);
    if (index == shown_ || index >= static_cast<int>(Steps().size())) return;
    shown_ = index;
    Show(Steps()[static_cast<size_t>(index)]);
  }
  void LateUpdate() override {
    if (shown_ < 0 || shown_ >= static_cast<int>(Steps().size()) || acted_ == shown_) return;
    const Screen screen = Steps()[static_cast<size_t>(shown_)].screen;
    // While no cards manager is found, acted_ stays unchanged, so the same step is tried again
    // next frame until the card scene is there.
    auto* cards = Engine::Current().FindObjectOfType<CardsPanelManager>();
    if (screen != Screen::CardPreview && screen != Screen::BoosterReveal) return;
    // Half a second in: the screen has started and its curtain lifted.
    if (!cards || Time::unscaledTime() < (static_cast<float>(shown_) + 0.25f) * kSecondsPerScreen) return;
    // Marked before acting, so the step's action is attempted once and not on every later frame.
    // For step 19, the card preview, that is from 38.5 seconds on.
    acted_ = shown_;
    if (screen == Screen::CardPreview) {
      // PlantCareer leaves card c04 with an upgrade pending so that this loop has something to
      // select.
      for (CardUISlot* slot : cards->collection)
        if (slot->card && slot->card->HasUpgradePending()) cards->SelectCard(slot->card);
      return;
    }
    // A box opened, half of its cards turned (the last one caught mid-turn).
    auto* reward = Engine::Current().FindObjectOfType<BoosterRewardUIPanel>(true);
    if (!reward) return;
    // The three booster steps share one loaded card scene. If the panel still shows the box from
    // the step before, no second one is bought and only the reveals below run.
    if (!reward->shown())
      for (BoosterUISlot* b : Engine::Current().FindObjectsOfType<BoosterUISlot>())
        if (dynamic_cast<BoosterBoxSO*>(b->_booster)) {
          b->BuyCardBooster();
          break;
        }
    for (int i = 0; i < 8; ++i) reward->RevealCard(i);
  }

 private:
  // The card and shop screens are scenes over the menu: one at a time.
  static void LoadOver(const char* name) {
    // The names are compared as strings, since comparing the char pointers would compare
    // addresses.
    SceneManager& scenes = Engine::Current().scenes();
    for (const char* other : {LevelManager::SHOP_SCENE, LevelManager::CARD_DEX_SCENE})
      if (std::string(other) != name && scenes.GetSceneByName(other)) scenes.UnloadSceneAsync(other);
    // A scene already loaded is kept, so going from Cards to CardPreview or BoosterReveal doesn't
    // reload it.
    if (!scenes.GetSceneByName(name)) scenes.LoadScene(name, LoadSceneMode::Additive);
  }
  static void Show(const Step& step) {
    MenuHub* hub = MenuHub::instance;
    if (!hub) return;
    // The language changes before the step's screen opens, and labels that already exist are
    // refreshed by hand.
    if (LocalizationController::GetSelectedLocalizationIndex() != step.locale) {
      LocalizationController::ChangeSelectedLanguage(step.locale);
      for (LocalizeRichLabel* label : Engine::Current().FindObjectsOfType<LocalizeRichLabel>(true)) label->ChangeLanguage();
      // The picker shows the flag of the language chosen here, as if its arrows had chosen it.
      for (LocalizationSelection* picker : Engine::Current().FindObjectsOfType<LocalizationSelection>(true))
        picker->SetLanguage(step.locale);
    }
    // Back is repeated until it returns false, so that the step starts from the bare hub whatever
    // the last one left open.
    while (hub->Back()) {
    }
    switch (step.screen) {
      case Screen::Hub: break;
      case Screen::Tours: hub->OpenTours(); break;
      case Screen::Matches:
        hub->OpenTours();
        // The strip is looked up only after OpenTours; if there is none, the step stays on the
        // tours screen.
        if (auto* strip = Engine::Current().FindObjectOfType<PanelScrollHandler>()) strip->OpenCharacterPanel(2);
        break;
      case Screen::Upgrades: hub->OpenUpgrades(); break;
      case Screen::Options: hub->OpenOptions(); break;
      case Screen::Shop: LoadOver(LevelManager::SHOP_SCENE); break;
      case Screen::Cards:
      case Screen::CardPreview:
      case Screen::BoosterReveal: LoadOver(LevelManager::CARD_DEX_SCENE); break;
    }
  }
  // Both start at -1, below any real index, so step 0 counts as new. acted_ trails shown_ until
  // the step's action has been tried.
  int shown_ = -1;
  int acted_ = -1;
};

// Two tournaments won, the third's first match won and its second under way.
void PlantCareer() {
  // Building the scene again in the same run must not wipe and replant the store.
  static bool planted = false;
  if (planted) return;
  planted = true;
  std::string file = Application::persistentDataPath() + "/menu_gallery.db";
  // Open has to come before DeleteAll, which would otherwise clear the store in use until then.
  // Clearing gives each run the same starting point.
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
      // For the third tournament (i = 2), match 0 is unlocked and cleared, match 1 is unlocked
      // only, and later ones stay locked. For the first two, both flags are true throughout.
      m.unlocked = i < 2 || m.matchId <= 1;
      m.cleared = i < 2 || m.matchId == 0;
    }
    t->SaveMatches();
    if (i < 2) t->SaveClear(true);
  }
  // This is the match left open above, so the position saved below (tournament 2, match 1, counted
  // from 0) must agree with the flags in that loop.
  const MatchConfig& current = career->tournaments[2]->matches[1];
  PreferenceStore::SetInt("lastUnlockedMatch", current.matchNumber);
  PreferenceStore::SetInt("tournamentId", 2);
  PreferenceStore::SetInt("currentTournamentID", 2);
  PreferenceStore::SetInt("matchId", 1);
  PreferenceStore::SetInt("tournamentsWon", 2);
  PreferenceStore::SetInt("SelectedLocale", 0);
  // The gallery shows the screens themselves, not their first-visit pop-ups.
  for (const char* id : {"tours", "upgrades"}) PreferenceStore::SetString(Tarnel::TutorialPopupInvoker::KeyOf(id), R"({"isCompleted":true})");
  // A dozen cards collected, one waiting for its upgrade, one more levelled and equipped.
  CardCatalog* cards = GameAssets::cards();
  if (!cards) return;
  int n = 0;
  for (const auto& card : cards->cards()) {
    // n advances only for cards that aren't default ones, so the non-default cards 0, 3, 6 and so
    // on gain progress.
    if (card->IsDefaultCard() || n++ % 3 != 0) continue;
    card->IncreaseProgression();
  }
  // The IsUnlocked test keeps a card that is still locked from being raised here; an unlocked one
  // climbs until its upgrade is pending.
  if (CardParameters* c = cards->Card("c04")) {
    while (!c->HasUpgradePending() && c->IsUnlocked()) c->IncreaseProgression();
  }
  // Climbs like c04, but then takes its level at once and gains one more step of progress before
  // being equipped.
  if (CardParameters* c = cards->Card("c10")) {
    while (!c->HasUpgradePending() && c->IsUnlocked()) c->IncreaseProgression();
    c->IncreaseLevel();
    c->IncreaseProgression();
    if (CharacterDataSO* player = cards->Character("player")) player->EquipCard(c, 1);
  }
}

}  // namespace

void BuildMenuGalleryScene(Scene& scene) {
  // The career must be in the store before the menu is built, so that what the menu reads from it
  // is the planted state.
  PlantCareer();
  BuildMenuScene(scene);
  CreateObject("MenuGalleryDirector")->AddComponent<MenuGalleryDirector>();
}

}  // namespace netkick::scenes
