/*
 * Tests the loading curtain, which closes on the screen transition event and opens when loading
 * completes, and which also shows the lose-shop view after a delay. A single instance stays in
 * charge; a later one removes itself.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIView.h"
#include "game/match/GlobalManager.h"
#include "game/progression/LoadingUIView.h"
#include "support/EngineFixture.h"

using netkick::testing::EngineTest;

namespace {
class LoadingUIViewTest : public EngineTest {
 protected:
  engine::UIView* MakeView(const std::string& name) {
    auto* rt = engine::RectTransform::Create(name);
    rt->Object().AddComponent<engine::CanvasGroup>();
    auto* view = rt->Object().AddComponent<engine::UIView>();
    view->startHidden = true;
    return view;
  }
  LoadingUIView* MakeCurtain() {
    engine::BuildScope scope;
    auto* curtain = engine::CreateObject("Curtain")->AddComponent<LoadingUIView>();
    curtain->_loadingView = MakeView("LoadingView");
    curtain->_loseShopView = MakeView("LoseShop");
    return curtain;
  }
};
}  // namespace

TEST_F(LoadingUIViewTest, TheCurtainFollowsTheLoadingEventsAndASecondOneGoes) {
  LoadingUIView* curtain = MakeCurtain();
  // The Ref turns false once its object is destroyed, so it can be tested where a raw pointer
  // would dangle.
  engine::Ref<LoadingUIView> second(MakeCurtain());
  Step(2);
  EXPECT_FALSE(second);
  EXPECT_EQ(LoadingUIView::instance, curtain);
  GlobalManager::OnScreenTransition.Invoke();
  Step();
  EXPECT_TRUE(curtain->curtainClosed());
  EXPECT_TRUE(curtain->_loadingView->isVisible());
  GlobalManager::OnCompleteLoadingScene.Invoke();
  Step(30);
  EXPECT_FALSE(curtain->curtainClosed());
  EXPECT_FALSE(curtain->_loadingView->isVisible());

  // The loss counter's lose-shop view opens three seconds later.
  ASSERT_TRUE(GlobalManager::showLoseShopView);
  GlobalManager::showLoseShopView(3.0f);
  // At 60 steps a second, 170 steps are about 2.83 seconds and the 20 more below reach about 3.17,
  // so the two checks fall on either side of the 3-second delay.
  Step(170);
  EXPECT_FALSE(curtain->_loseShopView->isVisible());
  Step(20);
  EXPECT_TRUE(curtain->_loseShopView->isVisible());
}
