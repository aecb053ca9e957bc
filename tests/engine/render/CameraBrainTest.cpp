/*
 * Runs CameraBrain frame by frame and reads the result from the real camera's transform and field
 * of view. A test adds virtual cameras, sets defaultBlend, then calls Step, during which the brain
 * picks the live camera and moves the view. Step counts stand for time at 60 frames a second. The
 * frame of a switch shows progress 0, so Step(31) from a switch means half a second of blending. A
 * switch uses the defaultBlend set when it happens, so the blend has to be set before that Step.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "support/EngineFixture.h"

using namespace engine;
using netkick::testing::EngineTest;

namespace {

class CameraBrainTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::Set(540, 960);
    // Camera and brain share one object; the brain drives the camera beside it.
    SceneObject* o = CreateObject("Main Camera");
    camera = o->AddComponent<Camera>();
    brain = o->AddComponent<CameraBrain>();
  }
  // Priority and lens are set after the component is added, which is in time because the brain
  // chooses only at the next Step.
  VirtualCamera* Vcam(const char* name, Vector3 pos, int priority, float fov = 60) {
    SceneObject* o = CreateObject(name);
    o->transform().SetPosition(pos);
    auto* v = o->AddComponent<VirtualCamera>();
    v->priority = priority;
    v->fieldOfView = fov;
    return v;
  }
  Vector3 cameraPos() const { return camera->transform().position(); }

  Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
};

TEST_F(CameraBrainTest, HighestPriorityIsLiveAndTheLatestEnabledWinsATie) {
  // With a cut the pose can be checked in the same frame as the switch.
  brain->defaultBlend = {BlendCurve::Cut, 0};
  VirtualCamera* low = Vcam("low", {0, 0, 0}, 5);
  VirtualCamera* high = Vcam("high", {1, 0, 0}, 20);
  Step();
  EXPECT_EQ(brain->activeVirtualCamera(), high);
  EXPECT_EQ(cameraPos(), Vector3(1, 0, 0));

  VirtualCamera* tie = Vcam("tie", {2, 0, 0}, 20);
  Step();
  EXPECT_EQ(brain->activeVirtualCamera(), tie);
  high->Object().SetActive(false);
  high->Object().SetActive(true);  // enabled again: now the latest of the two at 20
  Step();
  EXPECT_EQ(brain->activeVirtualCamera(), high);

  // Deactivating the object and disabling the component both take a camera out of the choice,
  // which leaves the one at 5.
  high->Object().SetActive(false);
  tie->SetEnabled(false);
  Step();
  EXPECT_EQ(brain->activeVirtualCamera(), low);
  // A destroyed camera must leave nullptr behind, not a stale pointer.
  Destroy(&low->Object());
  Step(2);
  EXPECT_EQ(brain->activeVirtualCamera(), nullptr);
  EXPECT_EQ(cameraPos(), Vector3(0, 0, 0));  // keeps its last pose
}

TEST_F(CameraBrainTest, BlendRunsForItsDurationAlongTheCurve) {
  VirtualCamera* a = Vcam("a", {0, 0, 0}, 10, 40);
  Step();
  brain->defaultBlend = {BlendCurve::EaseInOut, 2.0f};
  VirtualCamera* b = Vcam("b", {10, 0, 0}, 20, 80);
  VirtualCamera* from = nullptr;
  VirtualCamera* to = nullptr;
  // The new camera comes first and the old one second.
  brain->cameraActivated += Delegate<void(VirtualCamera*, VirtualCamera*)>::FromCallable([&](VirtualCamera* in, VirtualCamera* out) {
    to = in;
    from = out;
  });
  Step();  // the switch frame still shows the old view
  EXPECT_EQ(to, b);
  EXPECT_EQ(from, a);
  EXPECT_TRUE(brain->isBlending());
  EXPECT_FLOAT_EQ(brain->blendProgress(), 0);
  EXPECT_NEAR(cameraPos().x, 0, 1e-5f);

  Step(30);  // a quarter: ease-in-out is still slow
  EXPECT_NEAR(brain->blendProgress(), 0.25f, 1e-3f);
  // 30 frames are 0.5 s of 2 s, so t = 0.25, and 3t² - 2t³ = 0.1875 - 0.03125 = 0.15625 of the
  // way.
  EXPECT_NEAR(cameraPos().x, 10 * 0.15625f, 1e-3f);
  Step(30);
  EXPECT_NEAR(brain->blendProgress(), 0.5f, 1e-3f);
  EXPECT_NEAR(cameraPos().x, 5, 1e-3f);
  // The field of view blends along with the position: halfway from 40 to 80 is 60.
  EXPECT_NEAR(camera->fieldOfView, 60, 1e-3f);
  Step(60);
  EXPECT_FALSE(brain->isBlending());
  EXPECT_NEAR(cameraPos().x, 10, 1e-4f);
  EXPECT_NEAR(camera->fieldOfView, 80, 1e-4f);
}

TEST_F(CameraBrainTest, ACutFollowingASmoothSwitchLandsAtOnce) {
  VirtualCamera* intro = Vcam("intro_vcam", {0, 0, 0}, 10);
  VirtualCamera* play = Vcam("gameplay_vcam", {10, 0, 0}, 10);
  VirtualCamera* end = Vcam("endgame_vcam", {0, 10, 0}, 10);
  // Exactly one is on at a time, as a match's camera switcher does it.
  play->Object().SetActive(false);
  end->Object().SetActive(false);
  Step();
  EXPECT_EQ(brain->activeVirtualCamera(), intro);

  brain->defaultBlend = {BlendCurve::EaseInOut, 2.0f};
  intro->Object().SetActive(false);
  play->Object().SetActive(true);
  // A quarter of the blend, so x is near 1.56: clearly under way and far from both ends.
  Step(31);
  EXPECT_TRUE(brain->isBlending());
  Vector3 midway = cameraPos();
  EXPECT_GT(midway.x, 0.5f);
  EXPECT_LT(midway.x, 9.5f);

  // Set while the smooth blend still runs. The next switch must drop that blend and land on the
  // new camera in its first frame.
  brain->defaultBlend = {BlendCurve::Cut, 0};
  play->Object().SetActive(false);
  end->Object().SetActive(true);
  Step();
  EXPECT_FALSE(brain->isBlending());
  EXPECT_EQ(cameraPos(), Vector3(0, 10, 0));
}

TEST_F(CameraBrainTest, ASwitchDuringABlendStartsFromWhereTheViewIs) {
  Vcam("a", {0, 0, 0}, 10);
  Step();
  brain->defaultBlend = {BlendCurve::Linear, 1.0f};
  VirtualCamera* b = Vcam("b", {10, 0, 0}, 20);
  Step(31);
  Vector3 before = cameraPos();
  EXPECT_NEAR(before.x, 5, 1e-3f);
  b->Object().SetActive(false);
  Vcam("c", {0, 10, 0}, 30);
  // The new blend starts at the midway point (5, 0, 0), not at the pose of either camera.
  Step();
  EXPECT_NEAR(glm::length(cameraPos() - before), 0, 1e-4f);  // no jump
  Step(30);
  // Halfway from the fixed start (5, 0, 0) to (0, 10, 0) is (2.5, 5, 0).
  EXPECT_NEAR(cameraPos().x, 2.5f, 1e-3f);
  EXPECT_NEAR(cameraPos().y, 5, 1e-3f);
}

TEST_F(CameraBrainTest, BlendsStopWithGameTimeUnlessTheyIgnoreIt) {
  Vcam("a", {0, 0, 0}, 10);
  Step();
  brain->defaultBlend = {BlendCurve::Linear, 1.0f};
  Vcam("b", {10, 0, 0}, 20);
  // 15 frames after the switch the progress is about 0.25. Scaled time then stops it there, and 30
  // unscaled frames add 0.5.
  Step(16);
  float progress = brain->blendProgress();
  Time::SetTimeScale(0);
  Step(30);
  EXPECT_FLOAT_EQ(brain->blendProgress(), progress);
  brain->ignoreTimeScale = true;
  Step(30);
  EXPECT_GT(brain->blendProgress(), progress + 0.4f);
  // The time scale is global, so it is put back to 1.
  Time::SetTimeScale(1);
}

TEST_F(CameraBrainTest, FollowLookAtAndDamping) {
  SceneObject* target = CreateObject("target");
  target->transform().SetPosition({0, 1, 10});
  VirtualCamera* v = Vcam("v", {0, 0, 0}, 10);
  v->SetFollow(&target->transform());
  // Added to the target's position: (0, 1, 10) + (0, 4, -8) = (0, 5, 2). Damping does not delay
  // this first frame.
  v->followOffset = Vector3(0, 4, -8);
  v->SetLookAt(&target->transform());
  v->positionDamping = 1.0f;
  Step();
  EXPECT_EQ(cameraPos(), Vector3(0, 5, 2));  // the first live frame lands exactly
  Vector3 fwd = camera->transform().forward();
  // From (0, 5, 2) to the target is (0, -4, 8); a dot product of 1 between unit vectors means the
  // same direction.
  EXPECT_NEAR(glm::dot(fwd, glm::normalize(Vector3(0, -4, 8))), 1, 1e-5f);

  target->transform().SetPosition({10, 1, 10});
  // 60 frames are 1 s, equal to positionDamping. Of the 10 units to go 1% is left, which gives
  // 9.9.
  Step(60);  // one damping time closes 99% of the gap
  EXPECT_NEAR(cameraPos().x, 9.9f, 0.02f);

  Destroy(target);
  Step(2);  // a lost target leaves the camera at its own transform
  EXPECT_EQ(v->follow(), nullptr);
}

}  // namespace
