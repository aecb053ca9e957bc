/*
 * Checks the meter that turns a rally's hits into the special state. Hits raise a count on the
 * component, which drives the fill and the next-hit query at once, while the static specialEnable
 * flag follows on the next frame; the tests therefore mix direct calls with Step() and depend on
 * that order. Serve events, a match reset and destruction of the meter must each clear the flag,
 * because it is static and outlives the component.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/UpgradeScreen.h"
#include "game/match/GlobalManager.h"
#include "game/specials/SpecialController.h"
#include "support/EngineFixture.h"

using netkick::testing::EngineTest;

namespace {

class SpecialControllerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Static state survives from one test to the next, so a special left on or a tutorial delegate
    // left bound would change how the next meter starts.
    SpecialController::specialEnable = false;
    GlobalManager::isTutorialMatch = {};
  }
  void TearDown() override {
    GlobalManager::isTutorialMatch = {};
    EngineTest::TearDown();
  }
  SpecialController* Make(int threshold) {
    engine::BuildScope scope;
    auto* meter = engine::CreateObject("SpecialBar")->AddComponent<SpecialController>();
    // Set while the BuildScope is still open, so that the component's start-up sees it: the
    // warning about a low threshold is expected as soon as Make returns.
    meter->hitsToSpecial = threshold;
    return meter;
  }
  void Hits(SpecialController* meter, int n) {
    for (int i = 0; i < n; ++i) meter->AddHit();
  }
};

}  // namespace

// With a threshold of 6, the sixth hit makes the query true and the seventh turns the special on.
// The flag changes in the first Step() after the hits and the meter's own specialState copy in the
// second, so the two must not be read as equal within a frame.
TEST_F(SpecialControllerTest, ThresholdReportsTheNextHitThenTurnsOnAFrameAfterItIsPassed) {
  struct Case {
    int hits;
    bool nextHit;
    bool special;
  } cases[] = {{0, false, false}, {5, false, false}, {6, true, false}, {7, true, true}};
  for (const Case& c : cases) {
    SpecialController::specialEnable = false;
    SpecialController* meter = Make(6);
    Step();
    Hits(meter, c.hits);
    EXPECT_EQ(SpecialController::willEnableSpecialInNextHit(), c.nextHit) << c.hits;
    EXPECT_FALSE(SpecialController::specialEnable) << "not before the next frame";
    Step();
    EXPECT_EQ(SpecialController::specialEnable, c.special) << c.hits;
    EXPECT_FALSE(meter->specialState) << "the copy lags a frame";
    Step();
    EXPECT_EQ(meter->specialState, c.special);
    // The old meter must be gone before the next case makes its own, since both would work on the
    // same static flag and query.
    engine::Destroy(&meter->gameObject());
    Step();
  }
}

TEST_F(SpecialControllerTest, EitherServeSetUpEmptiesTheMeterAndEndsTheSpecialState) {
  SpecialController* meter = Make(6);
  for (Events<>* serve : {&GlobalManager::putPlayerToServe, &GlobalManager::putEnemyToServe}) {
    Hits(meter, 7);
    Step();
    ASSERT_TRUE(SpecialController::specialEnable);
    EXPECT_GT(meter->FillAmount(), 0);
    serve->Trigger();
    EXPECT_FALSE(SpecialController::specialEnable);
    EXPECT_EQ(meter->currentHits, 0);
    EXPECT_EQ(meter->FillAmount(), 0);
    EXPECT_FALSE(SpecialController::willEnableSpecialInNextHit());
  }
}

TEST_F(SpecialControllerTest, FillGrowsWithTheRallyAndIsFullTheHitBeforeTheAura) {
  SpecialController* meter = Make(6);
  Step();
  Hits(meter, 1);
  // The fill is hits / (threshold - 1), capped at 1: one hit gives 1 / 5 = 0.2, five give 5 / 5 =
  // 1, and eight still give 1.
  EXPECT_FLOAT_EQ(meter->FillAmount(), 0.2f);
  Hits(meter, 4);
  EXPECT_FLOAT_EQ(meter->FillAmount(), 1.0f);
  Hits(meter, 3);
  EXPECT_FLOAT_EQ(meter->FillAmount(), 1.0f);
}

TEST_F(SpecialControllerTest, FillImageDrawsTheFill) {
  auto* image = engine::RectTransform::Create("fill")->Object().AddComponent<engine::Image>();
  SpecialController* meter;
  {
    engine::BuildScope scope;
    meter = engine::CreateObject("SpecialBar")->AddComponent<SpecialController>();
    meter->fillImage = image;
  }
  EXPECT_EQ(image->fillAmount(), 0);
  Hits(meter, 2);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.4f);
  GlobalManager::putEnemyToServe.Trigger();
  EXPECT_EQ(image->fillAmount(), 0);
}

TEST_F(SpecialControllerTest, ThresholdBelowTwoIsWarnedAndKeepsTheFillFinite) {
  // A threshold of 1 would divide by zero and the lower ones by a negative number. The fill must
  // instead be 0 without hits and 1 from the first hit on.
  for (int threshold : {1, 0, -3}) {
    engine::Console::ClearHistory();
    SpecialController* meter = Make(threshold);
    EXPECT_TRUE(engine::Console::HistoryContains("hitsToSpecial is " + std::to_string(threshold), engine::LogType::Warning));
    meter->UpdateSpecialFill();
    EXPECT_EQ(meter->FillAmount(), 0);
    Hits(meter, 1);
    EXPECT_EQ(meter->FillAmount(), 1);
    engine::Destroy(&meter->gameObject());
    Step();
  }
}

TEST_F(SpecialControllerTest, TutorialMatchStartsWithTheSpecialReady) {
  GlobalManager::isTutorialMatch = engine::Delegate<bool()>::FromCallable([] { return true; });
  SpecialController* meter = Make(6);
  EXPECT_FALSE(SpecialController::willEnableSpecialInNextHit());
  Step();
  // No hit was added: the first frame alone makes the meter ready, not its creation.
  EXPECT_TRUE(SpecialController::willEnableSpecialInNextHit());
  EXPECT_TRUE(SpecialController::specialEnable);
  EXPECT_EQ(meter->FillAmount(), 1);
}

TEST_F(SpecialControllerTest, UpgradeGainMakesEachReturnCountForMore) {
  SpecialController* meter = Make(6);
  // The third value is the gain in percent: at 50 each hit counts 1.5, so four hits make 6 and
  // reach the threshold. At -250 a hit would count 1 - 2.5 = -1.5; it adds nothing instead, and
  // the count stays at 6.
  UpgradeScreen::onUpgradeBought(Upgrade{10, 20, 50});
  Hits(meter, 4);
  EXPECT_FLOAT_EQ(meter->currentHits, 6);
  EXPECT_TRUE(meter->WillEnableSpecialInNextHit());
  UpgradeScreen::onUpgradeBought(Upgrade{0, 0, -250});  // a nonsense percentage never takes hits away
  Hits(meter, 1);
  EXPECT_FLOAT_EQ(meter->currentHits, 6);
  engine::Destroy(&meter->gameObject());
  Step();
  EXPECT_FALSE(UpgradeScreen::onUpgradeBought.HasSubscribers());
}

TEST_F(SpecialControllerTest, RemoveHitAndResetNeverGoBelowZero) {
  SpecialController* meter = Make(6);
  Hits(meter, 1);
  meter->RemoveHit();
  meter->RemoveHit();
  EXPECT_EQ(meter->currentHits, 0);
  // Eight hits pass the threshold, so the special is on when the reset comes and the flag check
  // means something.
  Hits(meter, 8);
  Step();
  meter->OnResetMatch();
  EXPECT_EQ(meter->currentHits, 0);
  EXPECT_FALSE(SpecialController::specialEnable);
}

TEST_F(SpecialControllerTest, DisplayFollowsThePlayerWithoutTurning) {
  engine::SceneObject* player;
  engine::SceneObject* holder;
  SpecialController* meter;
  {
    engine::BuildScope scope;
    player = engine::CreateObject("Player");
    player->transform().SetPosition({1, 0, -4});
    holder = engine::CreateObject("Holder");
    holder->transform().SetRotation(engine::EulerDegrees(30, 0, 0));
    meter = engine::CreateObject("SpecialBar")->AddComponent<SpecialController>();
    // The offset from the player, (0.5, 2, 0), is what the meter keeps: with the player at (-2, 0,
    // -6) it belongs at (-1.5, 2, -6). The holder gets its starting tilt of 30 degrees back
    // although it is turned to 90 in between.
    meter->transform().SetPosition({1.5f, 2, -4});
    meter->player = player;
    meter->holder = holder;
  }
  player->transform().SetPosition({-2, 0, -6});
  holder->transform().SetRotation(engine::EulerDegrees(0, 90, 0));
  Step();
  EXPECT_EQ(meter->transform().position(), engine::Vector3(-1.5f, 2, -6));
  EXPECT_NEAR(engine::AngleDegrees(holder->transform().rotation(), engine::EulerDegrees(30, 0, 0)), 0, 0.1);
}

TEST_F(SpecialControllerTest, DestroyedMeterLeavesNoQueryAndNoServeHandlerBehind) {
  SpecialController* meter = Make(6);
  Hits(meter, 9);
  Step();
  engine::Destroy(&meter->gameObject());
  Step();
  EXPECT_FALSE(static_cast<bool>(SpecialController::willEnableSpecialInNextHit));
  EXPECT_FALSE(SpecialController::specialEnable);
  // A handler still subscribed here would run on a destroyed meter.
  GlobalManager::putPlayerToServe.Trigger();
  EXPECT_EQ(GlobalManager::putPlayerToServe.Count(), 0u);
}
