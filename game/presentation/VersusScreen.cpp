#include "game/presentation/VersusScreen.h"

#include "engine/anim/Animator.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/characters/CharacterConfig.h"
#include "game/characters/CharacterPrefab.h"
#include "game/framework/localization/LocalizationController.h"
#include "game/framework/utilities/GenericCoroutines.h"
#include "game/match/GlobalManager.h"
#include "game/presentation/CanvasManager.h"
#include "game/progression/CareerLink.h"
#include "game/framework/ui/Pictures.h"
#include "game/presentation/cameras/CameraManager.h"
#include "game/progression/LevelManager.h"
#include "game/progression/TournamentConfig.h"
#include "game/progression/trophies/ProgressionBarController.h"
#include "game/progression/trophies/ProgressionIcon.h"
#include "game/progression/trophies/TrophiesController.h"
#include "game/progression/trophies/TrophyView.h"

namespace {
using Self = VersusScreen;
using D0 = engine::Delegate<void()>;

void Show(const engine::Ref<engine::SceneObject>& o, bool on) {
  if (o) o->SetActive(on);
}
template <class T>
void ShowOf(const engine::Ref<T>& c, bool on) {
  if (c) c->Object().SetActive(on);
}

engine::SceneObject& RootOf(engine::SceneObject& o) {
  engine::Transform* t = &o.transform();
  while (t->Parent()) t = t->Parent();
  return t->Object();
}
}  // namespace

bool VersusScreen::IsBonus() { return CareerLink::IsBonusMatch(); }

// The designer's opening opponent, shown only for the career's very first match, not merely the
// first of this run of the game: a player who comes back later meets the opponent the career
// has reached. Null for every other match.
CharacterConfig* VersusScreen::OpeningOpponent() {
  const MatchConfig* m = LevelManager::Career().currentMatch;
  const bool opening = GlobalManager::firstMatch && (!m || m->matchNumber == 0);
  return opening && GlobalManager::instance ? GlobalManager::instance->initialCharacterConfig : nullptr;
}

void VersusScreen::Start() {
  if (instance && instance != this) {
    duplicate_ = true;
    engine::Destroy(&RootOf(Object()));
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(&RootOf(Object()));
  Subscribe(true);
  for (const auto& b : {playButton, playButtonBonusStage})
    if (b) b->onClick += D0::Bind<&Self::OnTapToPlay>(this);
  if (transitionAnimator)
    transitionAnimator->OnEvent(kEndAnimationEvent, engine::AnimationEventHandler::Bind<&Self::OnAnimationEvent>(this), this);
  if (versusCanvas) versusCanvas->onHidden += D0::Bind<&Self::OnScreenHidden>(this);
  // The tournament under way was announced before this screen existed (the title's start
  // button sets the career up before any match scene loads).
  if (LevelManager::Career().currentTournament) OnNewTournament(LevelManager::Career().currentTournament);
  ShowTournamentNumber();
  // The first match is not announced to a screen that did not exist yet: it shows the
  // designer's first opponent, or the level flow's.
  if (GlobalManager::firstMatch) {
    CharacterConfig* first = OpeningOpponent();
    ShowPreview(first ? first : LevelManager::Career().currentEnemy);
  }
}

void VersusScreen::OnDestroy() {
  if (instance == this) instance = nullptr;
  Subscribe(false);
}

void VersusScreen::Subscribe(bool on) {
  if (on == subscribed_ || duplicate_) return;
  subscribed_ = on;
  auto enemy = engine::Delegate<void(CharacterConfig*)>::Bind<&Self::ConfigEnemy>(this);
  auto tournament = engine::Delegate<void(TournamentConfig*)>::Bind<&Self::OnNewTournament>(this);
  if (on) {
    GlobalManager::onGetEnemyConfig += enemy;
    LevelManager::onBeginNewTournament += tournament;
    GlobalManager::onStartGame += D0::Bind<&Self::OnStartGame>(this);
    GlobalManager::onShowVersus += D0::Bind<&Self::OnShowScreen>(this);
    if (progressBar) progressBar->onFinishBarAnimation += D0::Bind<&Self::OnFinishProgressAnimation>(this);
  } else {
    GlobalManager::onGetEnemyConfig -= enemy;
    LevelManager::onBeginNewTournament -= tournament;
    GlobalManager::onStartGame -= D0::Bind<&Self::OnStartGame>(this);
    GlobalManager::onShowVersus -= D0::Bind<&Self::OnShowScreen>(this);
    if (progressBar) progressBar->onFinishBarAnimation -= D0::Bind<&Self::OnFinishProgressAnimation>(this);
  }
}

// ---- one match's start

void VersusScreen::NewMatch() {
  gameStarted_ = false;
  introRequested_ = false;
  waitingForPlay_ = false;
}

void VersusScreen::RaiseGameStart() {
  if (gameStarted_) return;
  gameStarted_ = true;
  if (GlobalManager::onGameStart.HasSubscribers()) GlobalManager::onGameStart.Invoke();
}

void VersusScreen::CallStartGameEvents() {
  std::vector<Action> callbacks;
  callbacks.swap(onEndVersusAnimation);
  for (const Action& a : callbacks)
    if (a) a();
  RaiseGameStart();
  GlobalManager::firstMatch = false;
}

void VersusScreen::ConfigEnemy(CharacterConfig* config) {
  NewMatch();
  if (!IsBonus()) {
    // Only the very first match shows the designer's opening opponent; every other one the
    // opponent the level flow announced.
    CharacterConfig* opening = OpeningOpponent();
    ShowPreview(opening ? opening : config);
  }
  CheckEnableComponents();
  OnTapToPlay();
  if (CanvasManager::instance) CanvasManager::instance->StartGame();
}

void VersusScreen::ShowPreview(const CharacterConfig* character) {
  if (!character) return;
  CareerLink::Opponent opponent = CareerLink::Describe(character);
  std::shared_ptr<engine::Sprite> flag = LoadPicture(opponent.flag);
  if (enemyFlag) {
    enemyFlag->sprite = flag;
    enemyFlag->preserveAspect = true;
    enemyFlag->Object().SetActive(flag != nullptr);  // no empty frame for an opponent with no flag
  }
  if (enemyName) enemyName->SetText(opponent.name);
  if (upgradeScreenEnemyIcon) upgradeScreenEnemyIcon->Setup(MatchType::Normal, flag, opponent.shortName);
  engine::SceneObject* old = currentEnemy.Get();
  if (!old || character->prefabName().empty()) return;
  CharacterPrefab* prefab = character->GetPrefab(old->transform().Parent());
  if (!prefab) return;
  engine::SceneObject* model = &prefab->Object();
  model->transform().SetLocalPosition(old->transform().localPosition());
  model->transform().SetLocalRotation(old->transform().localRotation());
  model->transform().SetLocalScale(old->transform().localScale());
  if (engine::Animator* animator = prefab->animator.Get()) {
    animator->SetReadNodes({});  // only looked at
    animator->SetEnabled(true);
  }
  model->SetLayerRecursively(kPreviewLayer);
  if (prefab->particleInVersus) prefab->particleInVersus->SetActive(true);
  engine::Destroy(old);
  currentEnemy = model;
}

void VersusScreen::CheckEnableComponents() {
  bool bonus = IsBonus();
  Show(bonusData, bonus);
  ShowOf(playButtonBonusStage, bonus);
  ShowOf(trophyToBeWon, !bonus);
  if (bonus) {
    Show(trophiesData, false);
    ShowOf(progressBar, false);
  }
}

void VersusScreen::HideLater(const engine::Ref<engine::UIView>& view) {
  engine::Ref<engine::UIView> target = view;
  Tarnel::Utilities::GenericCoroutines::DoAfterTime(0, D0::FromCallable([target] {
                                                      if (target) target->Hide();
                                                    }),
                                                    this);
}

void VersusScreen::OnTapToPlay() {
  if (playButton) playButton->SetInteractable(false);
  if (GlobalManager::onTapToPlay.HasSubscribers()) GlobalManager::onTapToPlay.Invoke();
  HideLater(upgradeScreen);
  if (waitingForPlay_) {
    waitingForPlay_ = false;
    HideLater(versusCanvas);
  }
  if (!IsBonus()) PlayIntro(D0::Bind<&Self::CallStartGameEvents>(this));
}

void VersusScreen::PlayIntro(Action callback) {
  // Every path into the game asks for the intro; a match plays it once.
  if (introRequested_) return;
  introRequested_ = true;
  if (!cameraManager) cameraManager = engine::Engine::Current().FindObjectOfType<CameraManager>();
  if (CameraManager* cm = cameraManager.Get()) {
    cm->PlayIntroRoutine(std::move(callback));
    return;
  }
  if (callback) callback();
}

void VersusScreen::ShowUpgradeButtons() {
  if (upgradeScreen) {
    upgradeScreen->Object().SetActive(true);
    upgradeScreen->Show();
  }
  ShowOf(playButton, true);
  if (playButton) playButton->SetInteractable(true);
  ShowOf(storeButton, true);
}

void VersusScreen::OnStartGame() {
  ShowOf(playButton, false);
  ShowOf(storeButton, false);
  cameraManager = engine::Engine::Current().FindObjectOfType<CameraManager>();
  CameraManager* cm = cameraManager.Get();
  if (!cm) return;
  if (GlobalManager::retrying)
    cm->HardChangeToGameplayCam();
  else
    cm->HardChangeToIntroCam();
  // Every match but a retry or a bonus stage waits for the play button with the upgrades on
  // sale: they used to show before the first match of a run only.
  if ((GlobalManager::firstMatch || !GlobalManager::retrying) && !IsBonus()) {
    GlobalManager::retrying = false;
    ShowUpgradeButtons();
    waitingForPlay_ = true;
    if (versusCanvas) versusCanvas->Show();
    if (transitionAnimator) transitionAnimator->SetTrigger(kIntroTrigger);
    SetBackground();
    ShowLadder();
    return;
  }
  if (GlobalManager::retrying) {
    GlobalManager::retrying = false;
    CallStartGameEvents();
    return;
  }
  CallStartGameEvents();
  DoVersusAnimation(D0::Bind<&Self::RaiseGameStart>(this));
}

void VersusScreen::DoVersusAnimation(Action callback) {
  if (callback) onEndVersusAnimation.push_back(std::move(callback));
  if (versusCanvas) versusCanvas->Show();
  SetBackground();
  ShowLadder();
  if (!transitionAnimator) {
    OnEndVersusAnimation();  // nothing to wait for
    return;
  }
  transitionAnimator->SetTrigger(kIntroTrigger);
}

void VersusScreen::ShowLadder() {
  const MatchConfig* current = CareerLink::CurrentMatch();
  if (currentStage) currentStage->SetText(CareerLink::CurrentStageName());
  if (!progressBar || !current) return;
  progressBar->SetCurrentBarConfig(current);
  // The ladder is set as it stood before the last win and steps on to the current match; a run
  // that starts here has no previous match but still steps on to where the career stands.
  if (current->type != MatchType::Bonus) progressBar->UpdateBar(CareerLink::PreviousMatch(), current);
}

void VersusScreen::SetBackground() {
  bool champion = false;
  const MatchConfig* current = CareerLink::CurrentMatch();
  if (const TournamentConfig* t = CareerLink::CurrentTournament(); t && current)
    for (const MatchConfig& m : t->matches)
      if (m.type == MatchType::Champion) {
        champion = m.matchId == current->matchId;
        break;
      }
  Show(championBackground, champion);
  Show(normalBackground, !champion);
}

void VersusScreen::OnAnimationEvent(const engine::AnimationEvent&) { OnEndVersusAnimation(); }

void VersusScreen::OnEndVersusAnimation() {
  std::vector<Action> callbacks;
  callbacks.swap(onEndVersusAnimation);
  for (const Action& a : callbacks)
    if (a) a();
  if (!waitingForPlay_) HideLater(versusCanvas);
}

// A match whose game has already started is not set up again: that would put the user back on
// the serve spot with the swipes switched off, and nothing would switch them on again.
void VersusScreen::OnScreenHidden() {
  if (GlobalManager::onShowVersus.HasSubscribers()) GlobalManager::onShowVersus.Invoke();
  if (!gameStarted_ && GlobalManager::setMatch.HasSubscribers()) GlobalManager::setMatch.Invoke();
}

void VersusScreen::ShowTournamentNumber() {
  if (currentTournament)
    currentTournament->SetText(LocalizationController::GetLocalizedValue(LocalizationTableName::General, "versus_tournament",
                                                                         {CareerLink::TournamentsWon() + 1}));
}

void VersusScreen::OnShowScreen() {
  if (!GlobalManager::firstMatch || IsBonus()) {
    ShowTournamentNumber();
    for (auto* v : {&upgradeScreen, &versusCanvas})
      if (*v) (*v)->Hide();
    CheckEnableComponents();
    if (progressBar) progressBar->UpdateBar(CareerLink::PreviousMatch(), CareerLink::CurrentMatch());
  }
  OnTapToPlay();
}

void VersusScreen::OnNewTournament(TournamentConfig* tournament) {
  if (!tournament) return;
  if (progressBar) progressBar->SetupBar(tournament);
  Trophy* trophy = nullptr;
  if (TrophiesController::getTrophies) {
    const auto& all = TrophiesController::getTrophies();
    if (tournament->trophy >= 0 && tournament->trophy < static_cast<int>(all.size())) trophy = all[tournament->trophy].get();
  }
  if (trophy && trophyToBeWon) {
    trophyToBeWon->Setup(trophy, true);
    trophyToBeWon->Object().SetActive(true);
  } else {
    ShowOf(trophyToBeWon, false);
  }
}

// Only a screen waiting for the play button offers it again; other matches start by themselves.
void VersusScreen::OnFinishProgressAnimation() {
  if (IsBonus() || !waitingForPlay_) return;
  Tarnel::Utilities::GenericCoroutines::DoAfterTime(0, D0::Bind<&Self::ShowUpgradeButtons>(this), this);
}

// ---- customisation from the versus screen

// The look shop opens over the versus screen, which stays as it is beneath: hiding it would run
// its hidden handler, and that starts the match.
void VersusScreen::GoToCustomization() {
  engine::SceneManager& scenes = engine::Engine::Current().scenes();
  if (scenes.GetSceneByName(LevelManager::SHOP_SCENE)) return;  // already open
  scenes.LoadScene(LevelManager::SHOP_SCENE, engine::LoadSceneMode::Additive);
}

// The shop's way back: its scene closes by itself; the versus screen waits for the play button
// as before, the upgrades priced against the coins left.
void VersusScreen::ReturnFromCustomization() {
  if (waitingForPlay_) ShowUpgradeButtons();
}
