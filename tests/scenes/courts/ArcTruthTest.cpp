// The arc tells the truth on every court: for a table of drags from spots on the user's half,
// the arc's end is where the real ball, launched by the ball's own shot, first touches the court
// or the net (within a ball radius), and a green arc lands in while a red one does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "game/match/BallBehaviour.h"
#include "game/match/DragShot.h"
#include "game/match/LaunchRendererArc.h"
#include "game/match/MatchManager.h"
#include "game/match/RallyWatchdog.h"
#include "game/match/TargetBehaviour.h"
#include "game/progression/Scenes.h"
#include "support/BallMoments.h"
#include "support/GameFixture.h"

using engine::Vector2;
using engine::Vector3;

namespace netkick::testing::arc_truth {

// The real ball's path after the shot, one position per physics step, up to the step in which
// it first touched something; the touch itself lies on that last step's move.
class RealFlight : public engine::Component {
 public:
  bool touched = false, onCourt = false;
  std::vector<Vector3> path;
  void Restart() {
    touched = false;
    path.clear();
  }
  void FixedUpdate() override {
    if (!touched) path.push_back(transform().position());
  }
  void OnCollisionEnter(const engine::Collision& c) override {
    if (touched) return;
    touched = true;
    onCourt = c.object && c.object->CompareTag(BallBehaviour::kCourtTag);
    path.push_back(transform().position());
  }
  // Where the sphere of `radius` came down on the court, or (after anything else) the point of
  // the last step's move nearest `near`.
  Vector3 Touch(float radius, Vector3 near) const {
    const size_t n = path.size();
    if (n < 2) return n ? path.back() : Vector3(0);
    const Vector3 a = path[n - 2], b = path[n - 1];
    if (onCourt && a.y > radius && b.y <= radius) return glm::mix(a, b, (a.y - radius) / (a.y - b.y));
    const Vector3 ab = b - a;
    const float t = glm::dot(ab, ab) > 0 ? std::clamp(glm::dot(near - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
  }
};

struct DragCase {
  Vector2 from;   // the reception marker on the user's half (x, z)
  Vector2 drag;   // finger travel, reference pixels (sideways, up)
  float hold;     // seconds the finger stays down
};

// The force the ball's drag composes for this finger, frame by frame as the ball's step does.
Vector3 Compose(const DragShotTuning& tuning, const DragCase& c) {
  constexpr float kFrame = 1.0f / 60.0f;
  DragShot d;
  d.tuning = tuning;
  d.ReadCurve();
  d.actualPressTime = tuning.minPressedTime;
  const Vector2 down(540, 400);
  d.Begin(down);
  for (float t = 0; t < c.hold; t += kFrame)
    if (d.CountDown(kFrame, false)) d.GrowHeight(kFrame);
  return d.Compose(down + c.drag, c.from.x);
}

class ArcTruthTest : public GameTest {
 protected:
  // The court of `scene` with nothing to answer the ball: no opponent, no rules giving points.
  BallBehaviour* OpenCourt(const std::string& scene) {
    engine().scenes().LoadScene(scene);
    Step(3);
    for (auto* m : engine().FindObjectsOfType<MatchManager>()) engine::Destroy(m);
    for (auto* w : engine().FindObjectsOfType<RallyWatchdog>()) engine::Destroy(w);
    if (engine::SceneObject* enemy = engine().FindWithTag(BallBehaviour::kEnemyTag)) enemy->SetActive(false);
    Step();
    return BallBehaviour::instance;
  }
};

TEST_F(ArcTruthTest, TheArcEndsWhereTheRealShotFirstTouchesOnEveryCourt) {
  const DragCase cases[] = {
      {{0, -6}, {0, 640}, 0.35f},     {{0, -6}, {0, 420}, 0.10f},    {{0, -6}, {0, 960}, 0.60f},
      {{-2.5f, -4}, {200, 700}, 0.3f}, {{2.5f, -3}, {-200, 560}, 0.2f}, {{0, -1.5f}, {0, 140}, 0.05f},
      {{0, -2}, {0, 260}, 0.5f},      {{3.5f, -5}, {300, 800}, 0.4f}, {{0, -7.5f}, {0, 900}, 1.2f},
      {{-1, -3}, {-40, 1000}, 0.25f},
  };
  int green = 0, redByNet = 0, redOut = 0;
  for (Scenes s : AllScenes()) {
    const std::string name = SceneName(s);
    SCOPED_TRACE(name);
    BallBehaviour* ball = OpenCourt(name);
    ReleaseOnceAtTheServe(ball);
    ASSERT_TRUE(ball->CloseEnoughtToShoot());
    ASSERT_TRUE(ball && ball->rigidBody && ball->enemyTarget && ball->target && ball->_launchRendererArc);
    LaunchRendererArc* arc = ball->_launchRendererArc.Get();
    engine::RigidBody* body = ball->rigidBody.Get();
    auto* real = ball->Object().AddComponent<RealFlight>();
    const float radius = ball->GetComponent<engine::SphereCollider>()->radius() * ball->transform().lossyScale().x;

    for (const DragCase& c : cases) {
      SCOPED_TRACE(::testing::Message() << "from (" << c.from.x << ", " << c.from.y << ") drag (" << c.drag.x << ", "
                                        << c.drag.y << ") held " << c.hold);
      ball->PutInPlayerServePosition();
      ball->enemyTarget->transform().SetPosition(Vector3(c.from.x, 0.05f, c.from.y));
      const Vector3 force = Compose(ball->Drag().tuning, c);
      arc->UpdateTrajectory(force, *body, ball->ShotStart());
      ASSERT_FALSE(arc->_linePoints.empty());
      const Vector3 arcEnd = arc->_linePoints.back();
      arc->ShowLine(ball->target->transform());
      const bool shownGreen = arc->lineVisual->startColor == arc->goodColor;
      const bool shownRed = arc->lineVisual->startColor == arc->lateColor;

      real->Restart();
      ball->ShootWithTarget(force);
      ASSERT_TRUE(engine().StepUntil([&] { return real->touched; }, 6)) << "the shot never came down";
      const Vector3 touch = real->Touch(radius, arcEnd);

      EXPECT_NEAR(arcEnd.x, touch.x, radius);
      EXPECT_NEAR(arcEnd.y, touch.y, radius);
      EXPECT_NEAR(arcEnd.z, touch.z, radius);
      EXPECT_EQ(arc->LastFlightBlocked(), !real->onCourt);
      const LandingZone zone = LaunchRendererArc::ClassifyLanding(touch.x, touch.z);
      const bool landedIn = real->onCourt && zone == LandingZone::Good;
      if (shownGreen) {
        EXPECT_TRUE(landedIn) << "a green arc that did not land in";
      }
      if (shownRed) {
        EXPECT_TRUE(!real->onCourt || zone == LandingZone::Bad) << "a red arc that landed";
      }
      green += shownGreen;
      redByNet += shownRed && !real->onCourt;
      redOut += shownRed && real->onCourt;
    }
  }
  // The table holds every kind of shot.
  EXPECT_GT(green, 0);
  EXPECT_GT(redByNet, 0);
  EXPECT_GT(redOut, 0);
}

}  // namespace netkick::testing::arc_truth
