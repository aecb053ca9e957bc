/*
 * Drives the way from the strip of tours to a match. A panel's press asks the strip to open its
 * tour; the strip refreshes that tour's data and hands it to the match picker, which reloads the
 * saved states, fills its slots and shows its view. A slot's play button then finds its match by
 * id and passes it to TourCareer::Play. The strip and the picker share openingByBack, which makes
 * the strip keep its place instead of sliding again. The tournament configs are shared by pointer,
 * so a change made through one class is seen by the others.
 */
#include "game/progression/TourScreens.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/DataReader.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/characters/CharacterConfig.h"
#include "game/economy/CoinsManager.h"
#include "game/framework/localization/LocalizationController.h"
#include "game/progression/CareerLink.h"
#include "game/framework/ui/Pictures.h"
#include "game/progression/LevelManager.h"
#include "game/progression/MenuHub.h"
#include "game/progression/MenuManager.h"
#include "game/progression/SceneLoader.h"
#include "game/progression/TourCareer.h"
#include "game/progression/TournamentConfig.h"

namespace {
std::string Localized(const std::string& key, const std::vector<engine::FormatArg>& args = {}) {
  return LocalizationController::GetLocalizedValue(LocalizationTableName::General, key, args);
}
// "cup.png" becomes "cup_locked.png"; a name without ".png" is returned unchanged, so it shows the
// same picture locked or not.
std::string LockedPicture(const std::string& unlocked) {
  const size_t dot = unlocked.rfind(".png");
  return dot == std::string::npos ? unlocked : unlocked.substr(0, dot) + "_locked.png";
}
}  // namespace

// ---- data

void CharacterTourData::UpdateData() {
  _matches.clear();
  if (!_tournamentConfig) return;
  _scene = _tournamentConfig->scene;
  // These point into the tournament's own list, so they hold only as long as its elements stay
  // where they are.
  for (MatchConfig& m : _tournamentConfig->matches) _matches.push_back(&m);
}

std::string CharacterTourData::SceneName() const { return ::SceneName(_scene); }
bool CharacterTourData::IsUnlocked() const { return _tournamentConfig && _tournamentConfig->tournamentUnlocked; }
bool CharacterTourData::IsUnlockedByDefault() const { return _tournamentConfig && _tournamentConfig->unlockedByDefault; }

bool TourPanelAsset::GetSelectedStage() {
  selectedStage = tournamentConfig && tournamentConfig->tournamentId == TourCareer::CurrentTournamentId();
  return selectedStage;
}

void TourPanelAsset::CheckDebug() {
  if (!tournamentConfig || !tournamentConfig->debugVersion) return;
  // Setting unlockedByDefault as well matters: LoadUnlock overwrites tournamentUnlocked from the
  // store, and this second flag keeps IsOpen true afterwards.
  tournamentConfig->tournamentUnlocked = tournamentConfig->unlockedByDefault = true;
  for (MatchConfig& m : tournamentConfig->matches) m.unlocked = true;
}

std::vector<TourPanelAsset> TourPanelAsset::LoadAll(const std::vector<TournamentConfig*>& career,
                                                    const std::string& relativePath) {
  std::vector<TourPanelAsset> out;
  for (TournamentConfig* t : career) {
    TourPanelAsset a;
    a.tournamentConfig = t;
    // Ids start at 0 and the keys at 1, so tournament 0 gets "tour_name_01".
    a.name = fmt::format("tour_name_{:02}", t->tournamentId + 1);
    a.reward = t->reward;
    a.unlockedTrophy = t->trophySprite;
    a.lockedTrophy = LockedPicture(t->trophySprite);
    out.push_back(std::move(a));
  }
  try {
    engine::DataReader d = engine::DataReader::Load(relativePath);
    std::vector<engine::DataReader> panels = d.Array("panels");
    if (panels.size() != out.size())
      engine::Console::Warning(fmt::format("Tour panels: {} has {} panels for {} tournaments", relativePath, panels.size(), out.size()));
    // Panels are paired with tournaments by position, not by id, and surplus entries on either
    // side are ignored. A tournament beyond the end of the file's list keeps the name built above.
    for (size_t i = 0; i < panels.size() && i < out.size(); ++i) {
      out[i].name = panels[i].String("name");
      out[i].backgroundSprite = panels[i].String("background");
      out[i].hasBase = panels[i].Bool("hasBase");
      out[i].hasSideStuff = panels[i].Bool("hasSideStuff");
    }
  } catch (const engine::DataError& e) {
    engine::Console::Error(std::string("Tour panels: ") + e.what() + "; the panels show no pictures");
  }
  return out;
}

// ---- the tour strip

float PanelScrollHandler::PositionOf(int tourId) const {
  // With five panels last is 4, so tour 1 stands at 0.25 and tour 4 at 1. A finished career's id,
  // one past the end, is held at 1. A strip of one panel returns 0 early, which also avoids
  // dividing by zero.
  const int last = static_cast<int>(_characterTourData.size()) - 1;
  if (last <= 0 || tourId <= 0) return 0;
  return std::min(1.0f, static_cast<float>(tourId) / static_cast<float>(last));
}

void PanelScrollHandler::MoveToPosition(float pos) {
  _pos = pos;
  if (_scrollRect) _scrollRect->SetHorizontalNormalizedPosition(pos);
}

void PanelScrollHandler::OnEnable() {
  // The flag is only read here; MoveTourPanelToPosition clears it, so it serves for one opening.
  if (!openingByBack) ResetPos();
  MoveTourPanelToPosition();
}

void PanelScrollHandler::MoveTourPanelToPosition() {
  if (openingByBack) {
    openingByBack = false;
    MoveToPosition(_pos);
    return;
  }
  const int id = TourCareer::CurrentTournamentId();
  const float target = PositionOf(id);
  MoveToPosition(_pos);
  // The first tour, or no tour at all, is already at the start of the strip and needs no slide.
  if (id > 0) StartRoutine(Slide(target));
}

// Once a frame, a step at a time, so the player sees the strip travel to where the career is.
engine::Routine PanelScrollHandler::Slide(float target) {
  // While this is set, Update does not read the position back from the scroll view, which would
  // otherwise compete with the slide over _pos.
  sliding_ = true;
  while (_pos < target) {
    // min makes the last step land exactly on the target, so the second loop has nothing to undo.
    // From 0 to 0.25, sixteen steps reach about 0.24 and the seventeenth stops at 0.25.
    MoveToPosition(std::min(target, _pos + kSlideStep));
    co_await engine::Wait::NextFrame{};
  }
  while (_pos > target) {
    MoveToPosition(std::max(target, _pos - kSlideStep));
    co_await engine::Wait::NextFrame{};
  }
  sliding_ = false;
}

// Outside a slide the scroll view leads and _pos follows, so coming back restores the place the
// player scrolled to.
void PanelScrollHandler::Update() {
  if (!_scrollRect || sliding_) return;
  _pos = scrollMovement = _scrollRect->horizontalNormalizedPosition();
}

void PanelScrollHandler::OpenCharacterPanel(int tourNumber) {
  if (tourNumber < 0 || tourNumber >= static_cast<int>(_characterTourData.size())) return;
  CharacterTourData& data = _characterTourData[static_cast<size_t>(tourNumber)];
  // Must run before SceneName is read below, since it copies the court from the tournament.
  data.UpdateData();
  TournamentConfig* t = data.GetTournamentConfig();
  if (!t || !TourCareer::IsOpen(*t)) return;
  engine::Console::Log(fmt::format("Tour {:02} {}", tourNumber + 1, data.SceneName()));
  // The picker keeps the address of data, so _characterTourData must not be resized while the
  // picker may still use it.
  if (_tourCharacter) _tourCharacter->OpenView(data, data.SceneName(), tourNumber);
}

// ---- a tour panel

void TourPanel::Refresh() {
  if (!_asset || !_asset->tournamentConfig) return;
  // Comes before IsOpen, so that a debug tournament is already drawn as open in this same refresh.
  _asset->CheckDebug();
  _asset->GetSelectedStage();
  const TournamentConfig& t = *_asset->tournamentConfig;
  const bool cleared = t.tournamentCleared;
  unlocked_ = TourCareer::IsOpen(t);
  if (_nameText) _nameText->SetText(Localized(_asset->name));
  if (_rewardText) _rewardText->SetText(Localized("tour_reward_amount", {_asset->reward}));
  if (_rewardAdquired) _rewardAdquired->SetActive(cleared);
  // The background does not depend on progress, so it is loaded only while the image has none. The
  // trophy below is set on every refresh because clearing the tournament changes it.
  if (_backgroungImage && !_backgroungImage->sprite) _backgroungImage->sprite = LoadPicture(_asset->backgroundSprite);
  if (_trophyImage) {
    _trophyImage->sprite = LoadPicture(cleared ? _asset->unlockedTrophy : _asset->lockedTrophy);
    _trophyImage->preserveAspect = true;
  }
  if (_trophyShine) _trophyShine->SetActive(cleared);
  if (_baseImage) _baseImage->Object().SetActive(cleared && _asset->hasBase);
  if (_sidesImage) _sidesImage->Object().SetActive(cleared && _asset->hasSideStuff);
  if (_lockedPanel) _lockedPanel->SetActive(!unlocked_);
  if (_matchTypeText) _matchTypeText->SetText(Localized(unlocked_ ? "tour_select_challenger" : "tour_locked"));
  if (_actionImage) _actionImage->SetColor(unlocked_ ? openColour : lockedColour);
}

void TourPanel::Press() {
  if (_strip) _strip->OpenCharacterPanel(_tour);
}

// ---- the backdrop

void TourPanelFade::Start() {
  // Four sprites give a step of 0.25 and a maxIndex of 3.
  step = _sprites.empty() ? 1 : 1.0f / static_cast<float>(_sprites.size());
  maxIndex = static_cast<int>(_sprites.size()) - 1;
}

void TourPanelFade::Update() {
  if (!_scrollRect || !staticImage || _sprites.empty()) return;
  const float pos = _scrollRect->horizontalNormalizedPosition();
  // With four sprites, position 0.6 gives index 2, while position 1 would give 4 and is clamped to
  // 3.
  const int index = std::clamp(static_cast<int>(pos / step), 0, maxIndex);
  // shown_ starts at -1, which no index equals, so the first update sets a picture.
  if (index == shown_) return;
  shown_ = index;
  staticImage->sprite = _sprites[static_cast<size_t>(index)];
}

// ---- the match picker

void TourCharacterSelectManager::Awake() { Instance = this; }

void TourCharacterSelectManager::OnDestroy() {
  // Only the registered picker clears the pointer; if another has replaced it in Awake, that one
  // stays registered.
  if (Instance == this) Instance = nullptr;
}

// The position depends on the id's remainder by 4, so ids that run on across tours work as well:
// match 6 gives 2 and so 0.65.
float TourCharacterSelectManager::MatchPosition(int matchId) {
  switch (matchId % 4) {
    case 1: return 0.325f;
    case 2: return 0.65f;
    case 3: return 1.0f;
    default: return 0.0f;
  }
}

void TourCharacterSelectManager::OpenView(const CharacterTourData& data, const std::string& sceneToLoad, int panel) {
  _characterTourData = &data;
  _tournamentConfig = data.GetTournamentConfig();
  if (!_tournamentConfig || !TourCareer::IsOpen(*_tournamentConfig)) return;
  // The store is what counts: flags changed in memory and not saved are not shown.
  _tournamentConfig->LoadClear();
  _tournamentConfig->LoadUnlock();
  _tournamentConfig->LoadMatches();
  _matches.clear();
  for (MatchConfig& m : _tournamentConfig->matches) _matches.push_back(&m);
  tour = _tournamentConfig->tournamentId + 1;
  if (_tourName) _tourName->SetText(Localized(fmt::format("tour_name_{:02}", tour)));
  // A negative id turns into a huge size_t and fails this bounds check, leaving the picture as it
  // was.
  if (_backgroundImageTour && static_cast<size_t>(_tournamentConfig->tournamentId) < tourBackgrounds.size())
    _backgroundImageTour->sprite = tourBackgrounds[static_cast<size_t>(_tournamentConfig->tournamentId)];
  for (size_t i = 0; i < slots.size(); ++i) {
    Slot& s = slots[i];
    const MatchConfig* m = i < _matches.size() ? _matches[i] : nullptr;
    // A slot without a match only has its button hidden; for the others, visibility is decided
    // again below by whether the match is open.
    if (s.playButton) s.playButton->SetActive(m != nullptr);
    if (!m) continue;
    CareerLink::Opponent o = CareerLink::Describe(m->characterConfig);
    if (s.enemy) s.enemy->sprite = LoadRoundPicture(o.flag);
    if (s.background) s.background->sprite = LoadPicture(o.portrait);
    const bool open = TourCareer::IsOpen(*m);
    if (s.locked) s.locked->SetActive(!open);
    if (s.cleared) s.cleared->SetActive(m->cleared);
    if (s.playButton) s.playButton->SetActive(open);
    if (s.playerName) s.playerName->SetText(MenuManager::UpperCase(o.name.empty() ? m->opponentId : o.name));
    // Each slot adds a quarter: the second one shows 0.5 and the fourth is full.
    if (s.progressFill) s.progressFill->SetFillAmount(static_cast<float>(i + 1) * 0.25f);
    if (s.matchName) s.matchName->SetText(Localized("tour_match_label", {static_cast<int>(i) + 1}));
    if (s.matchType) s.matchType->SetText(CareerLink::StageName(m));
    if (CharacterTourController* c = s.controller.Get()) {
      c->SetSceneToLoad(sceneToLoad);
      // The controller gets its own copy of the whole list and uses _id to pick its match from it.
      c->SetMatchConfig(_matches);
      c->_id = m->matchId;
    }
  }
  if (MenuHub::instance && selectMatchView)
    MenuHub::instance->Open(selectMatchView.Get());
  else if (selectMatchView)
    selectMatchView->Show();
  float pos = 0;
  const MatchConfig* current = TourCareer::CurrentMatch();
  // The panel's index is compared with a tournament id, so the strip must hold the tours in id
  // order, starting at 0. For another tour the match strip starts at 0.
  if (current && panel == TourCareer::CurrentTournamentId()) {
    pos = MatchPosition(current->matchId);
    if (current->matchId % 4 == 3) engine::Console::Log("Tour: the final is the current match");
    if (_tourScrollHandler) _tourScrollHandler->openingByBack = true;
  }
  if (_panelScrollHandler) _panelScrollHandler->SetHorizontalNormalizedPosition(pos);
}

void TourCharacterSelectManager::CloseView() {
  if (selectMatchView) selectMatchView->Hide();
}

void TourCharacterSelectManager::OpenTourView() {
  // Set before Show, because the strip reads the flag in OnEnable to decide between staying in
  // place and sliding.
  if (_tourScrollHandler) _tourScrollHandler->openingByBack = true;
  if (_tourView) _tourView->Show();
}

// ---- a slot's play button

void CharacterTourController::StartNextLevel() {
  for (MatchConfig* m : _matches) {
    // The first entry with this id settles the press: if it is locked, nothing starts and the
    // search ends.
    if (!m || m->matchId != _id) continue;
    if (!TourCareer::IsOpen(*m)) return;
    // The menu may be null; Play then goes through the level flow instead.
    TourCareer::Play(*m, menu.Get());
    return;
  }
}

// ---- the header

void TourController::LoadMoney() {
  // A balance that was never saved shows as 0.
  if (_coins) _coins->SetText(std::to_string(engine::PreferenceStore::GetInt(CoinsManager::CURRENT_COINS_KEY, 0)));
}

void TourController::LoadMenu() {
  // With a hub the menu is one step back; without one its scene has to be loaded.
  if (MenuHub::instance) {
    MenuHub::instance->Back();
    return;
  }
  engine::Engine::Current().scenes().LoadScene(LevelManager::MENU_SCENE, engine::LoadSceneMode::Single);
}

void TourController::LoadCustomizeShop() {
  // A temporary loader is enough, as its methods keep no state and work through the LevelManager
  // instance.
  SceneLoader loader;
  loader.LoadCustomizeScene();
}
