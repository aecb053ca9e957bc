#pragma once
// A small career for the flow's tests: tournaments of four matches (the last one a Champion
// final), built as designer JSON so that cases can break one field, plus a LevelManager and a
// hub in a fresh engine, and stand-in scenes under every name the flow loads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DataReader.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/economy/CoinsManager.h"
#include "game/match/GlobalManager.h"
#include "game/progression/LevelManager.h"
#include "game/progression/TournamentsConfig.h"
#include "support/EngineFixture.h"
#include "support/RunState.h"

namespace netkick::testing {

// `count` tournaments on the first courts of the list, rewards 100, 200, ...; the last final
// leads back to the last tournament's first match.
inline nlohmann::json CareerJson(int count = 3) {
  const char* scenes[] = {"NewMatchScene", "Normal", "Stadium", "StadiumGrass", "StadiumTennis"};
  const char* stages[] = {"eighth final", "Quarter Final", "Semi Final", "Final"};
  nlohmann::json root = {{"firstMatch", 0}, {"scenesName", {{"Normal", "Stadium"}}}, {"tournaments", nlohmann::json::array()}};
  for (int t = 0; t < count; ++t) {
    nlohmann::json matches = nlohmann::json::array();
    for (int k = 0; k < 4; ++k) {
      const int n = t * 4 + k;
      matches.push_back({{"matchId", k},
                         {"tourneyId", t},
                         {"matchNumber", n},
                         {"isTutorial", n == 0},
                         {"type", k == 3 ? "Champion" : "Normal"},
                         {"matchType", stages[k]},
                         {"unlockedByDefault", k == 0},
                         {"opponent", {{"id", "opponent" + std::to_string(n)}}},
                         {"nextMatch", {n < count * 4 - 1 ? n + 1 : (count - 1) * 4}}});
    }
    nlohmann::json tournament = {{"name", "Cup" + std::to_string(t)},
                                 {"tournamentId", t},
                                 {"reward", 100 * (t + 1)},
                                 {"scene", scenes[t % 5]},
                                 {"trophy", t},
                                 {"unlockedByDefault", t == 0},
                                 {"matches", matches}};
    tournament["nextTournament"] = t + 1 < count ? nlohmann::json(t + 1) : nlohmann::json(nullptr);
    root["tournaments"].push_back(tournament);
  }
  return root;
}

inline std::unique_ptr<TournamentsConfig> CareerFrom(const nlohmann::json& j) {
  return TournamentsConfig::FromReader(engine::DataReader::FromText(j.dump(), "data/tournaments.json"), nullptr);
}

class CareerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetRunState();
    for (const char* name : {"Loader", "Menu", "NewMatchScene", "Normal", "Stadium", "StadiumGrass", "StadiumTennis"})
      engine::SceneManager::Register(name, [](engine::Scene&) {});
    career = CareerFrom(CareerJson(tournaments));
    sceneLoaded_ = engine::Delegate<void(engine::Scene&, engine::LoadSceneMode)>::FromCallable(
        [this](engine::Scene& s, engine::LoadSceneMode) { loads.push_back(s.name()); });
    engine::SceneManager::sceneLoaded += sceneLoaded_;
  }
  void TearDown() override {
    GlobalManager::OnScreenTransition -= closeCurtain_;
    GlobalManager::OnCompleteLoadingScene -= openCurtain_;
    engine::SceneManager::sceneLoaded -= sceneLoaded_;
    engine_.reset();
    career.reset();
    engine::PreferenceStore::Close();
    ResetRunState();
    EngineTest::TearDown();
  }

  // The hub and the level flow, as the title scene makes them; `firstRunDone` as if the first
  // match had been started on an earlier run.
  LevelManager* MakeFlow(bool firstRunDone = true) {
    if (firstRunDone) engine::PreferenceStore::SetInt("Loaded", 1);
    engine::BuildScope scope;
    auto* hubObject = engine::CreateObject("GlobalManager");
    hub = hubObject->AddComponent<GlobalManager>();
    hub->matchType = career->firstMatch;
    auto* flowObject = engine::CreateObject("LevelManager");
    flow = flowObject->AddComponent<LevelManager>();
    flow->config = flow->tournamentsConfig = career.get();
    return flow;
  }

  // Plays the flow's part of a won match: what onPlayerWin sets off.
  void WinCurrentMatch() { GlobalManager::onPlayerWin.Invoke(); }

  // Steps until `count` more scenes have loaded and the curtain is open again; the last name.
  std::string AwaitLoads(size_t count = 1, float seconds = 10) {
    const size_t target = loads.size() + count;
    engine().StepUntil([&] { return loads.size() >= target && !curtainClosed; }, seconds);
    return loads.size() >= target ? loads.back() : "(nothing loaded)";
  }
  // The end screen's next-match button, then the scene it loads.
  std::string PlayNextMatch() {
    flow->StartNextLevel();
    return AwaitLoads();
  }

  void WatchCurtain() {
    closeCurtain_ = engine::Delegate<void()>::FromCallable([this] { curtainClosed = true; });
    openCurtain_ = engine::Delegate<void()>::FromCallable([this] { curtainClosed = false; });
    GlobalManager::OnScreenTransition += closeCurtain_;
    GlobalManager::OnCompleteLoadingScene += openCurtain_;
  }

  TournamentConfig& T(int id) { return *career->tournaments[static_cast<size_t>(id)]; }
  MatchConfig& M(int number) { return *career->FindMatchByNumber(number); }

  int tournaments = 3;
  std::unique_ptr<TournamentsConfig> career;
  GlobalManager* hub = nullptr;
  LevelManager* flow = nullptr;
  bool curtainClosed = false;
  std::vector<std::string> loads;

 private:
  engine::Delegate<void()> closeCurtain_, openCurtain_;
  engine::Delegate<void(engine::Scene&, engine::LoadSceneMode)> sceneLoaded_;
};

}  // namespace netkick::testing
