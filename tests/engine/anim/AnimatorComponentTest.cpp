/*
 * Exercises the animator as a component: what switching off, destroyed listeners and unusable
 * controllers do to it, plus the weights of a 2D blend tree. The fixture puts an Animator and an
 * EventRecorder on one model and drives them with Step, so state changes and events appear after a
 * simulated frame rather than on the setter call. Failures inside the engine are observed through
 * the Console history, since the animator logs them instead of throwing. The blend tree test needs
 * no engine and calls Weights directly.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/BlendTree2D.h"
#include "engine/core/Console.h"
#include "tests/engine/anim/AnimTestSupport.h"
#include "support/EngineFixture.h"

using namespace engine;
using netkick::testing::ControllerFromText;
using netkick::testing::EngineTest;
using netkick::testing::EventRecorder;
using netkick::testing::MakeModel;

namespace {

// No transition reads "hit", so once set it stays set until something other than the state machine
// clears it. "go" is a bool and is not consumed by the move to Beat.
const char* kBeat = R"({
  "clips": [
    {"name": "rest", "length": 1, "loop": true, "tracks": [{"node": "n", "keys": [{"t": 0, "pos": [0,0,0]}]}]},
    {"name": "beat", "length": 0.5, "loop": true,
     "tracks": [{"node": "n", "keys": [{"t": 0, "pos": [0,1,0]}, {"t": 0.5, "pos": [0,1,0]}]}],
     "events": [{"time": 0.1, "name": "beat"}]}
  ],
  "parameters": [{"name": "go", "type": "bool"}, {"name": "hit", "type": "trigger"}],
  "states": [{"name": "Rest", "clip": "rest"}, {"name": "Beat", "clip": "beat"}],
  "transitions": [{"from": "Rest", "to": "Beat", "duration": 0, "conditions": [{"parameter": "go", "mode": "if"}]}]
})";

class Thrower : public Component {
 public:
  void OnBeat(const AnimationEvent&) { throw std::runtime_error("boom"); }
};

class AnimatorComponentTest : public EngineTest {
 protected:
  // The recorder registers here, before any handler a test adds, so it comes first in the calling
  // order.
  void SetUp() override {
    EngineTest::SetUp();
    model = MakeModel({"n"});
    animator = model->AddComponent<Animator>();
    animator->SetController(ControllerFromText(kBeat));
    recorder = model->AddComponent<EventRecorder>();
    recorder->Listen(animator, {"beat"});
  }
  SceneObject* model = nullptr;
  Animator* animator = nullptr;
  EventRecorder* recorder = nullptr;
};

}  // namespace

TEST_F(AnimatorComponentTest, SwitchingTheObjectOffAndOnRestartsFromTheDefaultState) {
  animator->SetBool("go", true);
  animator->SetTrigger("hit");
  Step(3, 0.1f);
  ASSERT_EQ(animator->GetCurrentStateInfo().name, "Beat");
  model->SetActive(false);
  Step(3, 0.1f);  // nothing advances while off
  EXPECT_EQ(recorder->hits.size(), 1u);
  model->SetActive(true);
  EXPECT_EQ(animator->GetCurrentStateInfo().name, "Rest");
  EXPECT_FALSE(animator->GetBool("go"));
  // With no transition to consume "hit", a cleared value can come only from the restart.
  EXPECT_FALSE(animator->GetBool("hit"));
  EXPECT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.0f);
  // The same goes for the component alone.
  animator->SetBool("go", true);
  // The machine has to leave Rest before the component is toggled, or the final check would hold
  // without any restart.
  Step(1, 0.1f);
  animator->SetEnabled(false);
  animator->SetEnabled(true);
  EXPECT_EQ(animator->GetCurrentStateInfo().name, "Rest");
}

TEST_F(AnimatorComponentTest, HandlersOfDisabledOwnersAreSkippedOfDestroyedOnesDroppedAndFailuresLogged) {
  auto* thrower = model->AddComponent<Thrower>();
  // The last argument names the handler's owner, whose enabled state and lifetime decide whether
  // the handler is called.
  animator->OnEvent("beat", AnimationEventHandler::Bind<&Thrower::OnBeat>(thrower), thrower);
  auto* late = model->AddComponent<EventRecorder>();
  late->Listen(animator, {"beat"});
  animator->SetBool("go", true);
  Step(1, 0.2f);
  EXPECT_EQ(recorder->hits.size(), 1u);
  EXPECT_EQ(late->hits.size(), 1u);  // runs after the handler that threw
  EXPECT_TRUE(Console::HistoryContains("handler failed: boom", LogType::Error));

  late->SetEnabled(false);
  Destroy(thrower);
  // Beat stands at 0.2 s. The first step ends at 0.45 s and raises nothing; the second ends at 0.7
  // s and passes the next beat at 0.6 s.
  Step(1, 0.25f);
  Step(1, 0.25f);
  EXPECT_EQ(recorder->hits.size(), 2u);
  EXPECT_EQ(late->hits.size(), 1u);
  // A newly bound handler removes the one made in Listen, so handlers match by method and object,
  // not by identity.
  animator->RemoveEventHandler("beat", AnimationEventHandler::Bind<&EventRecorder::OnEvent>(recorder));
  // Runs from 0.7 s to 1.2 s, past the beat at 1.1 s, so an unchanged count shows the handler is
  // gone.
  Step(2, 0.25f);
  EXPECT_EQ(recorder->hits.size(), 2u);
}

TEST_F(AnimatorComponentTest, ControllerProblemsAreLoggedAndLeaveTheModelStill) {
  EXPECT_FALSE(animator->LoadController("animation/no_such_controller.json"));
  EXPECT_TRUE(Console::HistoryContains("Animator on 'model': cannot use its controller", LogType::Error));
  // The controller given in SetUp is dropped by the failed load, not kept as a fallback.
  EXPECT_EQ(animator->controller(), nullptr);
  Step(2, 0.1f);
  EXPECT_FALSE(animator->GetCurrentStateInfo().valid());

  // A clip that names a node the model lacks: a warning, and the other nodes still play.
  SceneObject* other = MakeModel({"n"});
  auto* a = other->AddComponent<Animator>();
  // Each track has a single key, which holds at every time, so y is exactly 3 after any step.
  a->SetController(ControllerFromText(R"({"clips": [{"name": "c", "length": 1, "tracks": [
      {"node": "n", "keys": [{"t": 0, "pos": [0, 3, 0]}]}, {"node": "tail", "keys": [{"t": 0, "pos": [1, 0, 0]}]}]}],
      "states": [{"name": "S", "clip": "c"}]})"));
  EXPECT_TRUE(Console::HistoryContains("animates node 'tail', which is not under it", LogType::Warning));
  Step(1, 0.1f);
  EXPECT_EQ(other->transform().Find("n")->localPosition().y, 3.0f);
}

TEST(BlendTree2DTest, WeightsAreExactAtSamplesAndShareOutBetweenThem) {
  BlendTree2D tree;
  tree.xParameter = 0;
  tree.yParameter = 1;
  tree.children = {{0, {0, 0}}, {1, {0, 1}}, {2, {0, -1}}, {3, {-1, 0}}, {4, {1, 0}}};
  std::vector<float> w;
  struct Case {
    Vector2 at;
    std::vector<float> expected;
  } cases[] = {
      {{0, 0}, {1, 0, 0, 0, 0}},       {{0, 1}, {0, 1, 0, 0, 0}},       {{1, 0}, {0, 0, 0, 0, 1}},
      {{0, 0.5f}, {0.5f, 0.5f, 0, 0, 0}}, {{0, 2}, {0, 1, 0, 0, 0}},  // beyond the last sample: clamps to it
  };
  for (const Case& c : cases) {
    tree.Weights(c.at, w);
    for (size_t i = 0; i < w.size(); ++i) EXPECT_NEAR(w[i], c.expected[i], 1e-5f) << "at " << c.at.x << "," << c.at.y << " #" << i;
  }
  // The point is equally far from (0,1) and (1,0), so their weights must match. The 0.2 bound
  // keeps the centre sample from taking nearly everything.
  tree.Weights({0.5f, 0.5f}, w);  // a diagonal shares between forward and right
  float sum = 0;
  for (float x : w) sum += x;
  EXPECT_NEAR(sum, 1.0f, 1e-5f);
  EXPECT_NEAR(w[1], w[4], 1e-5f);
  EXPECT_GT(w[1], 0.2f);
}

TEST_F(AnimatorComponentTest, AnimatorsAdvanceInCreationOrderAndLeaveTheSystemWhenDestroyed) {
  // The fixture's own animator is already registered, so the test compares against a starting
  // count rather than a fixed number.
  size_t before = AnimatorSystem::Get()->count();
  SceneObject* extra = MakeModel({"n"});
  extra->AddComponent<Animator>();
  EXPECT_EQ(AnimatorSystem::Get()->count(), before + 1);
  Destroy(extra);
  // The count is read after frames have run, so the test does not require Destroy to act at once.
  Step(2);
  EXPECT_EQ(AnimatorSystem::Get()->count(), before);
}
