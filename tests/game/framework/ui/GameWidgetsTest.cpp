/*
 * Drives the game's UI widgets through a simulated canvas, pointer and frame clock, and checks
 * what a player would see. Tests build their objects with the fixture's helpers, advance time with
 * Step(frames) at 60 frames a second, and then read positions, colours, flags or the console
 * history. Many checks depend on the number of frames stepped, so changing a speed or duration in
 * a widget can require new step counts here. Scene changes are covered as well, because coin
 * flights and the enabling controller must react to them.
 */
#include <gtest/gtest.h>

#include "../../../engine/ui/UITestFixture.h"
#include "engine/core/Console.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/anim/Animator.h"
#include "game/framework/ui/AnimHolder.h"
#include "game/framework/ui/AnimatorUtils.h"
#include "game/framework/ui/ArrowSlider.h"
#include "game/framework/ui/EnableObjectsOnStartController.h"
#include "game/framework/ui/SelectedButtonBehaviour.h"
#include "game/framework/ui/CustomButton.h"
#include "game/framework/ui/ScriptedAnimation.h"
#include "game/framework/ui/ScrollPanelBehaviour.h"

using namespace engine;

namespace netkick::testing {
namespace {

class GameWidgetsTest : public UITest {
 protected:
  // Returns a builder that makes a new coin under whatever parent it is handed. CountCoins()
  // recognises the icons by the name given here, so the two must agree.
  TemplateBuilder CoinTemplate() {
    return [](Transform* parent) {
      auto* rt = RectTransform::Create("Coin", RectTransform::Of(parent->Object()));
      rt->SetSizeDelta({80, 80});
      rt->Object().AddComponent<Image>()->SetColor(Color::FromHex(0xFFC83D));
      return &rt->Object();
    };
  }
  // A horizontal strip 600 wide over content `width` wide.
  ScrollView* MakeStrip(Canvas* canvas, const std::string& name, float width) {
    auto* viewImg = MakeImage(name, &canvas->rectTransform(), {0, 0}, {600, 300});
    auto* content = RectTransform::Create("Content", &viewImg->rectTransform());
    // Anchored to the viewport's left edge and stretched over its height, so the width alone sets
    // the scroll range: 2400 wide over 600 leaves 1800 units to scroll.
    content->Place({0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {width, 0});
    auto* view = viewImg->Object().AddComponent<ScrollView>();
    view->content = content;
    view->vertical = false;
    return view;
  }
  // Looks at direct children of the canvas and leaves out coins already marked destroyed, which
  // may still be listed there. Each comparison adds 0 or 1.
  int CountCoins(Canvas* c) {
    int n = 0;
    for (Transform* t : c->transform().Children()) n += t->Object().name() == "Coin" && !t->Object().destroyed();
    return n;
  }
};

TEST_F(GameWidgetsTest, CoinFlightCallsBackOnceAfterTheLastIcon) {
  Canvas* canvas = MakeCanvas();
  auto* counter = MakeRect("Counter", &canvas->rectTransform(), {300, 800}, {100, 100});
  int calls = 0;
  // The sixth argument is the number of icons. With 0 the callback must run inside the call
  // itself, since no frame is stepped before the check.
  ScriptedAnimation::ScreenAnimation(CoinTemplate(), Vector3(540, 960, 0), &counter->Object(), canvas, 0.5f, 0, 1, 50,
                                     [&] { ++calls; });
  EXPECT_EQ(calls, 1);  // nothing to fly: at once
  EXPECT_EQ(CountCoins(canvas), 0);

  calls = 0;
  ScriptedAnimation::ScreenAnimation(CoinTemplate(), Vector3(540, 960, 0), &counter->Object(), canvas, 0.5f, 7, 0.5f,
                                     50, [&] { ++calls; });
  // The flight raises the canvas it is given to this layer and order, so the icons are drawn over
  // the rest. This and the seven coins are already in place before the first frame.
  EXPECT_EQ(canvas->sortingLayerName(), "AboveAll");
  EXPECT_EQ(canvas->sortOrder(), 30);
  EXPECT_EQ(CountCoins(canvas), 7);
  Step(20);  // 0.33 s: the fastest icon needs 0.375 s for its first leg alone
  EXPECT_EQ(calls, 0);
  // 80 frames in all, about 1.33 s, by which time all seven icons have landed; seven landings
  // still make a single callback.
  Step(60);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(CountCoins(canvas), 0);
  // Half a second more, to catch a callback that repeats after the flight has ended.
  Step(30);
  EXPECT_EQ(calls, 1);
}

TEST_F(GameWidgetsTest, IconsInFlightDuringASceneChangeEndAndStillPay) {
  SceneManager::Register("CoinFlightNext", [](Scene&) {});
  Canvas* canvas = MakeCanvas();
  // The canvas outlives the scene change, so its icons are not removed along with the old scene;
  // the flight has to end them itself and still pay.
  DontDestroyOnLoad(&canvas->Object());
  auto* counter = MakeRect("Counter", &canvas->rectTransform(), {300, 800}, {100, 100});
  int calls = 0;
  ScriptedAnimation::ScreenAnimation(CoinTemplate(), Vector3(540, 960, 0), &counter->Object(), canvas, 1.0f, 3, 1, 50,
                                     [&] { ++calls; });
  // Five frames are about 0.08 s, so the icons are still under way when the load is requested.
  Step(5);
  engine().scenes().LoadScene("CoinFlightNext");
  Step(2);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(Console::HistoryContains("Destruindo no load", LogType::Log));
  EXPECT_EQ(CountCoins(canvas), 0);

  // Icons on a canvas that goes down with the old scene pay as well.
  Canvas* local = MakeCanvas("Local");
  auto* target = MakeRect("Counter", &local->rectTransform(), {0, 0}, {10, 10});
  ScriptedAnimation::ScreenAnimation(CoinTemplate(), Vector3(0, 0, 0), &target->Object(), local, 1.0f, 2, 1, 50,
                                     [&] { ++calls; });
  Step(3);
  engine().scenes().LoadScene("CoinFlightNext");
  Step(2);
  // `calls` is not reset between the two flights: 2 means the second one paid exactly once as
  // well.
  EXPECT_EQ(calls, 2);
}

TEST_F(GameWidgetsTest, CustomButtonDarkensAndSinksAndADisabledOneIgnoresThePointer) {
  Canvas* canvas = MakeCanvas();
  auto* bg = MakeImage("Play", &canvas->rectTransform(), {0, 0}, {400, 200}, Color::FromHex(0x2E9BFF));
  bg->Object().AddComponent<Button>();
  auto* face = MakeImage("Face", &bg->rectTransform(), {0, 0}, {380, 180}, Color(0.2f, 0.9f, 0.4f, 1));
  auto* custom = bg->Object().AddComponent<CustomButton>();
  // The button measures its place at the end of a frame, so the resting position and colour are
  // read after that has happened.
  Step(2);
  ASSERT_TRUE(custom->isInitialized());
  Vector3 rest = bg->rectTransform().localPosition();
  Color faceColor = face->color();

  input->Press(Px(0, 0));
  Step(2);
  EXPECT_TRUE(custom->isPressedEffect());
  // The largest channel is the colour's HSV value. The face starts at 0.9 (its green) and may show
  // at most 0.5 while pressed; the small margin allows for float rounding.
  EXPECT_LE(std::max({face->color().r, face->color().g, face->color().b}), 0.5f + 1e-4f);  // value capped
  EXPECT_NEAR(bg->rectTransform().localPosition().y, rest.y - 2.0f, 1e-3f);  // height / 100
  EXPECT_EQ(bg->color(), Color::FromHex(0x2E9BFF));  // its own graphic keeps its colour
  input->Release(Px(0, 0), 0, 0);
  Step(2);
  EXPECT_FALSE(custom->isPressedEffect());
  // Compared exactly: the release has to bring back the original colour, not one close to it.
  EXPECT_EQ(face->color(), faceColor);
  EXPECT_NEAR(bg->rectTransform().localPosition().y, rest.y, 1e-3f);

  // Disabling puts on the pressed look with no pointer involved, and it takes effect without a
  // frame in between.
  custom->Disable();
  EXPECT_TRUE(custom->isPressedEffect());
  EXPECT_FALSE(custom->IsActive());
  Color pressedColor = face->color();
  input->Tap(Px(0, 0));
  Step(6);
  EXPECT_TRUE(custom->isPressedEffect());  // the release did not lift it
  EXPECT_EQ(face->color(), pressedColor);
  // Two separate states: isPressed() follows the pointer, which a disabled button ignores, while
  // isPressedEffect() tells whether the darkened look is on.
  EXPECT_FALSE(custom->isPressed());
  // Enabling lifts the look at once; the colour is checked without another step.
  custom->Enable();
  EXPECT_EQ(face->color(), faceColor);
}

TEST_F(GameWidgetsTest, APressBeforeTheButtonIsMeasuredLeavesItInPlace) {
  Canvas* canvas = MakeCanvas();
  auto* bg = MakeImage("Play", &canvas->rectTransform(), {0, 300}, {400, 200});
  bg->Object().AddComponent<Button>();
  input->Press(Px(0, 300));  // lands in the very first frame, before the end-of-frame measurement
  bg->Object().AddComponent<CustomButton>();
  Step(3);
  // No resting position was known when the press came, so the button does not sink at all: it
  // stays at 300 instead of going to 298 (height 200 / 100). The release must not move it either.
  EXPECT_NEAR(bg->rectTransform().localPosition().y, 300, 1e-3f);
  input->Release(Px(0, 300), 0, 0);
  Step(2);
  EXPECT_NEAR(bg->rectTransform().localPosition().y, 300, 1e-3f);
}

TEST_F(GameWidgetsTest, ArrowSliderStopsAtTheEndsOfTheRange) {
  Canvas* canvas = MakeCanvas();
  ScrollView* view = MakeStrip(canvas, "Strip", 2400);
  auto* arrow = MakeImage("Right", &canvas->rectTransform(), {400, -400}, {120, 120})->Object().AddComponent<ArrowSlider>();
  arrow->scrollRect = view;
  arrow->toRight = true;
  Step();
  input->Press(Px(400, -400));
  Step(4);  // 15 x 1000 / 2400 of the range per second: a tenth a frame
  // 6.25 of the range per second is about 0.104 a frame, so four frames reach roughly 0.42, well
  // clear of both ends. The 60 frames that follow are far more than the ten or so a full crossing
  // takes, which tests the stop at the end.
  float mid = view->horizontalNormalizedPosition();
  EXPECT_GT(mid, 0.0f);
  EXPECT_LT(mid, 1.0f);
  Step(60);
  EXPECT_NEAR(view->horizontalNormalizedPosition(), 1.0f, 1e-4f);
  input->Release(Px(400, -400), 0, 0);
  Step(2);
  // Changed while no press is held; the same arrow then scrolls back the whole way.
  arrow->toRight = false;
  input->Press(Px(400, -400));
  Step(60);
  EXPECT_NEAR(view->horizontalNormalizedPosition(), 0.0f, 1e-4f);
  input->Release(Px(400, -400), 0, 0);
  Step(2);
  // Compared exactly after 30 more frames, so even a slow drift after the release would fail.
  float resting = view->horizontalNormalizedPosition();
  Step(30);
  EXPECT_EQ(view->horizontalNormalizedPosition(), resting);  // released: no more scrolling
}

TEST_F(GameWidgetsTest, SnappingStripSettlesOnTheNearestStage) {
  Canvas* canvas = MakeCanvas();
  ScrollView* view = MakeStrip(canvas, "Tours", 3000);
  ScrollPanelBehaviour* strip;
  {
    // The scope holds back the component's initialisation until the closing brace, so the view and
    // the stage count are set before the positions are computed from them.
    BuildScope scope;
    strip = view->Object().AddComponent<ScrollPanelBehaviour>();
    strip->scrollView = view;
    strip->stageCount = 5;
  }
  // Stage i of n lies at i / (n - 1), so five stages are 0.25 apart and include both ends.
  EXPECT_EQ(strip->stagePositions(), (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
  // 3000 wide content over a 600 wide view scrolls 2400 units, so a drag of 330 gives 0.1375. That
  // is 0.1125 from stage 1 and 0.1375 from stage 0, just past the midpoint of 0.125.
  input->Swipe(Px(0, 0), Px(-330, 0), 0.3f);  // about 0.14 of the range: nearer to stage 1
  view->inertia = false;
  Step(200);
  EXPECT_NEAR(view->horizontalNormalizedPosition(), 0.25f, 0.01f);
}

// Runs a routine on an object of its own, as a settings panel would.
class RoutineHost : public Component {};

TEST_F(GameWidgetsTest, ToggleKnobSlidesToTheEndAndShowsItsBackground) {
  Canvas* canvas = MakeCanvas();
  auto* track = MakeRect("Switch", &canvas->rectTransform(), {0, 0}, {300, 100});
  auto* knob = MakeRect("Knob", track, {-100, 0}, {80, 80});
  SceneObject* on = &MakeRect("On", track, {0, 0}, {300, 100})->Object();
  SceneObject* off = &MakeRect("Off", track, {0, 0}, {300, 100})->Object();
  on->SetActive(false);
  int ends = 0;
  auto* host = track->Object().AddComponent<RoutineHost>();
  // The knob's end for "on" is 100 and for "off" -100. The call only creates the routine; a
  // component has to run it, which is what the host is for.
  host->StartRoutine(AnimHolder::AnimateHolder(true, knob, on, off, 100, -100, [&] { ++ends; }));
  // Six frames cover about 80 units, which puts the knob near -20, strictly between the two ends.
  Step(6);  // 800 units a second: 200 units take 15 frames
  float x = knob->localPosition().x;
  EXPECT_GT(x, -100);
  EXPECT_LT(x, 100);
  Step(30);
  EXPECT_EQ(knob->localPosition().x, 100);  // placed exactly at the end, never past it
  EXPECT_EQ(knob->localPosition().y, 0);
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());
  EXPECT_EQ(ends, 1);
  // The direct form without animation: knob and backgrounds are right as soon as the call returns,
  // with no frame stepped.
  AnimHolder::SetState(false, knob, on, off, 100, -100);
  EXPECT_EQ(knob->localPosition().x, -100);
  EXPECT_FALSE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf());
}

TEST_F(GameWidgetsTest, SelectableButtonWithoutAButtonSaysWhereAndRemovesItself) {
  Canvas* canvas = MakeCanvas();
  auto* holder = MakeRect("Tabs", &canvas->rectTransform(), {0, 0}, {100, 100});
  auto* tab = MakeRect("Shirt", holder, {0, 0}, {100, 100});
  auto* sel = tab->Object().AddComponent<SelectedButtonBehaviour>();
  Step(2);
  // The message carries the full path from the canvas down, so the faulty object can be found in a
  // large scene.
  EXPECT_TRUE(Console::HistoryContains(
      "Botão que era para ser selecionavel não tem botão. Nome do componente: /Canvas/Tabs/Shirt", LogType::Error));
  // Only the component goes; the object stays. It is looked up again through the object because
  // `sel` would point to a component that no longer exists.
  EXPECT_EQ(tab->Object().GetComponent<SelectedButtonBehaviour>(), nullptr);
  (void)sel;
}

TEST_F(GameWidgetsTest, MarkedObjectsAreSwitchedOnAtStartAndAfterEveryLoad) {
  // The scene's builder runs during the load and leaves its object inactive, so if "LateMarked" is
  // active afterwards, the controller switched it on.
  SceneManager::Register("EnableOnStartNext", [](Scene&) {
    SceneObject* o = CreateObject("LateMarked");
    o->AddComponent<EnableObjectOnStartIdentifier>();
    o->SetActive(false);
  });
  SceneObject* marked = CreateObject("Marked");
  marked->AddComponent<EnableObjectOnStartIdentifier>();
  marked->SetActive(false);
  SceneObject* keeper = CreateObject("Keeper");
  // The controller has to survive the load to act on the new scene's objects.
  DontDestroyOnLoad(keeper);
  keeper->AddComponent<EnableObjectsOnStartController>();
  // Adding the controller is enough: the inactive object is switched on before any frame has run.
  EXPECT_TRUE(marked->activeSelf());
  engine().scenes().LoadScene("EnableOnStartNext");
  Step(2);
  SceneObject* late = engine().Find("LateMarked");
  ASSERT_NE(late, nullptr);
  EXPECT_TRUE(late->activeSelf());
}

TEST_F(GameWidgetsTest, AnimatorParameterQuestionsAreSafe) {
  EXPECT_FALSE(AnimatorUtils::HasParameter(nullptr, "walk"));
  SceneObject* o = CreateObject("Figure");
  auto* animator = o->AddComponent<Animator>();
  ASSERT_TRUE(animator->LoadController("animation/standin.json"));
  EXPECT_TRUE(AnimatorUtils::HasParameter(animator, "walk"));
  EXPECT_FALSE(AnimatorUtils::HasParameter(animator, "fly"));
  o->SetActive(false);
  // An inactive object's animator is not asked: the answer is false even for "walk", which was
  // found a moment ago.
  EXPECT_FALSE(AnimatorUtils::HasParameter(animator, "walk"));
}

}  // namespace
}  // namespace netkick::testing
