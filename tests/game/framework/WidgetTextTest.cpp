/*
 * Exercises text labels that write to a text widget on their own object, and the helpers that grey
 * or whiten a graphic with its children. The labels are driven mostly through their common base,
 * and the results are read back from the widget itself. Missing widgets and null graphics must end
 * in console messages, not failures.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/text/WidgetText.h"
#include "game/framework/utilities/ExtensionMethods.h"
#include "support/EngineFixture.h"

using CustomGenericText::GenericText;
using CustomGenericText::NormalText;
using CustomGenericText::RichTextLabel;
using Tarnel::Utilities::ExtensionMethods;
using netkick::testing::EngineTest;

namespace {
// Builds a root object whose text widget is added before the label, so the label has a widget to
// write to from its first call.
template <class Label>
Label* MakeLabel(const std::string& name) {
  engine::RectTransform* rt = engine::RectTransform::Create(name);
  rt->Object().AddComponent<engine::Text>();
  return rt->Object().AddComponent<Label>();
}
}  // namespace

using WidgetTextTest = EngineTest;

TEST_F(WidgetTextTest, LabelsWriteTheirWidgetAndChooseHowTagsAreRead) {
  GenericText* plain = MakeLabel<NormalText>("plain");
  GenericText* rich = MakeLabel<RichTextLabel>("rich");
  // A number is accepted as well as a string and is written without separators: 1250 becomes
  // "1250".
  plain->SetText(1250);
  rich->SetText("<b>Final</b>");
  plain->SetColor({1, 0, 0, 1});
  auto* plainWidget = plain->GetComponent<engine::Text>();
  auto* richWidget = rich->GetComponent<engine::Text>();
  EXPECT_EQ(plainWidget->text(), "1250");
  EXPECT_EQ(plain->GetText(), "1250");
  // The label type decides this flag, not the text: the plain label switches tag reading off, the
  // rich one on.
  EXPECT_FALSE(plainWidget->richText());
  EXPECT_TRUE(richWidget->richText());
  EXPECT_EQ(plain->GetColor(), engine::Color(1, 0, 0, 1));
}

TEST_F(WidgetTextTest, LabelWithoutWidgetWarnsOnceAndFindsOneAddedLater) {
  engine::RectTransform* rt = engine::RectTransform::Create("late");
  auto* label = rt->Object().AddComponent<NormalText>();
  label->SetText("lost");
  label->SetText("lost again");
  EXPECT_EQ(label->GetText(), "");
  // Two failed writes and one failed read have happened by now, yet only one warning may be logged
  // for the label.
  int warnings = 0;
  for (auto& [type, line] : engine::Console::History())
    if (type == engine::LogType::Warning && line.find("'late' has no text widget") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
  rt->Object().AddComponent<engine::Text>();
  // The label has to look for its widget again here; remembering the earlier failure would lose
  // this text too.
  label->SetText("found");
  EXPECT_EQ(rt->Object().GetComponent<engine::Text>()->text(), "found");
}

TEST_F(WidgetTextTest, DisableGreysAnImageAndEverythingBelowItAndEnableWhitensThem) {
  engine::RectTransform* button = engine::RectTransform::Create("button");
  auto* image = button->Object().AddComponent<engine::Image>();
  // Icon and label are children of the button, so they show whether the change reaches below the
  // image it was called on.
  auto* icon = engine::RectTransform::Create("icon", button)->Object().AddComponent<engine::Image>();
  auto* label = engine::RectTransform::Create("label", button)->Object().AddComponent<engine::Text>();
  image->SetColor({0.2f, 0.8f, 0.3f, 1});
  ExtensionMethods::Disable(image);
  for (engine::Graphic* g : {static_cast<engine::Graphic*>(image), static_cast<engine::Graphic*>(icon),
                             static_cast<engine::Graphic*>(label)})
    EXPECT_EQ(g->color(), engine::Color(0.5f, 0.5f, 0.5f, 1)) << g->Object().name();
  ExtensionMethods::Enable(image);
  // Enable sets plain white and does not bring back earlier colours, so a tint such as the
  // button's green is not kept by a Disable and Enable pair.
  EXPECT_EQ(label->color(), engine::Color(1, 1, 1, 1));
  EXPECT_EQ(icon->color(), engine::Color(1, 1, 1, 1));

  engine::Console::ClearHistory();
  // A null graphic is reported as an error and the call returns.
  ExtensionMethods::Disable(nullptr);
  EXPECT_TRUE(engine::Console::HistoryContains("Error: null", engine::LogType::Error));
}
