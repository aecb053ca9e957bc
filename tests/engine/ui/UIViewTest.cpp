/*
 * Drives views through showing and hiding and checks their state, position and events. Each view
 * appends its four events to one log in the fixture, so comparing the whole log at the end proves
 * both their order and that none was raised twice. Animations need Step to advance, while an
 * instant hide finishes within the call.
 */
#include <gtest/gtest.h>

#include "UITestFixture.h"
#include "engine/core/Console.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIView.h"

using namespace engine;

namespace netkick::testing {
namespace {

class UIViewTest : public UITest {
 protected:
  UIView* MakeView(const std::string& name, bool hidden) {
    BuildScope scope;  // as scene builders do: wired before anything wakes
    Canvas* canvas = MakeCanvas();
    auto* img = MakeImage(name, &canvas->rectTransform(), {0, 0}, {600, 600});
    auto* v = img->Object().AddComponent<UIView>();
    v->startHidden = hidden;
    v->onShowStarted += Delegate<void()>::FromCallable([this] { log.push_back("showStarted"); });
    v->onShown += Delegate<void()>::FromCallable([this] { log.push_back("shown"); });
    v->onHideStarted += Delegate<void()>::FromCallable([this] { log.push_back("hideStarted"); });
    v->onHidden += Delegate<void()>::FromCallable([this] { log.push_back("hidden"); });
    return v;
  }
  std::vector<std::string> log;
};

TEST_F(UIViewTest, ShowAndHideAnimateAndRaiseTheirEventsOnce) {
  UIView* v = MakeView("Pause", true);
  v->showAnimation.slide = SlideEdge::Bottom;
  Step();
  EXPECT_EQ(v->state(), ViewState::Hidden);
  EXPECT_FALSE(EventSystem::IsPointerOverUI(Px(0, 0)));  // hidden views let touches through
  // The view was given no name of its own: it is found by that of the object it sits on.
  ASSERT_EQ(UIView::Find("Pause"), v);
  UIView::ShowView("Pause");
  v->Show();  // a second show while showing changes nothing
  EXPECT_EQ(v->state(), ViewState::Showing);
  auto* rt = v->GetComponent<RectTransform>();
  // The panel is 600 high and centred, so it is fully below the 1920 screen once it sits 960 + 300
  // = 1260 under the centre.
  EXPECT_LT(rt->anchoredPosition().y, -1000);  // starts below the screen
  Time::SetTimeScale(0);  // views run on real time: a pause panel opens during the pause
  Step(30);
  EXPECT_EQ(v->state(), ViewState::Visible);
  EXPECT_EQ(rt->anchoredPosition(), Vector2(0));
  EXPECT_EQ(v->GetComponent<CanvasGroup>()->alpha(), 1);
  EXPECT_TRUE(EventSystem::IsPointerOverUI(Px(0, 0)));
  v->Hide();
  Step(30);
  EXPECT_EQ(v->state(), ViewState::Hidden);
  EXPECT_EQ(log, (std::vector<std::string>{"showStarted", "shown", "hideStarted", "hidden"}));
  Time::SetTimeScale(1);
}

TEST_F(UIViewTest, InstantChangesAndInterruptions) {
  UIView* v = MakeView("Shop", false);
  v->deactivateWhenHidden = true;
  Step();
  // No Step follows: the instant hide raises hideStarted and hidden within the call, the first two
  // entries of the log below.
  v->Hide(true);
  EXPECT_EQ(v->state(), ViewState::Hidden);
  EXPECT_FALSE(v->Object().activeSelf());
  v->Show();  // reactivates, then animates
  Step(3);
  v->Hide();  // interrupts the show: no "shown"
  Step(30);
  EXPECT_EQ(log, (std::vector<std::string>{"hideStarted", "hidden", "showStarted", "hideStarted", "hidden"}));
  EXPECT_EQ(UIView::Find("Nope"), nullptr);
  EXPECT_TRUE(Console::HistoryContains("Nope", LogType::Warning));
}

TEST_F(UIViewTest, ADestroyedViewIsNotFoundAndNeverCalledBack) {
  UIView* v = MakeView("Gone", false);
  Step();
  v->Hide();
  // The hide is still running when its object goes, so its hidden event must not come in the 30
  // steps that follow.
  Destroy(&v->Object());
  Step(30);
  EXPECT_EQ(log, (std::vector<std::string>{"hideStarted"}));
  Console::ClearHistory();
  EXPECT_EQ(UIView::Find("Gone"), nullptr);
}

}  // namespace
}  // namespace netkick::testing
