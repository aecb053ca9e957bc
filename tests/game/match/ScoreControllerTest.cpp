/*
 * Raises points on the match hub and checks what a ScoreController makes of them: the score, the
 * next serve, the stage and trophy labels, the bonus and the end screen. The fixture puts its own
 * tournament into the shared career state, MakeScore wires a score keeper to fake texts and a
 * listener that counts hub events, and Play feeds in points and steps past each transition. The
 * career has to be set before the events that depend on it, and it is cleared again after the
 * engine is gone.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "game/framework/FakeText.h"
#include "game/match/GameManager.h"
#include "game/match/GlobalManager.h"
#include "game/match/ScoreController.h"
#include "game/presentation/CanvasManager.h"
#include "game/presentation/EndGameManager.h"
#include "game/presentation/VersusScreen.h"
#include "game/characters/CharacterConfig.h"
#include "game/progression/LevelManager.h"
#include "game/progression/TournamentConfig.h"
#include "support/EngineFixture.h"

using netkick::testing::EngineTest;

namespace {

class ScoreControllerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    tournament.tournamentId = 0;
    tournament.reward = 750;
    tournament.matches.resize(5);
    for (int i = 0; i < 5; ++i) tournament.matches[i].matchId = i;
    // The career holds plain addresses into this fixture, so a test can edit the tournament in
    // place or point currentMatch elsewhere between two events. Match 1 is the one that shows the
    // quarter label.
    LevelManager::Career().currentTournament = &tournament;
    LevelManager::Career().currentMatch = &tournament.matches[1];
    LevelManager::AnswerMatchQueries(true);  // the career's answers, without a level flow
  }
  void TearDown() override {
    // The scene goes first, while the career still points at live data. The pointers are cleared
    // afterwards because the career outlives the fixture that owns the tournament.
    engine_.reset();
    LevelManager::AnswerMatchQueries(false);
    LevelManager::Career().currentTournament = nullptr;
    LevelManager::Career().currentMatch = nullptr;
    EngineTest::TearDown();
  }

  // The match canvas, the end screen and a score keeper with its texts, labels and trophy pieces.
  ScoreController* MakeScore() {
    // The scope stays open until the return, so all the references below are set inside it.
    engine::BuildScope scope;
    canvas = engine::CreateObject("Canvas")->AddComponent<CanvasManager>();
    end = engine::CreateObject("EndGame")->AddComponent<EndGameManager>();
    auto* o = engine::CreateObject("Score");
    score = o->AddComponent<ScoreController>();
    score->playerScoreText = engine::CreateObject("PlayerScore", &o->transform())->AddComponent<FakeText>();
    score->enemyScoreText = engine::CreateObject("EnemyScore", &o->transform())->AddComponent<FakeText>();
    score->_textTour = engine::CreateObject("Tour", &o->transform())->AddComponent<FakeText>();
    score->_rewardText = engine::CreateObject("Reward", &o->transform())->AddComponent<FakeText>();
    // The list holds the addresses of the fields, so the loop can fill them. Each object starts
    // inactive, which means that a label found active later was switched on by the score keeper.
    for (auto* label : {&score->eighth, &score->quarter, &score->semi, &score->final, &score->_extraCoinsPanel,
                        &score->winTournamentLabel, &score->tutorialObject, &score->targetTutorial,
                        &score->bottomTrophy, &score->sideTrophy}) {
      engine::SceneObject* child = engine::CreateObject("Label", &o->transform());
      child->SetActive(false);
      *label = child;
    }
    score->sideTrophyImage = score->sideTrophy->AddComponent<engine::Image>();
    // Three separate sprites, so that comparing pointers tells which metal was chosen.
    score->_bronzeSide = std::make_shared<engine::Sprite>();
    score->_silverSide = std::make_shared<engine::Sprite>();
    score->_goldSide = std::make_shared<engine::Sprite>();
    listeners = engine::CreateObject("Listeners")->AddComponent<ServeCounter>();
    return score;
  }

  // Points as a string: 'P' the user's, 'E' the opponent's, each followed by the round
  // transition and the serve it sets up.
  void Play(const std::string& points) {
    // Any letter other than 'P' is a point for the opponent.
    for (char c : points) {
      (c == 'P' ? GlobalManager::onPlayerScore : GlobalManager::onEnemyScore).Invoke(true);
      // Longer than the round transition, which is still running after 30 steps and over after 70.
      // The next point therefore never falls into the transition of the one before.
      Step(70);
    }
  }

  // Counts what the score keeper announces on the hub. MakeScore creates a new one, so the counts
  // start from zero for each score keeper.
  struct ServeCounter : engine::Component {
    int playerServes = 0, enemyServes = 0, wins = 0, losses = 0, tutorialFails = 0;
    void Awake() override {
      GlobalManager::putPlayerToServe.Insert(Serve::Bind<&ServeCounter::PlayerServe>(this), this, 0);
      GlobalManager::putEnemyToServe.Insert(Serve::Bind<&ServeCounter::EnemyServe>(this), this, 0);
      GlobalManager::onPlayerWin += Serve::Bind<&ServeCounter::Win>(this);
      GlobalManager::onPlayerLose += Serve::Bind<&ServeCounter::Lose>(this);
      GlobalManager::onTutorialServeFailed += Serve::Bind<&ServeCounter::TutorialFail>(this);
    }
    // Takes back the three += subscriptions by binding the same methods again. The hub's events
    // are static, so a subscription left behind would call into a destroyed component.
    void OnDestroy() override {
      GlobalManager::onPlayerWin -= Serve::Bind<&ServeCounter::Win>(this);
      GlobalManager::onPlayerLose -= Serve::Bind<&ServeCounter::Lose>(this);
      GlobalManager::onTutorialServeFailed -= Serve::Bind<&ServeCounter::TutorialFail>(this);
    }
    using Serve = engine::Delegate<void()>;
    void PlayerServe() { ++playerServes; }
    void EnemyServe() { ++enemyServes; }
    void Win() { ++wins; }
    void Lose() { ++losses; }
    void TutorialFail() { ++tutorialFails; }
  };

  TournamentConfig tournament;
  ScoreController* score = nullptr;
  CanvasManager* canvas = nullptr;
  EndGameManager* end = nullptr;
  ServeCounter* listeners = nullptr;
};

}  // namespace

TEST_F(ScoreControllerTest, TheMatchEndsAtThreeWithTheBonusOfTheLead) {
  // The bonus follows the lead: 3-0 pays 300 and 3-1 pays 200, but 3-2 pays nothing, and neither
  // does a loss. In "EEEPP" the match is over after the third letter, so the score stays 0-3.
  struct Case {
    const char* points;
    int player, enemy;
    bool won;
    int bonus;
  } cases[] = {
      {"PPP", 3, 0, true, 300}, {"PEPP", 3, 1, true, 200}, {"EEPPP", 3, 2, true, 0},
      {"EPEPE", 2, 3, false, 0}, {"EEEPP", 0, 3, false, 0},  // points after the end are not counted
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    MakeScore();
    Play(c.points);
    EXPECT_EQ(score->playerScore, static_cast<uint32_t>(c.player));
    EXPECT_EQ(score->enemyScore, static_cast<uint32_t>(c.enemy));
    EXPECT_EQ(listeners->wins, c.won ? 1 : 0);
    EXPECT_EQ(listeners->losses, c.won ? 0 : 1);
    EXPECT_TRUE(end->finished);
    EXPECT_EQ(end->playerWon, c.won);
    EXPECT_EQ(end->bonusCoins, c.bonus);
    EXPECT_EQ(end->finalPlayerScore, c.player);
    EXPECT_EQ(end->finalEnemyScore, c.enemy);
    EXPECT_EQ(score->_extraCoinsPanel->activeSelf(), c.bonus > 0);
    EXPECT_EQ(static_cast<FakeText*>(score->playerScoreText.Get())->GetText(), std::to_string(c.player));
    // The hub is shared between the cases, so the old score keeper and its listener must be gone
    // before the next MakeScore, or both generations would hear the next points.
    for (auto* o : engine::Engine::Current().FindObjectsOfType<engine::Component>(true)) engine::Destroy(&o->Object());
    Step();
  }
  // Direct calls reach leads that a match to three cannot: 5-1 is a lead of 4 and pays 400, and a
  // negative lead gives 0, not a negative bonus.
  EXPECT_EQ(ScoreController::BonusCoins(5, 1), 400);
  EXPECT_EQ(ScoreController::BonusCoins(1, 3), 0);
}

TEST_F(ScoreControllerTest, EachPointServesItsWinnerOnlyOnceTheTransitionIsOver) {
  MakeScore();
  Step();
  GlobalManager::onPlayerScore.Invoke(true);
  EXPECT_EQ(listeners->playerServes, 0);
  // Half a second in, the transition still holds the serve back; the 40 further steps carry it
  // past the end.
  Step(30);
  EXPECT_EQ(listeners->playerServes, 0);
  Step(40);
  EXPECT_EQ(listeners->playerServes, 1);
  GlobalManager::onEnemyScore.Invoke(false);
  Step(70);
  EXPECT_EQ(listeners->enemyServes, 1);
  EXPECT_EQ(listeners->playerServes, 1);
  // The stage label of the current match, and none past the final.
  EXPECT_TRUE(score->quarter->activeSelf());
  EXPECT_FALSE(score->eighth->activeSelf());
  // Index 4 lies past the four stage labels. The score is 1-1 here, so the next point makes it 2-1
  // and does not end the match. The labels are checked without a step, as they change within the
  // event itself.
  LevelManager::Career().currentMatch = &tournament.matches[4];
  GlobalManager::onPlayerScore.Invoke(true);
  for (auto* label : {&score->eighth, &score->quarter, &score->semi, &score->final}) EXPECT_FALSE((*label)->activeSelf());
}

TEST_F(ScoreControllerTest, ATutorialMatchNeverCountsTheOpponentsPoints) {
  tournament.matches[0].isTutorial = true;
  LevelManager::Career().currentMatch = &tournament.matches[0];
  MakeScore();
  auto* rules = engine::CreateObject("GameManager")->AddComponent<GameManager>();
  Step();
  EXPECT_TRUE(score->debugMode);
  // Five points are more than the three that would lose a normal match, so a counted point would
  // show up as a loss.
  for (int i = 0; i < 5; ++i) {
    GlobalManager::onEnemyScore.Invoke(true);
    EXPECT_EQ(listeners->playerServes, i + 1);  // at once, no transition
    // The count lags by one: on the first pass the serve is already 1 while the failures are still
    // 0, and the Step below brings them to 1.
    EXPECT_EQ(listeners->tutorialFails, i);      // announced once the frame's other handlers have run
    Step();
  }
  EXPECT_EQ(score->enemyScore, 0u);
  EXPECT_EQ(listeners->losses, 0);
  EXPECT_EQ(listeners->tutorialFails, 5);
  EXPECT_TRUE(score->tutorialObject->activeSelf());
  EXPECT_TRUE(score->targetTutorial->activeSelf());
  // The failed serve is served again: play stays live for the user's serve, whatever the hub's
  // own handlers of that point did after the score keeper.
  EXPECT_TRUE(rules->IsGamePlaying());
  EXPECT_TRUE(rules->IsPlayerServing());
  // Once the lesson is over every point counts.
  score->debugMode = false;
  // Three points are enough for the loss only because the opponent's score is still 0.
  Play("EEE");
  EXPECT_EQ(listeners->losses, 1);
}

TEST_F(ScoreControllerTest, TheTournamentLabelShowsTheTrophyPiecesOfTheFinal) {
  // The rows run in groups of four: id / 4 picks the metal, and id % 4 the pieces, none for 0 and
  // 1, the bottom one for 2, both for 3. Id 7 gives 1 and 3: silver with both pieces.
  struct Case {
    int id;
    bool side, bottom;
    int metal;  // 0 bronze, 1 silver, 2 gold
  } cases[] = {{0, false, false, 0}, {1, false, false, 0}, {2, false, true, 0}, {3, true, true, 0},
               {4, false, false, 1}, {6, false, true, 1}, {7, true, true, 1},  {8, false, false, 2},
               {10, false, true, 2}, {11, true, true, 2}};
  MakeScore();
  LevelManager::Career().currentMatch = &tournament.matches[3];
  const std::shared_ptr<engine::Sprite> metals[] = {score->_bronzeSide, score->_silverSide, score->_goldSide};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    tournament.tournamentId = c.id;
    score->ActiveWinLabel(LevelManager::TournamentWon());
    EXPECT_TRUE(score->winTournamentLabel->activeSelf());
    EXPECT_EQ(score->sideTrophy->activeSelf(), c.side);
    EXPECT_EQ(score->bottomTrophy->activeSelf(), c.bottom);
    // The sprite is set even where the side piece stays hidden, as for id 4, which expects silver
    // with no piece shown.
    EXPECT_EQ(score->sideTrophyImage->sprite, metals[c.metal]);
    EXPECT_EQ(score->_textTour->GetText(), std::to_string(c.id + 1));
    EXPECT_EQ(score->_rewardText->GetText(), "750");
  }
  // Away from the final the pieces stay as they were.
  LevelManager::Career().currentMatch = &tournament.matches[2];
  // The tournament id is still 11 from the last row, which shows the side piece in the final. That
  // it stays hidden now is due to the match alone.
  score->sideTrophy->SetActive(false);
  score->ActiveWinLabel(LevelManager::TournamentWon());
  EXPECT_FALSE(score->sideTrophy->activeSelf());
}

// After the first match the opponent is only announced; the scoreboard takes it when the versus
// screen shows it, so a later match does not keep the previous opponent's name.
TEST_F(ScoreControllerTest, TheScoreboardNamesTheOpponentAndStageTheVersusScreenShows) {
  // The scoreboard is expected to show the second entry of names, so the two entries differ in
  // both configs.
  CharacterConfig first, second;
  first.names = {"Tiago", "Tiago Brandão"};
  second.names = {"Luana", "Luana Prado"};
  MakeScore();
  {
    // MakeScore leaves enemyName unset, so this test adds the text itself.
    engine::BuildScope scope;
    score->enemyName = engine::CreateObject("EnemyName")->AddComponent<FakeText>();
  }
  // The flag is static and would carry over into other tests, so its value is kept and put back at
  // the end. A failed EXPECT does not leave the function, so the restore is still reached.
  const bool wasFirst = GlobalManager::firstMatch;

  GlobalManager::firstMatch = true;
  GlobalManager::onGetEnemyConfig.Invoke(&first);
  EXPECT_EQ(score->enemyName->GetText(), "Tiago Brandão");

  GlobalManager::firstMatch = false;
  GlobalManager::onGetEnemyConfig.Invoke(&second);
  EXPECT_EQ(score->enemyName->GetText(), "Tiago Brandão");
  // Hidden by hand, so that the label can be active below only if the versus event switched it on.
  score->quarter->SetActive(false);
  GlobalManager::onShowVersus.Invoke();
  EXPECT_EQ(score->enemyName->GetText(), "Luana Prado");
  EXPECT_TRUE(score->quarter->activeSelf());  // the stage shows at 0-0 too
  GlobalManager::firstMatch = wasFirst;
}
