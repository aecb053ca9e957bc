/*
 * Exercises the tutorial's parts without loading a game scene: two step lists that raise events,
 * popups matched to listeners by an id, and the arc drawn as a demonstration throw. A test adds
 * the components by hand, fills their fields, lets frames pass with Step and reads back counters,
 * visibility and the strings in PreferenceStore. The career's current match is shared with the
 * game code, so the fixture takes its own match out of it at the end.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIView.h"
#include "game/progression/LevelManager.h"
#include "game/progression/MatchConfig.h"
#include "game/tutorial/GameplayManagerTutorial.h"
#include "game/tutorial/GameplayTutorialManager.h"
#include "game/tutorial/LaunchRendererTutorial.h"
#include "game/tutorial/TutorialPopupInvoker.h"
#include "support/EngineFixture.h"

using engine::PreferenceStore;
using netkick::testing::EngineTest;

namespace {

class TutorialPartsTest : public EngineTest {
 protected:
  void TearDown() override {
    // The career may still point at this fixture's match member, so the pointer is cleared before
    // the engine is torn down and the fixture destroyed; otherwise it would dangle into the next
    // test.
    LevelManager::Career().currentMatch = nullptr;
    EngineTest::TearDown();
  }
  MatchConfig match;
};

TEST_F(TutorialPartsTest, TheStepKeeperRaisesTheNextStepAndSavesTheEndOnlyInATutorialMatch) {
  Tarnel::Utilities::ActionSO first("First"), second("Second");
  int firsts = 0, seconds = 0;
  first.Subscribe(engine::Delegate<void()>::FromCallable([&] { ++firsts; }));
  second.Subscribe(engine::Delegate<void()>::FromCallable([&] { ++seconds; }));
  auto* keeper = engine::CreateObject("Steps")->AddComponent<GameplayManagerTutorial>();
  // The list holds addresses of events on this test's stack, so both events must outlive the calls
  // on the keeper.
  keeper->_tutorialEvents = {&first, &second};
  keeper->_canPersistData = true;
  Step();

  LevelManager::Career().currentMatch = &match;  // not a tutorial match: nothing
  keeper->EndStep(0);
  EXPECT_EQ(firsts, 0);
  match.isTutorial = true;
  // With two entries, indices 0 and 1 raise one event each, while 2 equals the size of the list
  // and ends the tutorial.
  keeper->EndStep(0);
  keeper->EndStep(1);
  EXPECT_EQ(firsts, 1);
  EXPECT_EQ(seconds, 1);
  EXPECT_FALSE(GameplayManagerTutorial::SavedAsCompleted());
  keeper->EndStep(2);  // past the list: completed
  EXPECT_TRUE(keeper->_isCompleted);
  // The comparison is of the whole string, so a change to the field names, their order or the
  // spacing of the record shows up here. The step is stored as 0 even though the tutorial ended on
  // index 2.
  EXPECT_EQ(PreferenceStore::GetString("gameplay_tutorial_key"), R"({"step":0,"isCompleted":true})");
  EXPECT_TRUE(GameplayManagerTutorial::SavedAsCompleted());

  // An empty list ends the tutorial at once; without saving allowed nothing is stored.
  PreferenceStore::DeleteKey("gameplay_tutorial_key");
  auto* quiet = engine::CreateObject("Quiet")->AddComponent<GameplayManagerTutorial>();
  // The tutorial match is still the current one, so the match check does not hold this keeper
  // back. The key was deleted above, so finding it again would mean this keeper had written it.
  quiet->CheckTutorials();
  EXPECT_TRUE(quiet->_isCompleted);
  EXPECT_FALSE(PreferenceStore::HasKey("gameplay_tutorial_key"));
}

TEST_F(TutorialPartsTest, TheSecondStepListRaisesItsStepsInTurnThenStops) {
  Tarnel::Utilities::ActionSO a("A");
  int raised = 0;
  a.Subscribe(engine::Delegate<void()>::FromCallable([&] { ++raised; }));
  auto* steps = engine::CreateObject("List")->AddComponent<Tarnel::GameplayTutorialManager>();
  steps->_tutorialEvents = {&a};
  Step();
  // This list keeps its own position, so EndStep takes no index. With one entry, CheckTutorials
  // raises it, EndStep moves past it and completes the list, and ForceStep(0) then leaves the
  // count at 1 although 0 is a valid index.
  steps->CheckTutorials();
  EXPECT_EQ(raised, 1);
  steps->EndStep();  // past the end
  EXPECT_TRUE(steps->_isCompleted);
  steps->ForceStep(0);
  EXPECT_EQ(raised, 1) << "a completed list raises nothing";
}

// Pairs the listener, which a test closes, with the view it shows, which a test inspects. Both
// point at components of the same scene object.
struct Popup {
  Tarnel::TutorialPopupListener* listener;
  engine::UIView* view;
};

Popup MakeListener(const std::string& id) {
  auto* rect = engine::RectTransform::Create("Popup " + id);
  auto* view = rect->Object().AddComponent<engine::UIView>();
  // Starting hidden means that a visible view later on can only be the result of an announcement.
  view->startHidden = true;
  auto* l = rect->Object().AddComponent<Tarnel::TutorialPopupListener>();
  l->_tutorialID = id;
  l->_popUpView = view;
  return {l, view};
}

TEST_F(TutorialPartsTest, APopupShowsOnceAndOnlyOnListenersOfItsId) {
  Popup a = MakeListener("shop"), b = MakeListener("shop"), other = MakeListener("cards");
  auto* invoker = engine::CreateObject("Invoker")->AddComponent<Tarnel::TutorialPopupInvoker>();
  invoker->_tutorialID = "shop";
  // The delay runs out somewhere between frame 2 and frame 32, so neither check depends on its
  // exact length.
  Step(2);
  EXPECT_FALSE(a.view->isVisible()) << "announced only after its delay";
  Step(30);
  EXPECT_TRUE(a.view->isVisible());
  EXPECT_TRUE(b.view->isVisible());
  EXPECT_FALSE(other.view->isVisible());
  // The record is already there while the popups are still open: showing writes it, not closing.
  // The key is the id followed by a fixed ending.
  EXPECT_EQ(PreferenceStore::GetString("shop_tutorial_key"), R"({"isCompleted":true})");
  // Both must be closed here, or the check after the second invoker would still see the first
  // showing.
  a.listener->Close();
  b.listener->Close();
  Step(30);
  // The same screen again: the record says seen.
  engine::CreateObject("Again")->AddComponent<Tarnel::TutorialPopupInvoker>()->_tutorialID = "shop";
  Step(30);
  EXPECT_FALSE(a.view->isVisible());
  // Without saving it is announced on every start.
  auto* always = engine::CreateObject("Always")->AddComponent<Tarnel::TutorialPopupInvoker>();
  always->_tutorialID = "shop";
  // The stored record for this id still says completed, so the popup appearing again shows that
  // the record is ignored when saving is off.
  always->_canPersistData = false;
  Step(30);
  EXPECT_TRUE(a.view->isVisible());
}

TEST_F(TutorialPartsTest, TheDemonstrationArcEndsOnItsTargetAndHidesItsTrailingPoints) {
  // Points on the edges and just past them. An x of 4.5 or -4.5 and a z of 0 or 8.6 still count,
  // while 4.51 and -0.01 do not, so these bounds are inclusive.
  struct Case {
    engine::Vector3 p;
    bool launchable;
  } cases[] = {{{4.5f, 0, 3}, true}, {{0, 0, 8.6f}, true}, {{-4.5f, 0, 0}, true}, {{4.51f, 0, 3}, false}, {{0, 0, -0.01f}, false}};
  for (const Case& c : cases) EXPECT_EQ(LaunchRendererTutorial::IsOnLaunchableArea(c.p), c.launchable) << c.p.x << "," << c.p.z;

  engine::SceneObject* o = engine::CreateObject("Arc");
  auto* line = o->AddComponent<engine::LineRenderer>();
  auto* arc = o->AddComponent<LaunchRendererTutorial>();
  arc->lineVisual = line;
  arc->targetTutorial = engine::CreateObject("Target");
  auto* body = engine::CreateObject("Body")->AddComponent<engine::RigidBody>();
  // The modifier is taken off the 20 points of the path: 0 draws 20 of them, 5 draws 15.
  for (int modifier : {0, 5}) {
    arc->SetLineSegmentCount(modifier);
    arc->UpdateTrajectory(LaunchRendererTutorial::kExampleForce, *body, engine::Vector3(0, 0.5f, -6));
    EXPECT_EQ(arc->DrawnPoints(), 20 - modifier);
  }
  // The target belongs at the end of the whole path, not at the last drawn point, which with a
  // modifier of 5 comes earlier.
  const engine::Vector3 last = arc->_linePoints.back();
  EXPECT_FLOAT_EQ(arc->targetTutorial->transform().position().z, last.z);
  arc->HideLine();
  EXPECT_EQ(arc->DrawnPoints(), 0);
  // Hiding sets the drawn count to zero but keeps the computed points, so index 19, the last of
  // 20, still gives the end of the path.
  EXPECT_EQ(arc->GetFromList(19), last);
}

}  // namespace
