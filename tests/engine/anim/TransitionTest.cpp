/*
 * Drives a small state machine through its transitions and checks which state is current, how much
 * time it has and what pose results. Parameters are set between steps and take effect in the next
 * Step, where a transition also hands unused frame time to the state it enters. Most expected
 * values follow from the clip lengths and fade durations in kMachine, so changing those means
 * reworking the numbers in the tests. The controller test parses broken descriptions without
 * running an animator.
 */
#include <gtest/gtest.h>

#include "engine/core/Console.h"
#include "tests/engine/anim/AnimTestSupport.h"
#include "support/EngineFixture.h"

using namespace engine;
using netkick::testing::ControllerFromText;
using netkick::testing::EngineTest;
using netkick::testing::EventRecorder;
using netkick::testing::MakeModel;

namespace {

// Idle (looping, 1 s) -> Run on a bool or a speed; any state -> Kick (0.5 s) on a trigger;
// Kick -> Idle at its end; Idle -> Wave on an int, checked only at 0.5 of each idle pass.
const char* kMachine = R"({
  "clips": [
    {"name": "idle", "length": 1, "loop": true, "tracks": [{"node": "n", "keys": [{"t": 0, "pos": [0,0,0]}, {"t": 1, "pos": [0,0,0]}]}]},
    {"name": "run", "length": 0.5, "loop": true, "tracks": [{"node": "n", "keys": [{"t": 0, "pos": [10,0,0]}, {"t": 0.5, "pos": [10,0,0]}]}]},
    {"name": "kick", "length": 0.5, "tracks": [{"node": "n", "keys": [{"t": 0, "pos": [0,4,0]}, {"t": 0.5, "pos": [0,4,0]}]}],
     "events": [{"time": 0.2, "name": "contact"}]},
    {"name": "wave", "length": 1, "loop": true}
  ],
  "parameters": [
    {"name": "running", "type": "bool"}, {"name": "speed", "type": "float"}, {"name": "kick", "type": "trigger"},
    {"name": "mood", "type": "int"}
  ],
  "defaultState": "Idle",
  "states": [{"name": "Idle", "clip": "idle"}, {"name": "Run", "clip": "run"}, {"name": "Kick", "clip": "kick"},
             {"name": "Wave", "clip": "wave"}],
  "transitions": [
    {"from": "AnyState", "to": "Kick", "duration": 0, "conditions": [{"parameter": "kick", "mode": "if"}]},
    {"from": "Idle", "to": "Run", "duration": 0, "conditions": [{"parameter": "running", "mode": "if"}]},
    {"from": "Idle", "to": "Run", "duration": 0, "conditions": [{"parameter": "speed", "mode": "greater", "value": 0.5}]},
    {"from": "Run", "to": "Idle", "duration": 0.2, "conditions": [{"parameter": "running", "mode": "ifNot"},
                                                                 {"parameter": "speed", "mode": "less", "value": 0.5}]},
    {"from": "Idle", "to": "Wave", "exitTime": 0.5, "duration": 0, "conditions": [{"parameter": "mood", "mode": "equals", "value": 2}]},
    {"from": "Kick", "to": "Idle", "exitTime": 1, "duration": 0}
  ]
})";

// The machine starts in Idle with its parameters unset, and the recorder hears only the kick's
// "contact" event.
class TransitionTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    model = MakeModel({"n"});
    animator = model->AddComponent<Animator>();
    animator->SetController(ControllerFromText(kMachine));
    recorder = model->AddComponent<EventRecorder>();
    recorder->Listen(animator, {"contact"});
  }
  std::string State() const { return animator->GetCurrentStateInfo().name; }
  SceneObject* model = nullptr;
  Animator* animator = nullptr;
  EventRecorder* recorder = nullptr;
};

}  // namespace

TEST_F(TransitionTest, ConditionsOfEveryParameterTypeMoveTheMachine) {
  Step(2, 0.1f);
  EXPECT_EQ(State(), "Idle");
  animator->SetBool("running", true);
  Step(1, 0.1f);
  EXPECT_EQ(State(), "Run");
  // Both conditions of the way back must hold.
  animator->SetBool("running", false);
  // 0.8 fails the "less than 0.5" condition, so the cleared bool alone must not start the way
  // back.
  animator->SetFloat("speed", 0.8f);
  Step(1, 0.1f);
  EXPECT_EQ(State(), "Run");
  animator->SetFloat("speed", 0.2f);
  // Starts the 0.2 s fade and uses 0.1 s of it, so the machine is halfway. The two steps further
  // down carry it past the end.
  Step(1, 0.1f);
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_EQ(State(), "Run");  // the state being left is current during the fade
  EXPECT_EQ(animator->GetNextStateInfo().name, "Idle");
  Step(2, 0.1f);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_EQ(State(), "Idle");
  // "running" is still false, so the second Idle to Run transition acts alone. Conditions within
  // one transition must all hold, while separate transitions are alternatives.
  animator->SetFloat("speed", 0.9f);
  Step(1, 0.1f);
  EXPECT_EQ(State(), "Run");
}

TEST_F(TransitionTest, TriggerFiresOnceIsConsumedAndCarriesTheRestOfTheFrameIntoTheNextState) {
  Step(1, 0.1f);
  animator->SetTrigger("kick");
  Step(1, 0.1f);
  EXPECT_EQ(State(), "Kick");
  EXPECT_FALSE(animator->GetBool("kick"));  // consumed
  // The switch takes no time, so the whole 0.1 s frame goes to the kick: 0.1 of 0.5 s is 0.2.
  EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.2f, 1e-5f);
  EXPECT_NEAR(model->transform().Find("n")->localPosition().y, 4.0f, 1e-5f);
  // Kick ends 0.4 s later; a 0.45 s step leaves 0.05 s of idle, not the start of the pass.
  Step(1, 0.2f);
  EXPECT_EQ(recorder->names(), (std::vector<std::string>{"contact"}));
  // The kick goes from 0.3 s to 0.55 s, 0.05 s beyond its length. Idle lasts one second, so that
  // remainder reads as 0.05.
  Step(1, 0.25f);
  EXPECT_EQ(State(), "Idle");
  EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.05f, 1e-4f);
  EXPECT_EQ(recorder->hits.size(), 1u);
}

TEST_F(TransitionTest, ResetTriggerCancelsAndAnyStateDoesNotReenterItsOwnState) {
  animator->SetTrigger("kick");
  animator->ResetTrigger("kick");
  Step(1, 0.1f);
  EXPECT_EQ(State(), "Idle");
  animator->SetTrigger("kick");
  Step(1, 0.1f);
  animator->SetTrigger("kick");  // already kicking: waits, unused, until the kick has ended
  Step(1, 0.1f);
  // Two steps give 0.2 of 0.5 s. Re-entering Kick would have restarted it and left 0.2 here
  // instead of 0.4.
  EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.4f, 1e-4f);
  EXPECT_TRUE(animator->GetBool("kick"));
}

TEST_F(TransitionTest, ExitTimeOfALoopIsOfferedOncePerPass) {
  Step(1, 0.2f);
  animator->SetInteger("mood", 2);
  Step(1, 0.2f);  // 0.4: before the exit point
  EXPECT_EQ(State(), "Idle");
  // The pass reaches 0.6, and the 0.1 s beyond the exit point is played in Wave.
  Step(1, 0.2f);  // crosses 0.5
  EXPECT_EQ(State(), "Wave");
  EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.1f, 1e-4f);

  // Conditions that come true just after the exit point wait for the next pass.
  animator->Play("Idle");
  // Must be cleared before the next Step, since a leftover 2 would send Idle to Wave at 0.5 again.
  animator->SetInteger("mood", 0);
  Step(1, 0.24f);
  // Ends at 0.49, just short of the exit point, so the following small step is the one that
  // crosses it.
  Step(1, 0.25f);
  Step(1, 0.05f);  // 0.54: passed 0.5 with the mood unset
  animator->SetInteger("mood", 2);
  Step(1, 0.25f);  // 0.79
  EXPECT_EQ(State(), "Idle");
  Step(3, 0.25f);  // 1.54: the next pass's exit point
  EXPECT_EQ(State(), "Wave");
}

TEST_F(TransitionTest, CrossFadeBlendsThePosesAndAnInterruptionFadesFromWhatIsShown) {
  // The clips hold constant positions, Idle at the origin, Run at x 10 and Kick at y 4, so the
  // node's position shows the blend shares directly.
  Transform* n = model->transform().Find("n");
  animator->SetBool("running", true);
  Step(1, 0.1f);
  EXPECT_NEAR(n->localPosition().x, 10.0f, 1e-4f);
  animator->SetBool("running", false);
  Step(1, 0.1f);  // Run -> Idle: halfway through its 0.2 s fade
  EXPECT_NEAR(n->localPosition().x, 5.0f, 1e-4f);
  // Interrupted, the half-faded pose stands still and fades towards the kick.
  animator->CrossFade("Kick", 0.1f);
  // Halfway from the frozen (5, 0) to the kick's (0, 4) is (2.5, 2). Had the first fade kept
  // running, its x would be down to 2.5 by now and the mix at 1.25.
  Step(1, 0.05f);
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_EQ(animator->GetNextStateInfo().name, "Kick");
  EXPECT_NEAR(n->localPosition().x, 2.5f, 1e-4f);
  EXPECT_NEAR(n->localPosition().y, 2.0f, 1e-4f);
  Step(1, 0.05f);
  EXPECT_EQ(State(), "Kick");
  EXPECT_NEAR(n->localPosition().x, 0.0f, 1e-4f);
  EXPECT_NEAR(n->localPosition().y, 4.0f, 1e-4f);
}

TEST_F(TransitionTest, TransitionsAndTimeStopAtTimeScaleZero) {
  Time::SetTimeScale(0);
  animator->SetTrigger("kick");
  // A transition of zero duration needs no time to pass, so the kick is entered but stays at its
  // first instant, before the contact at 0.2 s.
  Step(5, 0.1f);
  EXPECT_EQ(State(), "Kick");  // parameters still act on the machine
  EXPECT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.0f);
  EXPECT_TRUE(recorder->hits.empty());
  animator->useUnscaledTime = true;
  // With unscaled time the 0.25 s counts in spite of the zero scale, passing the contact but not
  // the kick's end at 0.5 s.
  Step(1, 0.25f);
  EXPECT_EQ(recorder->names(), (std::vector<std::string>{"contact"}));
  // The scale is shared by the whole engine, so it is put back for later tests. Failed EXPECTs do
  // not leave the body, so this line is still reached.
  Time::SetTimeScale(1);
}

TEST(AnimatorControllerTest, MalformedControllersNameTheFieldAtFault) {
  const std::string clip = R"({"name": "c", "length": 1})";
  // A transition with neither conditions nor an exit time is refused, as is an exit time on
  // AnyState. A repeated state name is blamed on the second state.
  struct Case {
    std::string body;
    const char* field;
  } cases[] = {
      {R"("states": [{"name": "A", "clip": "missing"}])", "states[0].clip"},
      {R"("states": [{"name": "A", "clip": "c"}, {"name": "A", "clip": "c"}])", "states[1].name"},
      {R"("states": [{"name": "A", "clip": "c"}], "transitions": [{"from": "A", "to": "A"}])", "transitions[0].conditions"},
      {R"("states": [{"name": "A", "clip": "c"}], "transitions": [{"from": "AnyState", "to": "A", "exitTime": 1}])",
       "transitions[0].exitTime"},
      {R"("parameters": [{"name": "t", "type": "trigger"}], "states": [{"name": "A", "clip": "c"}],
          "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "t", "mode": "greater"}]}])",
       "transitions[0].conditions[0].mode"},
      {R"("states": [{"name": "A", "blendTree": {"x": "nope", "children": []}}])", "states[0].blendTree.x"},
      {R"("states": [{"name": "A", "clip": "c"}], "defaultState": "B")", "defaultState"},
      {R"("states": [])", "states"},
  };
  for (const Case& c : cases) {
    // Each body is wrapped with the same valid clip "c", so the fault under test is the one that
    // gets reported.
    std::string json = "{\"clips\": [" + clip + "], " + c.body + "}";
    try {
      ControllerFromText(json);
      ADD_FAILURE() << "accepted " << json;
    } catch (const DataError& e) {
      EXPECT_EQ(e.field(), c.field) << e.what();
    }
  }
}

TEST_F(TransitionTest, UnknownParametersAndStatesWarnOnceAndChangeNothing) {
  // Clears messages from setup so that the count below covers only the calls in this test.
  Console::ClearHistory();
  animator->SetTrigger("jump");
  animator->SetTrigger("jump");
  animator->SetFloat("running", 1.0f);  // a bool, not a float
  animator->Play("Fly");
  EXPECT_FALSE(animator->HasParameter("jump"));
  EXPECT_TRUE(animator->HasParameter("running"));
  int warnings = 0;
  for (auto& [type, line] : Console::History())
    if (type == LogType::Warning && line.find("Animator on 'model'") != std::string::npos) ++warnings;
  // The two "jump" calls share one warning; the wrong type for "running" and the unknown state
  // "Fly" add one each.
  EXPECT_EQ(warnings, 3);
  EXPECT_TRUE(Console::HistoryContains("parameter 'running' is a bool, not a float", LogType::Warning));
  Step(1, 0.1f);
  // Had the mistyped call set "running", this step would have moved the machine to Run.
  EXPECT_EQ(State(), "Idle");
}
