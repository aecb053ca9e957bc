/*
 * Drives the match cameras frame by frame and asks the brain which virtual camera is live. The
 * manager cuts to the intro, holds it for the opponent's close-up, moves to the midway shot,
 * blends to gameplay and ends on the end-game view when the match is won or lost. Calls to the
 * manager and the static events of GlobalManager set this off, and each check follows at least one
 * Step, since the brain picks its camera during a frame. Further tests cover a midway shot without
 * its end event, the group that frames the ball's markers, and the separate intro flight.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/TargetGroup.h"
#include "engine/render/VirtualCamera.h"
#include "game/match/GlobalManager.h"
#include "game/presentation/cameras/CameraManager.h"
#include "game/presentation/cameras/IntroCameraPlayer.h"
#include "scenes/match/presentation/MatchCamerasBuilder.h"
#include "scenes/match/presentation/PresentationTuning.h"
#include "support/EngineFixture.h"

using namespace engine;
using netkick::testing::EngineTest;

namespace {

class CameraSequenceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::Set(1080, 1920);
    BuildScope scope;
    rig = netkick::scenes::BuildMatchCameras(tuning);
  }
  // Turns seconds into frames at 60 a second, rounded to the nearest: 0.4 s is 24 frames.
  void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
  std::string Live() const {
    VirtualCamera* live = rig.brain->activeVirtualCamera();
    return live ? live->Object().name() : "none";
  }

  netkick::scenes::PresentationTuning tuning;
  netkick::scenes::MatchCameras rig;
};

TEST_F(CameraSequenceTest, AMatchGoesFromTheIntroCutThroughTheMidwayShotToPlayAndEndsOnTheEndGameView) {
  int matchStarts = 0, actions = 0;
  auto onStart = Delegate<void()>::FromCallable([&] { ++matchStarts; });
  // The event is static and the handler captures a local, so it is taken off again at the end of
  // the test.
  GlobalManager::OnMatchStart += onStart;
  Step();
  EXPECT_EQ(Live(), CameraManager::GAMEPLAY_VCAM);  // before the versus screen asks for anything

  rig.manager->HardChangeToIntroCam();  // the versus screen starts the game
  Step();
  EXPECT_EQ(Live(), CameraManager::INTRO_VCAM);
  EXPECT_FALSE(rig.brain->isBlending());

  rig.manager->PlayIntroRoutine(Delegate<void()>::FromCallable([&] { ++actions; }));
  Seconds(1.5f + 0.1f);
  EXPECT_EQ(Live(), CameraManager::INTRO_VCAM);  // held for the opponent close-up
  // With the 1.5 s start delay, the extra 0.1 s of the wait above carries over, so this one ends
  // just after the change to the midway shot.
  Seconds(tuning.enemyIntroTime);
  EXPECT_EQ(Live(), CameraManager::MIDWAY_VCAM);
  EXPECT_TRUE(rig.manager->isPlayingIntro());
  EXPECT_EQ(matchStarts, 0);

  Seconds(2.4f);  // the crane's animation ends with its event
  EXPECT_EQ(Live(), CameraManager::GAMEPLAY_VCAM);
  // The blend must still be running at this point, so a longer wait above could outlast it and
  // fail here.
  EXPECT_TRUE(rig.brain->isBlending());
  EXPECT_FLOAT_EQ(rig.brain->activeBlend().duration, tuning.gameplayBlend);
  // The caller's action and the match start both fire at the switch to gameplay, while the blend
  // is still going, and once each.
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(matchStarts, 1);
  EXPECT_FALSE(rig.manager->isPlayingIntro());

  GlobalManager::onPlayerScore.Invoke(true);  // points change nothing
  Step();
  EXPECT_EQ(Live(), CameraManager::GAMEPLAY_VCAM);

  GlobalManager::onPlayerWin.Invoke();
  Step();
  EXPECT_EQ(Live(), CameraManager::ENDGAME_VCAM);
  EXPECT_FLOAT_EQ(rig.brain->activeBlend().duration, tuning.endgameBlend);
  GlobalManager::OnMatchStart -= onStart;
}

TEST_F(CameraSequenceTest, ASecondIntroWhileOneRunsIsIgnoredAndItsActionNeverRuns) {
  int first = 0, second = 0;
  rig.manager->PlayIntroRoutine(Delegate<void()>::FromCallable([&] { ++first; }));
  Seconds(1.0f);
  // This request comes while the first intro is still waiting to start. It is dropped, neither
  // queued nor swapped in, so its action must not be relied on to run.
  rig.manager->PlayIntroRoutine(Delegate<void()>::FromCallable([&] { ++second; }));
  Seconds(8);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(Live(), CameraManager::GAMEPLAY_VCAM);
}

TEST_F(CameraSequenceTest, TheBlendTimeIsSetPerSwitchSoAHardChangeAfterASmoothOneCutsAtOnce) {
  rig.manager->HardChangeToIntroCam();
  Step();
  rig.manager->SmoothChangeToGameplayCam();
  Step();
  EXPECT_TRUE(rig.brain->isBlending());
  EXPECT_FLOAT_EQ(rig.brain->activeBlend().duration, 2.0f);
  // The smooth change's 2 s blend has run for a single frame. The hard change has to set its own
  // blend time; if the 2 s stayed in force, this switch would blend as well.
  rig.manager->HardChangeToMidwayCam();
  Step();
  EXPECT_EQ(Live(), CameraManager::MIDWAY_VCAM);
  EXPECT_FALSE(rig.brain->isBlending());
}

// A crane whose intro clip lost its end event, or no crane at all: the midway shot lasts the
// intro's length and play opens then; a lost match still ends on the end-game view.
TEST_F(CameraSequenceTest, WithoutTheMidwayEventPlayOpensOnceTheIntrosLengthHasPassed) {
  const std::string cases[] = {"clip without its event", "no crane"};
  for (const std::string& which : cases) {
    SCOPED_TRACE(which);
    // Each case needs a fresh rig, because the one before ends on the end-game view. The framework
    // still runs its own SetUp and TearDown around the pair called here.
    TearDown();
    SetUp();
    int matchStarts = 0;
    auto onStart = Delegate<void()>::FromCallable([&] { ++matchStarts; });
    GlobalManager::OnMatchStart += onStart;
    // The manager's own length applies when there is no crane; with a crane, the length of its
    // clip replaces it below.
    float length = rig.manager->_introLength;
    if (which == "no crane") {
      rig.manager->_anim = nullptr;
    } else {
      // The controller and the clip are held by shared pointers, so both are copied before the
      // events are cleared. Editing them in place would change them for every other holder too.
      auto controller = std::make_shared<AnimatorController>(*rig.manager->_anim->controller());
      const int i = controller->FindClip("midway_intro");
      ASSERT_GE(i, 0);
      auto clip = std::make_shared<AnimationClip>(*controller->clips[i]);
      clip->events.clear();
      length = clip->length;
      controller->clips[i] = clip;
      rig.manager->_anim->SetController(controller);
    }
    EXPECT_FLOAT_EQ(rig.manager->IntroLength(), length);
    rig.manager->PlayIntroRoutine({});
    // This stops 0.2 s before the intro's length is up, and the 0.4 s wait below ends 0.2 s after
    // it, so the switch is pinned to that window.
    Seconds(CameraManager::kIntroStartDelay + tuning.enemyIntroTime + length - 0.2f);
    EXPECT_EQ(Live(), CameraManager::MIDWAY_VCAM);
    EXPECT_EQ(matchStarts, 0);
    Seconds(0.4f);
    EXPECT_EQ(Live(), CameraManager::GAMEPLAY_VCAM);
    EXPECT_EQ(matchStarts, 1);
    EXPECT_FALSE(rig.manager->isPlayingIntro());
    GlobalManager::onPlayerLose.Invoke();
    Step();
    EXPECT_EQ(Live(), CameraManager::ENDGAME_VCAM);
    GlobalManager::OnMatchStart -= onStart;
  }
}

TEST_F(CameraSequenceTest, TheBallsMarkersJoinTheGameplayGroupWithTheirSidesWeightAndRadius) {
  // x is the weight and y the radius. Only the player's pair is changed; the enemy's keeps its
  // default of 1 and 1, so mixing up the sides would show.
  rig.manager->_playerTargetWR = Vector2(1.5f, 2);
  Transform* userMarker = &CreateObject("UserMarker")->transform();
  Transform* enemyMarker = &CreateObject("EnemyMarker")->transform();
  rig.manager->SetPlayerTarget(userMarker);
  rig.manager->SetEnemyTarget(enemyMarker);
  const auto& members = rig.targetGroup->members();
  int u = rig.targetGroup->FindMember(userMarker), e = rig.targetGroup->FindMember(enemyMarker);
  // FindMember gives a negative index for a transform that is not in the group, so this has to
  // hold before the index is used.
  ASSERT_GE(u, 0);
  ASSERT_GE(e, 0);
  EXPECT_FLOAT_EQ(members[u].weight, 1.5f);
  EXPECT_FLOAT_EQ(members[u].radius, 2);
  EXPECT_FLOAT_EQ(members[e].weight, 1);
  EXPECT_FLOAT_EQ(members[e].radius, 1);
}

TEST_F(CameraSequenceTest, TheIntroFlightLandsOnTheMainCameraThenSwitchesItselfOff) {
  Step();
  int landed = 0;
  IntroCameraPlayer::Play(Delegate<void()>::FromCallable([&] { ++landed; }));
  // The flight first holds still for the freeze time and then travels. The checks sit 0.2 s before
  // and after the sum of the two.
  Seconds(tuning.introFreezeTime + tuning.introFlightTime - 0.2f);
  EXPECT_EQ(landed, 0);
  Seconds(0.4f);
  EXPECT_EQ(landed, 1);
  EXPECT_FALSE(rig.introFlight->Object().activeSelf());
  EXPECT_TRUE(Console::HistoryContains("Finished intro camera", LogType::Log));
  // The flight must end within 0.05 of the main camera, so that handing over to it makes no
  // visible jump.
  EXPECT_LT(glm::distance(rig.introFlight->transform().position(), rig.camera->transform().position()), 0.05f);
}

}  // namespace
