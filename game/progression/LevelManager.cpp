/*
 * Moves the career from match to match: it restores the saved position, chooses and unlocks what
 * follows a win, and loads and sets up the scenes. A win runs GetNextLevelInfo, ChangeMatch and
 * NextMatch, which turns to NextTournament once the match queue is empty; StartNextLevel then
 * loads the scene of the new current match. Once StartButton has subscribed OnSceneLoaded, each
 * scene that replaces the last one ends in OnLoadScene, which rebuilds the match queue and
 * announces the match. career_ and both queues point into the tournament data, so that data must
 * outlive them.
 */
#include "game/progression/LevelManager.h"

#include <fmt/format.h>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/economy/CoinsManager.h"
#include "game/match/GlobalManager.h"
#include "game/match/InputManager.h"
#include "game/persistence/SaveKeys.h"
#include "game/progression/CareerLink.h"
#include "game/progression/MatchPictures.h"
#include "game/characters/CharacterConfig.h"
#include "game/progression/TournamentConfig.h"
#include "game/progression/TournamentsConfig.h"

namespace {
using Prefs = engine::PreferenceStore;
using Handler = engine::Delegate<void()>;

// The opponent as the match screens show it.
CareerLink::Opponent Describe(const CharacterConfig* character) {
  CareerLink::Opponent o;
  if (!character) return o;
  auto* c = const_cast<CharacterConfig*>(character);  // the display name is cached on first read
  o.name = c->name();
  // With no list of names, the full name stands in for the short one.
  o.shortName = c->names.empty() ? o.name : c->names.front();
  o.flag = c->flag;
  o.portrait = c->backgroundImage;
  o.model = c->prefabName().empty() ? std::string() : c->PrefabPath();
  o.coins = c->coins;
  return o;
}
}  // namespace

// ---- lifecycle

void LevelManager::Awake() {
  // A second instance, such as one brought by a scene loaded again, destroys itself. duplicate_
  // makes its OnDestroy return early; otherwise it would empty the match queries and the describe
  // delegate that the first instance has set.
  if (Instance && Instance != this) {
    duplicate_ = true;
    engine::Destroy(&Object());
    return;
  }
  Instance = this;
  // The loading routines run on this object, so it has to survive the scene that a Single load
  // replaces.
  engine::DontDestroyOnLoad(&Object());
  // Either config field may be left unset; each fills in for the other, and this must come before
  // LoadData, which uses tournamentsConfig.
  if (!tournamentsConfig) tournamentsConfig = config;
  if (!config) config = tournamentsConfig;
  if (config && scenesName.empty()) scenesName = config->scenesName;
  LoadData();
  Subscribe(true);
  menuScenesNames = {MENU_SCENE, CUSTOMIZE_SCENE, SHOP_SCENE, CARD_DEX_SCENE, TITLE_SCENE};
}

void LevelManager::OnDestroy() {
  if (duplicate_) return;
  Subscribe(false);
  engine::SceneManager::sceneLoaded -=
      engine::Delegate<void(engine::Scene&, engine::LoadSceneMode)>::Bind<&LevelManager::OnSceneLoaded>(this);
  if (Instance == this) Instance = nullptr;
}

void LevelManager::Subscribe(bool on) {
  auto apply = [on](engine::Event<>& e, const Handler& h) {
    if (on)
      e += h;
    else
      e -= h;
  };
  apply(GlobalManager::startNextMatch, Handler::Bind<&LevelManager::StartNextLevel>(this));
  // On a win this moves the career on and OnLevelWon reports the result, which is why the report
  // reads levelInPlay_ and not the current match.
  apply(GlobalManager::onPlayerWin, Handler::Bind<&LevelManager::GetNextLevelInfo>(this));
  apply(GlobalManager::onPlayerWin, Handler::Bind<&LevelManager::OnLevelWon>(this));
  apply(GlobalManager::onPlayerLose, Handler::Bind<&LevelManager::OnLevelLost>(this));
  apply(GlobalManager::onGameStart, Handler::Bind<&LevelManager::OnLevelStart>(this));
  apply(GlobalManager::retry, Handler::Bind<&LevelManager::Retry>(this));
  using MatchStarter = engine::Delegate<void(MatchConfig*)>;
  using Describer = engine::Delegate<CareerLink::Opponent(const CharacterConfig*)>;
  // CareerLink::Describe asks this delegate first, so its callers get the name from name() instead
  // of the second entry of the names list.
  CareerLink::describe = on ? Describer::FromFunction(&Describe) : Describer();
  AnswerMatchQueries(on);
  if (on) {
    GlobalManager::startMatchScene = MatchStarter::Bind<&LevelManager::StartMatchScene>(this);
  } else {
    // Another owner may have set its own starter since; only the one bound to this object is taken
    // back.
    if (GlobalManager::startMatchScene == MatchStarter::Bind<&LevelManager::StartMatchScene>(this))
      GlobalManager::startMatchScene = {};
  }
}

void LevelManager::AnswerMatchQueries(bool on) {
  if (!on) {
    GlobalManager::isTutorialMatch = {};
    GlobalManager::currentStage = {};
    GlobalManager::currentTournament = {};
    GlobalManager::describeOpponent = {};
    return;
  }
  GlobalManager::isTutorialMatch = engine::Delegate<bool()>::FromFunction(&LevelManager::IsTutorialMatch);
  // The plus sign turns the captureless lambda into a plain function pointer for FromFunction.
  // With no current match the stage and the tournament both answer -1.
  GlobalManager::currentStage = engine::Delegate<int()>::FromFunction(
      +[]() { return career_.currentMatch ? career_.currentMatch->matchId : -1; });
  GlobalManager::currentTournament = engine::Delegate<int()>::FromFunction(
      +[]() { return career_.currentMatch ? career_.currentMatch->tourneyId : -1; });
  GlobalManager::describeOpponent =
      engine::Delegate<OpponentInfo(const CharacterConfig*)>::FromFunction(&CareerLink::Describe);
}

// ---- saved position

void LevelManager::SetCurrentMatch(MatchConfig* match, const TournamentsConfig* tournaments) {
  // A null match leaves the position as it is. Without a tournaments config only the match and its
  // opponent change, and AlignTournamentWithMatch can bring the tournament into line later.
  if (!match) return;
  career_.currentMatch = match;
  if (tournaments) career_.currentTournament = tournaments->Tournament(match->tourneyId);
  career_.currentEnemy = match->characterConfig;
}

void LevelManager::LoadData() {
  lastTournamentId = Prefs::GetInt(SaveKeys::kTournamentId, 0);
  // career_ is static and may already hold a match when this object wakes; then the saved match id
  // is not read and lastMatchId starts at 1. NextMatch uses the value as the lowest match id to
  // queue.
  lastMatchId = career_.currentMatch ? 1 : Prefs::GetInt(SaveKeys::kMatchId, 0);
  career_.tournamentsWon = Prefs::GetInt(SaveKeys::kTournamentsWon, 0);
  if (tournamentsConfig) tournamentsConfig->CheckUnlocked();
}

void LevelManager::SaveData() {
  Prefs::SetInt(SaveKeys::kTournamentId, lastTournamentId);
  // With no current match the stored match id is kept, so saving before the first match is chosen
  // does not lose the position.
  if (career_.currentMatch) Prefs::SetInt(SaveKeys::kMatchId, career_.currentMatch->matchId);
  Prefs::SetInt(SaveKeys::kTournamentsWon, career_.tournamentsWon);
  if (tournamentsConfig) tournamentsConfig->CheckUnlocked();
}

// ---- the career step

void LevelManager::StartButton() {
  // Once: a second press must not set every later scene up twice.
  auto handler = engine::Delegate<void(engine::Scene&, engine::LoadSceneMode)>::Bind<&LevelManager::OnSceneLoaded>(this);
  if (!engine::SceneManager::sceneLoaded.Contains(handler)) engine::SceneManager::sceneLoaded += handler;
  // At a first start there is no current match, so NextMatch works from the saved ids. With
  // tournament 2 and match 1 saved, it queues matches 1 and up of tournament 2 and returns match
  // 1.
  ChangeMatch(true);
  LoadScene(MENU_SCENE, engine::LoadSceneMode::Single, true);
  InputManager::RaiseSetEnable(true);
}

void LevelManager::ChangeMatch(bool loading) {
  // This object lives until the function returns, so it also spans the writes made inside
  // NextMatch and ClearAndUnlock and by listeners of onSetNextMatch.
  Prefs::Transaction saveTogether;  // the position with the rewards and unlocks it brings
  currentMatchAlreadyCleared = false;
  // The flag records whether the match had been cleared before this call. NextMatch reads it to
  // tell a replay, which unlocks nothing by stage and follows the match's own successor, from a
  // first win.
  if (career_.currentMatch) {
    if (career_.currentMatch->cleared)
      currentMatchAlreadyCleared = true;
    else
      career_.currentMatch->cleared = true;
  }
  // NextMatch reads career_.currentMatch as the match just played, so that field is replaced only
  // by its result.
  career_.previousMatch = career_.currentMatch;
  career_.currentMatch = NextMatch(loading);
  // The match returned may belong to another tournament than the one NextMatch left current.
  AlignTournamentWithMatch();
  SaveData();
  onSetNextMatch.Invoke(career_.currentMatch);
}

// The stored number only goes up: with 5 saved, a next match numbered 4 writes nothing and one
// numbered 6 writes 6. A null next match is ignored.
void LevelManager::RaiseLastUnlockedMatch(int savedLastUnlocked, const MatchConfig* next) {
  if (next && savedLastUnlocked < next->matchNumber) Prefs::SetInt(SaveKeys::kLastUnlockedMatch, next->matchNumber);
}

// Works in stages: unlock what the win opens, clear the tournament after its final, refill the
// queue from the next tournament if it is empty, then return the match to play. With loading true
// nothing was just won, so the unlocks by stage and the moves on to another tournament are
// skipped.
MatchConfig* LevelManager::NextMatch(bool loading) {
  if (!loading && career_.currentMatch) {
    // A match without successors leaves matchConfig at its earlier value.
    if (!career_.currentMatch->nextMatch.empty()) matchConfig = career_.currentMatch->nextMatch.back();
    lastMatchId = career_.currentMatch->matchId;
    lastTournamentId = career_.currentMatch->tourneyId;
    // Read once before the unlocks, so the raises below all compare with the number stored at this
    // point.
    const int u = Prefs::GetInt(SaveKeys::kLastUnlockedMatch, 0);
    if (career_.currentTournament && career_.currentMatch->matchId == 0 && lastTournamentId == 0) {
      career_.currentTournament->UnlockMatch(1);
      RaiseLastUnlockedMatch(u, career_.currentMatch->Next());
    }
    // Only a match with another one after it in its tournament unlocks by stage. With four
    // matches, winning match 2 unlocks 2 and 3, while match 3 fails the test because 4 is not less
    // than 4.
    if (career_.currentTournament && lastMatchId + 1 < static_cast<int>(career_.currentTournament->matches.size()) &&
        !currentMatchAlreadyCleared) {
      career_.currentTournament->UnlockMatch(lastMatchId);
      career_.currentTournament->UnlockMatch(lastMatchId + 1);
      RaiseLastUnlockedMatch(u, career_.currentMatch->Next());
    }
  }
  // Comes after the unlocks above so that they are part of what is saved.
  if (career_.currentTournament) career_.currentTournament->SaveMatches();
  if (career_.currentMatch) {
    lastTournamentId = career_.currentMatch->tourneyId;
    if (career_.currentMatch->matchId == 3 && career_.currentTournament) {
      for (MatchConfig* m : currentMatchesQueue) {
        if (m && m->cleared && m->matchId == 3 && !career_.currentTournament->tournamentCleared) {
          // Clearing the queue ends the life of the elements being walked, so the loop must break
          // before it advances.
          currentMatchesQueue.clear();
          ClearAndUnlock();
          break;
        }
      }
    }
  }
  // A won final clears its tournament (the final itself was marked cleared just before), also
  // when a bonus stage still follows it: the trophy and the reward belong to the final.
  if (!loading && career_.currentMatch && career_.currentMatch->matchId == 3 && career_.currentTournament &&
      !career_.currentTournament->tournamentCleared)
    ClearAndUnlock();
  // What follows a cleared tournament's final (its bonus stage) leads on to the next tournament.
  if (!loading && career_.currentMatch && career_.currentMatch->matchId > 3 && career_.currentTournament &&
      career_.currentTournament->tournamentId == career_.currentMatch->tourneyId && career_.currentTournament->tournamentCleared)
    lastTournamentId = career_.currentMatch->tourneyId + 1;
  // After a final with no bonus stage in tournament 1, ClearAndUnlock has raised lastTournamentId
  // to 2 and the queue is empty. NextTournament resets lastMatchId to 0 and returns tournament 2,
  // whose matches are queued from 0. If a bonus stage is still queued, this block waits until that
  // has been played.
  if (currentMatchesQueue.empty()) {
    career_.currentTournament = NextTournament(loading);
    if (career_.currentMatch && career_.currentMatch->matchNumber == 47) ClearAndUnlock();
    if (career_.currentTournament)
      for (MatchConfig& m : career_.currentTournament->matches)
        if (m.matchId >= lastMatchId) currentMatchesQueue.push_back(&m);
    onBeginNewTournament.Invoke(career_.currentTournament);
  }
  SaveData();
  // A replayed match goes on to the successor kept in matchConfig, and the queue is left
  // untouched.
  if (currentMatchAlreadyCleared && career_.currentMatch && matchConfig) return matchConfig;
  // Reached when there is no tournament, or when it has no match with an id of lastMatchId or
  // more.
  if (currentMatchesQueue.empty()) {
    engine::Console::Error("LevelManager: no match to play next; the current match stays");
    return career_.currentMatch;
  }
  MatchConfig* next = currentMatchesQueue.front();
  currentMatchesQueue.pop_front();
  return next;
}

// Takes the front of the tournament queue, refilling it first if needed. After a win lastMatchId
// goes back to 0 so that the new tournament starts at its first match; while loading it keeps the
// saved match.
TournamentConfig* LevelManager::NextTournament(bool loading) {
  if (!loading) lastMatchId = 0;
  // Tournaments queued behind the position the flow works from are stale: the menu may have
  // moved the career on since the queue was built.
  while (!currentTournamentsQueue.empty() && currentTournamentsQueue.front()->tournamentId < lastTournamentId)
    currentTournamentsQueue.pop_front();
  if (currentTournamentsQueue.empty() && tournamentsConfig) {
    // Filled in config order with the position itself included: at lastTournamentId 2 of
    // tournaments 0 to 4, the queue becomes 2, 3 and 4.
    for (TournamentConfig* t : tournamentsConfig->tournaments)
      if (t->tournamentId >= lastTournamentId) currentTournamentsQueue.push_back(t);
    if (!currentTournamentsQueue.empty()) {
      engine::Console::Log("Tournament Cleared!");
    } else if (!tournamentsConfig->tournaments.empty()) {
      // The career is over: the last tournament is played again, for a trophy drawn anew.
      if (career_.currentTournament && !career_.currentTournament->tournamentCleared) engine::Console::Log("Tournament Not Cleared!");
      if (career_.currentTournament) career_.currentTournament->tournamentCleared = true;
      TournamentConfig* last = tournamentsConfig->tournaments.back();
      const std::vector<int>& trophies = tournamentsConfig->TrophyIds();
      if (!trophies.empty())
        last->trophy = trophies[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(trophies.size()) - 1))];
      currentTournamentsQueue.push_back(last);
    }
  }
  // Without any tournaments the current one stays, and it may be null.
  if (currentTournamentsQueue.empty()) return career_.currentTournament;
  TournamentConfig* next = currentTournamentsQueue.front();
  currentTournamentsQueue.pop_front();
  return next;
}

void LevelManager::ClearAndUnlock() {
  // Both guards matter: the first keeps the reward, the win count and the step to the next id from
  // being applied twice, since NextMatch can call this from several places. The second refuses a
  // tournament that does not hold the current match.
  if (!career_.currentTournament || career_.currentTournament->tournamentCleared) return;
  if (career_.currentMatch && career_.currentMatch->tourneyId != career_.currentTournament->tournamentId) return;
  const int u = Prefs::GetInt(SaveKeys::kLastUnlockedMatch, 0);
  engine::Console::Log("unlocking new " + career_.currentTournament->name);
  CoinsManager::ChangeCoins(career_.currentTournament->reward);
  lastTournamentId += 1;
  if (config) config->SetTournamentID(lastTournamentId);
  career_.currentTournament->tournamentCleared = true;
  career_.currentTournament->SaveClear(true);
  career_.tournamentsWon += 1;
  // Listeners are told while career_ still points at the tournament just won, because
  // TournamentWon reads its id, reward and trophy picture from there.
  if (GlobalManager::onTournamentWon.HasSubscribers()) GlobalManager::onTournamentWon.Invoke(TournamentWon());
  // The last tournament has none after it: it stays the one to replay.
  if (career_.currentTournament->nextTournament) career_.currentTournament->nextTournament->UnlockTournament(true);
  career_.currentTournament->UnlockMatch(0);
  // Uses the number read at the top, so a match already unlocked further on is not lowered.
  if (career_.currentMatch) RaiseLastUnlockedMatch(u, career_.currentMatch->Next());
  // The bonus stage stays owed until it is entered, so leaving the final's end screen for the
  // menu does not lose it.
  for (const MatchConfig& m : career_.currentTournament->matches)
    if (m.type == MatchType::Bonus) Prefs::SetInt(SaveKeys::kPendingBonusMatch, m.matchNumber);
}

TournamentWin LevelManager::TournamentWon() {
  TournamentWin won;
  if (const TournamentConfig* t = career_.currentTournament) {
    won.tournamentId = t->tournamentId;
    won.reward = t->reward;
    won.trophySprite = t->trophySprite;
  }
  // True only if the current match is still the final, id 3, at the moment of the call.
  won.wonInFinal = career_.currentMatch && career_.currentMatch->matchId == 3;
  return won;
}

void LevelManager::GetNextLevelInfo() {
  ChangeMatch(false);
  SaveData();
}

// Keeps the rule that the current tournament is the one the current match names by tourneyId. The
// event fires only when the tournament really changes, so repeated calls cost listeners nothing;
// an unknown id leaves everything as it was.
void LevelManager::AlignTournamentWithMatch() {
  if (!career_.currentMatch || !tournamentsConfig) return;
  if (career_.currentTournament && career_.currentTournament->tournamentId == career_.currentMatch->tourneyId) return;
  TournamentConfig* owner = tournamentsConfig->Tournament(career_.currentMatch->tourneyId);
  if (!owner) return;
  career_.currentTournament = owner;
  onBeginNewTournament.Invoke(career_.currentTournament);
}

// ---- loading

std::string LevelManager::MatchSceneName(MatchType matchType) const {
  // The bonus scene does not depend on a tournament, so it is answered before the null test. The
  // empty string returned further down tells LoadMatch that there is nothing to load.
  if (matchType == MatchType::Bonus) return bonusSceneName;
  if (!career_.currentTournament) return "";
  // A champion match may have its own scene listed in scenesName; without an entry it uses the
  // tournament's usual one.
  if (matchType == MatchType::Champion) {
    auto it = scenesName.find(career_.currentTournament->scene);
    if (it != scenesName.end()) return it->second;
  }
  return SceneName(career_.currentTournament->scene);
}

void LevelManager::StartNextLevel() {
  if (!career_.currentMatch) {
    engine::Console::Warning("LevelManager: no current match to start");
    return;
  }
  LoadMatch(career_.currentMatch->type);
}

void LevelManager::LoadMatch(MatchType matchType) {
  AlignTournamentWithMatch();
  // Entering the bonus stage settles what ClearAndUnlock left owed; -1 stands for none.
  if (matchType == MatchType::Bonus) Prefs::SetInt(SaveKeys::kPendingBonusMatch, -1);
  std::string name = MatchSceneName(matchType);
  if (name.empty()) {
    engine::Console::Error("LevelManager: the current match has no tournament, so no court to load");
    return;
  }
  LoadScene(name, engine::LoadSceneMode::Single, true);
}

void LevelManager::Retry() {
  // OnLevelStart skips a match whose id equals LastMatchId, so -1 lets the same match be recorded
  // again. A loss does not move the current match, so StartNextLevel loads the one just lost.
  GlobalManager::LastMatchId = -1;
  GlobalManager::retrying = true;
  StartNextLevel();
}

void LevelManager::StartMatchScene(MatchConfig* match) {
  // The match given wins over the current one, and the first match of the config is used only when
  // there is neither.
  if (match) career_.currentMatch = match;
  if (!career_.currentMatch && tournamentsConfig) career_.currentMatch = tournamentsConfig->firstMatch;
  AlignTournamentWithMatch();
  LoadScene(SceneName(Scenes::NewMatchScene), engine::LoadSceneMode::Single, true);
}

void LevelManager::LoadScene(const std::string& name, engine::LoadSceneMode mode, bool invokeEvents) {
  // Returns as soon as the routine is started; callers must not expect the scene to be there yet.
  StartRoutine(LoadSceneRoutine(name, mode, invokeEvents));
}

void LevelManager::UnloadScene(const std::string& name, bool invokeEvents) {
  StartRoutine(UnloadSceneRoutine(name, invokeEvents));
}

// The name is taken by value because the routine goes on after LoadScene has returned, when a
// reference to the caller's string could dangle.
engine::Routine LevelManager::LoadSceneRoutine(std::string name, engine::LoadSceneMode mode, bool invokeEvents) {
  if (invokeEvents) {
    GlobalManager::OnScreenTransition.Invoke();
    co_await engine::Wait::Seconds(kCurtainSeconds);
  }
  auto op = engine::Engine::Current().scenes().LoadSceneAsync(name, mode);
  // The frame keeps the operation alive; the wait only looks at it.
  const engine::AsyncOperation* loading = op.get();
  co_await engine::Wait::Until([loading] { return loading->isDone(); });
  // Here the event fires after the load has finished, whereas UnloadSceneRoutine fires it before
  // the unload begins.
  GlobalManager::OnStartLoadingScene.Invoke();
  if (op->failed()) {
    // The curtain must not stay closed over a scene that never came.
    engine::Console::Error(fmt::format("LevelManager: the scene '{}' could not be loaded; staying where we are", name));
    // Sent on failure even when invokeEvents is false.
    GlobalManager::OnCompleteLoadingScene.Invoke();
    co_return;
  }
  // The first load hands over to StartGameDirectly and ends here, so this routine does not send
  // OnCompleteLoadingScene for it.
  if (GlobalManager::instance && !GlobalManager::instance->firstLoadFinished) {
    GlobalManager::instance->StartGameDirectly();
    co_return;
  }
  if (invokeEvents) co_await engine::Wait::Seconds(kCurtainSeconds);
  GlobalManager::OnCompleteLoadingScene.Invoke();
}

engine::Routine LevelManager::UnloadSceneRoutine(std::string name, bool invokeEvents) {
  if (invokeEvents) GlobalManager::OnStartLoadingScene.Invoke();
  auto op = engine::Engine::Current().scenes().UnloadSceneAsync(name);
  const engine::AsyncOperation* unloading = op.get();
  co_await engine::Wait::Until([unloading] { return unloading->isDone(); });
  if (invokeEvents) GlobalManager::OnCompleteLoadingScene.Invoke();
}

// Only a scene that replaces the last one brings a match to set up. One opened over another (the
// shop, the cards) does not: set up again, the match under a waiting versus screen would start.
void LevelManager::OnSceneLoaded(engine::Scene&, engine::LoadSceneMode mode) {
  if (mode == engine::LoadSceneMode::Additive) return;
  StartRoutine(SetUpLoadedScene());
}

// Once the loaded scene's components have started, so that those it brings (the versus screen
// of a first match) hear the announcement too.
engine::Routine LevelManager::SetUpLoadedScene() {
  co_await engine::Wait::EndOfFrame{};
  OnLoadScene();
}

void LevelManager::OnLoadScene() {
  if (!career_.currentMatch) {
    engine::Console::Warning("LevelManager: a scene loaded with no current match to set up");
    return;
  }
  AlignTournamentWithMatch();
  // The match may have been set without its opponent, as StartMatchScene does, so the opponent is
  // taken from it again here.
  career_.currentEnemy = career_.currentMatch->characterConfig;
  if (const TournamentConfig* t = career_.currentTournament)
    MatchPictures::Preload(t, tournamentsConfig ? tournamentsConfig->Tournament(t->tournamentId + 1) : nullptr);
  // What follows the current match in its tournament, so that a win moves on to the next stage.
  currentMatchesQueue.clear();
  if (career_.currentTournament) {
    bool after = false;
    // The match is found by address, not by id. If match 1 of 0 to 3 is current, the queue becomes
    // 2 and 3. After the last match, or if the current one is not in this list, it stays empty and
    // the next win turns to NextTournament.
    for (MatchConfig& m : career_.currentTournament->matches) {
      if (after) currentMatchesQueue.push_back(&m);
      if (&m == career_.currentMatch) after = true;
    }
  }
  // The match is set up (serve spots, input off) before the opponent is announced: the versus
  // screen starts the game on that announcement, and the set-up must not undo the start.
  GlobalManager::setMatch.Invoke();
  GlobalManager::onGetEnemyConfig.Invoke(career_.currentEnemy);
  if (career_.currentMatch->type == MatchType::Bonus) InputManager::RaiseSetEnable(false);
  // A match left while paused would otherwise hand its stopped time and paused flag to the new
  // scene.
  engine::Time::SetTimeScale(1);
  GlobalManager::paused = false;
}

// ---- bookkeeping at the start and end of a match

void LevelManager::OnLevelStart() {
  if (career_.currentMatch) {
    const MatchConfig& m = *career_.currentMatch;
    // Kept for the end of the match: a win moves the current match on before the end is told.
    levelInPlay_ = {{"tournament", m.tourneyId}, {"match", m.matchId}, {"career_match", m.matchNumber},
                    {"retry", GlobalManager::retrying}};
    Tarnel::AnalyticsController::Send("level_start", levelInPlay_);
  }
  // The level_start event above is sent at each start with a current match; only the record of
  // LastMatchId is skipped for a match already noted.
  if (!career_.currentMatch || GlobalManager::LastMatchId == career_.currentMatch->matchId) return;
  if (engine::Engine::Current().scenes().GetActiveScene().name().find("MatchScene") != std::string::npos)
    GlobalManager::LastMatchId = career_.currentMatch->matchId;
}

// Forgets the match noted at the start, so that the next start can record even the same id.
void LevelManager::OnLevelEnd() { GlobalManager::LastMatchId = -1; }

void LevelManager::ReportLevelEnd(bool won) {
  // A copy, so the result and coins go only into level_end, while level_win and level_lose carry
  // just the values kept at the start.
  Tarnel::AnalyticsParams params = levelInPlay_;
  params.emplace_back("result", won ? "win" : "lose");
  params.emplace_back("coins", CoinsManager::currentCoins);
  Tarnel::AnalyticsController::Send("level_end", params);
  Tarnel::AnalyticsController::Send(won ? "level_win" : "level_lose", levelInPlay_);
}

void LevelManager::OnLevelWon() {
  OnLevelEnd();
  ReportLevelEnd(true);
}

void LevelManager::OnLevelLost() {
  OnLevelEnd();
  ReportLevelEnd(false);
}
