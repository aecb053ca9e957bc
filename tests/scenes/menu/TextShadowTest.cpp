// A label's shadow copies its text, follows its opacity and its being shown, and puts back a
// colour set on it from outside, each at once and with no per-frame work.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/match/presentation/TextShadow.h"
#include "scenes/match/presentation/UiKit.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace netkick::testing::text_shadow {

class TextShadowTest : public EngineTest {};

TEST_F(TextShadowTest, FollowsItsLabelAtOnce) {
  auto* root = RectTransform::Create("Canvas");
  root->Object().AddComponent<Canvas>();
  RectTransform* box = RectTransform::Create("Box", root);
  Text* label = scenes::ui::Write(box, "3-1", scenes::ui::TextStyle{});
  auto* shadow = box->Object().GetComponentInChildren<scenes::TextShadow>();
  ASSERT_TRUE(shadow);
  Text* dark = shadow->Object().GetComponent<Text>();
  ASSERT_NE(dark, label);
  const float a = shadow->opacity();
  auto alpha = [&] { return dark->color().a; };
  EXPECT_EQ(dark->text(), "3-1");
  EXPECT_FLOAT_EQ(alpha(), a);

  label->SetText("4-1");
  EXPECT_EQ(dark->text(), "4-1");
  label->SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(alpha(), a * 0.5f);
  label->Object().SetActive(false);
  EXPECT_FLOAT_EQ(alpha(), 0);
  label->Object().SetActive(true);
  EXPECT_FLOAT_EQ(alpha(), a * 0.5f);
  label->SetEnabled(false);
  EXPECT_FLOAT_EQ(alpha(), 0);
  label->SetEnabled(true);
  // A recolouring of everything under a button reaches the shadow too; it stays dark.
  dark->SetColor({1, 1, 1, 1});
  EXPECT_EQ(dark->color(), Color(0, 0, 0, a * 0.5f));
  dark->SetText("stray");
  EXPECT_EQ(dark->text(), "4-1");

  // Gone first, the shadow leaves nothing behind in the label.
  Destroy(&shadow->Object());
  Step();
  label->SetText("5-1");
  EXPECT_EQ(label->text(), "5-1");
}

}  // namespace netkick::testing::text_shadow
