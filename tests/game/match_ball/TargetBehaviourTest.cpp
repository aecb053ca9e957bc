// The court markers: colour by half, the closing ring, blinking, and who hears the input switch.
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/match/BallBehaviour.h"
#include "game/match/GlobalManager.h"
#include "game/match/InputManager.h"
#include "game/match/TargetBehaviour.h"
#include "scenes/match/CourtTuning.h"
#include "scenes/match/MatchTemplates.h"
#include "support/EngineFixture.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace netkick::testing {
namespace {

// Two markers built from the match's template share one ball: `reception` with isPlayerTarget
// false and `landing` with it true. The tests raise the static events of GlobalManager and
// InputManager, which reach both markers at once, so a test about one of them can also check what
// the other did.
class MarkerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scenes::RegisterMatchTemplates(scenes::CourtTuning::Load());
    ballObj = engine::CreateObject("Ball");
    ball = ballObj->AddComponent<BallBehaviour>();  // no template: it makes no markers itself
    reception = Make(false);
    landing = Make(true);
    Step();
  }
  // The side and the ball are set straight after the marker is made, before SetUp's Step runs its
  // first frame.
  TargetBehaviour* Make(bool isPlayer) {
    auto* m = engine::Resources::Instantiate(scenes::kCourtTargetTemplate)->GetComponent<TargetBehaviour>();
    m->isPlayerTarget = isPlayer;
    m->SetBall(ball);
    return m;
  }
  Color ColorOf(TargetBehaviour* m) { return m->targetColors[0]->material().color; }
  Vector3 RingScale(TargetBehaviour* m) { return m->outerTarget->transform().localScale(); }
  bool Lit(TargetBehaviour* m) { return m->targetVisuals->activeSelf(); }

  engine::SceneObject* ballObj = nullptr;
  BallBehaviour* ball = nullptr;
  TargetBehaviour* reception = nullptr;
  TargetBehaviour* landing = nullptr;
};

TEST_F(MarkerTest, ColouredByTheHalfItStandsOn) {
  landing->transform().SetPosition(Vector3(1, 0.05f, -0.01f));
  // Both calls pass the same argument, so only the marker's own z tells the cases apart: -0.01 is
  // still the player's half, while exactly 0 already counts as neutral.
  landing->ChangeCourtPosition(Vector3(0));
  EXPECT_EQ(ColorOf(landing), landing->playerCourtcolor);
  EXPECT_TRUE(Lit(landing));
  landing->transform().SetPosition(Vector3(1, 0.05f, 0));
  landing->ChangeCourtPosition(Vector3(0));
  EXPECT_EQ(ColorOf(landing), landing->neutralColor);
}

TEST_F(MarkerTest, TheReceptionRingClosesAsTheOpponentsBallComes) {
  reception->transform().SetPosition(Vector3(0, 0.05f, -5));
  ballObj->transform().SetPosition(Vector3(0, 2, 5));
  const Vector3 full = reception->outerTargetInitialSize, closed = reception->innerTargetInitialSize;
  ASSERT_GT(full.x, closed.x);
  GlobalManager::onEnemyHitBall.Invoke(Vector2(0.5f, 0.2f), 1);
  float last = RingScale(reception).x;
  // The marker lies at z -5, so the ball's distance falls from about 10.2 to 8.1, 5.1 and 2.2.
  // Each step must shrink the ring, yet at 2.2 it is still wider than its closed size.
  for (float z : {3.0f, 0.0f, -3.0f}) {
    ballObj->transform().SetPosition(Vector3(0, 1, z));
    Step();
    EXPECT_LT(RingScale(reception).x, last);
    last = RingScale(reception).x;
  }
  EXPECT_GT(last, closed.x);
  EXPECT_FALSE(reception->innerTarget->activeSelf());
  // Within 0.4 the ring stops where it was.
  ballObj->transform().SetPosition(Vector3(0, 0.35f, -5));
  // The ball is now 0.3 above the marker, inside the 0.4 limit, so this frame ends the routine.
  // Moving the ball away afterwards must not open the ring again.
  Step();
  const float stopped = RingScale(reception).x;
  ballObj->transform().SetPosition(Vector3(0, 3, 5));
  Step(3);
  EXPECT_FLOAT_EQ(RingScale(reception).x, stopped);
  // The landing marker ran the same routine without changing its size.
  EXPECT_EQ(RingScale(landing), landing->outerTargetInitialSize);
}

TEST_F(MarkerTest, ABallAlreadyAtTheMarkerSetsNothing) {
  reception->transform().SetPosition(Vector3(0, 0.05f, -5));
  // 0.9 is set by hand so that a write by the routine would show. The ball starts only 0.25 from
  // the marker, within the 0.4 limit, so the routine ends before its first write, and moving the
  // ball off later does not wake it.
  reception->outerTarget->transform().SetLocalScale(Vector3(0.9f));
  ballObj->transform().SetPosition(Vector3(0, 0.3f, -5));
  GlobalManager::onEnemyHitBall.Invoke(Vector2(0.5f, 0.2f), 1);
  ballObj->transform().SetPosition(Vector3(0, 1, 0));
  Step(3);
  EXPECT_EQ(RingScale(reception), Vector3(0.9f));
}

TEST_F(MarkerTest, ABlinkRunsUntilTheOpponentTakesTheBall) {
  GlobalManager::onCharacterControlBall.Invoke(Character::Player);
  int switches = 0;
  bool lit = Lit(landing);
  EXPECT_TRUE(lit);
  const int frames = static_cast<int>(3.0f * 60);  // three seconds: twelve half-periods at 4 blinks a second
  for (int i = 0; i < frames; ++i) {
    Step();
    // Changes of state are counted, not lit frames. The tolerance of one below allows for a switch
    // that falls just before or after the last frame.
    if (Lit(landing) != lit) {
      ++switches;
      lit = !lit;
    }
  }
  EXPECT_NEAR(switches, 12, 1);
  GlobalManager::onCharacterControlBall.Invoke(Character::Oponnent);
  EXPECT_FALSE(Lit(landing));
  Step(60);
  EXPECT_FALSE(Lit(landing));
}

TEST_F(MarkerTest, AfterAnOpponentsPointOnlyOneMarkerHearsTheInputSwitchUntilTheNextServe) {
  int others = 0;
  auto other = engine::Delegate<void(bool)>::FromCallable([&](bool) { ++others; });
  InputManager::onSetEnable += other;
  GlobalManager::onEnemyScore.Invoke(true);
  EXPECT_EQ(ColorOf(landing), landing->enemyPointColor);
  InputManager::onSetEnable.Invoke(true);
  // The silent extra handler and the count of 1 show that the point replaces the whole subscriber
  // list instead of adding to it.
  EXPECT_EQ(others, 0);
  EXPECT_EQ(InputManager::onSetEnable.Count(), 1u);
  // The marker that answers takes the "may attack" colour; the other keeps the point's.
  const bool landingHeard = ColorOf(landing) == landing->playerCanAttackColor;
  // Comparing the two booleans for inequality means exactly one marker answered. Which one is left
  // open, because it depends on the order in which the markers heard the point.
  EXPECT_NE(landingHeard, ColorOf(reception) == reception->playerCanAttackColor);

  GlobalManager::putPlayerToServe.Trigger();
  GlobalManager::putPlayerToServe.Trigger();
  EXPECT_EQ(InputManager::onSetEnable.Count(), 2u);  // each marker once, however often it serves
  EXPECT_EQ(landing->transform().position(), Vector3(0));
  InputManager::onSetEnable.Invoke(true);
  EXPECT_EQ(ColorOf(landing), landing->playerCanAttackColor);
  EXPECT_EQ(ColorOf(reception), reception->playerCanAttackColor);
  // The handler captures a local by reference and the event is static, so it must be off the list
  // before the test returns.
  InputManager::onSetEnable -= other;
}

}  // namespace
}  // namespace netkick::testing
