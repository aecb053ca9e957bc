// The swipe input: taps, swipes, the switch, the mouse, the fill bar, as a finger makes them.
#include <gtest/gtest.h>

#include <cmath>

#include "CourtFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/match/GameManager.h"

using engine::Vector2;
using engine::Vector3;

namespace netkick::testing {
namespace {

TEST_F(CourtTest, AQuickTapMovesToTheCourtPointAndASlowOneDoesNothing) {
  const Vector3 spot(1, 0, -3);
  const Vector3 screen = engine::Camera::main()->WorldToScreenPoint(spot);
  finger->Tap(Vector2(screen), 0.15f);
  Step(15);
  ASSERT_EQ(hub.clicks.size(), 1u);
  EXPECT_NEAR(hub.clicks[0].x, spot.x, 0.02f);
  EXPECT_NEAR(hub.clicks[0].y, 0, 1e-4f);
  EXPECT_NEAR(hub.clicks[0].z, spot.z, 0.02f);
  EXPECT_TRUE(ball->IsServing());  // a tap is no shot
  EXPECT_FALSE(ball->IsPressed());

  finger->Tap(Vector2(screen), 0.3f);
  Step(25);
  EXPECT_EQ(hub.clicks.size(), 1u);
  EXPECT_TRUE(hub.swipes.empty());
}

TEST_F(CourtTest, APressWhilePlayIsNotLiveIsIgnoredWithItsRelease) {
  GameManager::Instance->_isGamePlaying = false;
  finger->Press(kServeFrom);
  Step(3);
  GameManager::Instance->_isGamePlaying = true;
  finger->DragTo(kServeFrom, kServeFrom + Vector2(0, kThird), 0.3f);
  finger->Release(kServeFrom + Vector2(0, kThird), 0, 0.35f);
  Step(30);
  EXPECT_TRUE(hub.swipes.empty());
  EXPECT_TRUE(hub.clicks.empty());
  EXPECT_TRUE(ball->IsServing());
  EXPECT_FALSE(inputManager->inputStarted);
}

TEST_F(CourtTest, ASwipeIsMeasuredInScreenWidthsAndClamped) {
  Drag(Vector2(100, 900), Vector2(2 * 1080, 0), 0.25f);
  ASSERT_EQ(hub.swipes.size(), 1u);
  EXPECT_FLOAT_EQ(hub.swipes[0].x, 1);
  EXPECT_NEAR(hub.swipes[0].y, 0, 1e-5f);
  EXPECT_NEAR(hub.swipeDurations[0], 0.25f, 0.05f);
}

TEST_F(CourtTest, WithSwipesOffALongSwipeReleasesAndRaisesNothing) {
  inputManager->SetActive(false);
  Drag(kServeFrom, Vector2(0, kThird), 0.3f);
  EXPECT_TRUE(hub.swipes.empty());
  EXPECT_TRUE(ball->IsServing());
  EXPECT_EQ(ball->Drag().appliedForce, Vector3(0));
}

TEST_F(CourtTest, TheDeadZoneNarrowsAtTheFirstMovement) {
  EXPECT_FLOAT_EQ(inputManager->deadZone, InputManager::kFirstDeadZone);
  finger->Press(kServeFrom);
  finger->MoveTo(kServeFrom + Vector2(4, 0), 0, 2.5f * kFrame);
  Step(5);
  EXPECT_FLOAT_EQ(inputManager->deadZone, InputManager::kMovedDeadZone);
  finger->Release(0, 0);
  Step(3);
  // A swipe of 0.07 screen widths now counts.
  Drag(kServeFrom, Vector2(0.07f * 1080, 0), 0.3f);
  EXPECT_EQ(hub.swipes.size(), 1u);
}

TEST_F(CourtTest, TheMouseDragsLikeAFingerWhenNoTouchIsDown) {
  finger->MouseDown(kServeFrom);
  for (int i = 1; i <= 18; ++i) finger->MouseMove(kServeFrom + Vector2(0, kThird * i / 18.0f), i * kFrame);
  finger->MouseUp(kServeFrom + Vector2(0, kThird), 0, 20 * kFrame);
  Step(10);
  EXPECT_TRUE(inputManager->inputStarted);  // still held: the press goes on
  EXPECT_GT(ball->Drag().forceV.z, 0);
  Step(15);
  ASSERT_EQ(hub.swipes.size(), 1u);
  EXPECT_FALSE(ball->IsServing());
  ASSERT_TRUE(StepUntilRallyEnd());
  EXPECT_EQ(hub.playerPoints, 1);
}

TEST_F(CourtTest, TheFillBarFollowsTheHold) {
  engine::Image* bar = inputManager->fillImage.Get();
  ASSERT_NE(bar, nullptr);
  finger->Press(kServeFrom);
  Step(24);  // 0.4 s at twice the frame time, then slower
  EXPECT_GT(bar->fillAmount(), 0.7f);
  EXPECT_LT(bar->fillAmount(), 0.8f);
  Step(60);
  EXPECT_LE(bar->fillAmount(), 1.0f);
  const float held = bar->fillAmount();
  inputManager->SetActive(false);  // the press is dropped
  Step(30);
  EXPECT_NEAR(bar->fillAmount(), held - 0.5f, 0.05f);
}

TEST_F(CourtTest, NothingIsReadWhilePaused) {
  GlobalManager::paused = true;
  Drag(kServeFrom, Vector2(0, kThird), 0.3f);
  GlobalManager::paused = false;
  EXPECT_TRUE(hub.swipes.empty());
  EXPECT_TRUE(ball->IsServing());
}

TEST(SwipeMath, NormalisationAndCameraTurn) {
  EXPECT_EQ(InputManager::Normalise(Vector2(540, 960), 1080), Vector2(0.5f, 960.0f / 1080));
  // A screen of no width leaves the point as it is rather than dividing by zero.
  Vector2 n = InputManager::Normalise(Vector2(540, 960), 0);
  EXPECT_TRUE(std::isfinite(n.x) && std::isfinite(n.y));
  struct Case {
    float yaw;
    Vector2 in, out;
  } cases[] = {
      {0, {0.3f, 0.6f}, {0.3f, 0.6f}},
      {90, {1, 0}, {-1, 0}},       // turned by twice the yaw
      {45, {1, 0}, {0, 1}},
      {270, {1, 0}, {-1, 0}},      // beyond 180: 180 - 270 = -90, turned by -180
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yaw);
    Vector2 r = InputManager::RotateForCamera(c.in, c.yaw);
    EXPECT_NEAR(r.x, c.out.x, 1e-5f);
    EXPECT_NEAR(r.y, c.out.y, 1e-5f);
  }
}

}  // namespace
}  // namespace netkick::testing

namespace netkick::testing {
namespace {

// One route from touch to ball: only the swipe input reads the finger and hands the ball its
// press point and drag samples; the ball's requests to switch swipes go through the hub.
TEST_F(CourtTest, TheBallDragsOnlyWithTheSamplesTheSwipeInputHandsIt) {
  StopDirector();
  ball->HittedNet();  // the net stops swipes: the ball asks the hub, the input answers
  EXPECT_FALSE(inputManager->swipeActive);
  engine::Destroy(&inputManager->Object());
  Step();
  EXPECT_FALSE(GlobalManager::setSwipeActive);  // no request left bound to a destroyed input

  // With no swipe input, a finger moves nothing in the ball.
  GlobalManager::putPlayerToServe.Trigger();
  Step(40);
  finger->Press(kServeFrom);
  finger->DragTo(kServeFrom, kServeFrom + Vector2(0, kThird), 0.3f, 0, kFrame);
  Step(22);
  EXPECT_FALSE(ball->IsPressed());
  EXPECT_EQ(ball->Drag().forceV, Vector3(0));
  finger->Release(kServeFrom + Vector2(0, kThird), 0, 0);
  Step(2);

  // Handed over directly, the same press composes the serve; a pointer that is up moves nothing.
  ball->StartPress(kServeFrom);
  for (int i = 1; i <= 20; ++i) {
    ball->DragSample(kServeFrom + Vector2(0, kThird * i / 20), true);
    Step();
  }
  const Vector3 composed = ball->Drag().forceV;
  EXPECT_GT(composed.z, 0);
  ball->DragSample(kServeFrom, false);
  EXPECT_EQ(ball->Drag().forceV, composed);
}

}  // namespace
}  // namespace netkick::testing
