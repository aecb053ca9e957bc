/*
 * Builds the showcase overlay and uses it as a player would, with scripted taps and swipes, then
 * reads the widgets' texts, values and positions. The last test looks one level lower, at the
 * vertices and commands the canvas produces for drawing. The fixture fixes the system language
 * before anything is built, because the expected texts depend on it.
 */
#include <gtest/gtest.h>

#include "../../engine/ui/UITestFixture.h"
#include "engine/core/Console.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/text/Localization.h"
#include "game/framework/localization/LocalizationController.h"
#include "game/framework/localization/LocalizeRichLabel.h"
#include "scenes/showcase/ShowcaseOverlay.h"

using namespace engine;

namespace netkick::testing {
namespace {

class ShowcaseOverlayTest : public UITest {
 protected:
  // The order matters: the language is overridden before the engine starts, the overlay is built
  // once the engine exists, and one step lets the new components start and be laid out.
  void SetUp() override {
    Localization::OverrideSystemLanguage("en-US");
    UITest::SetUp();
    root = scenes::BuildShowcaseOverlay();
    Step();
  }
  // The override is lifted last, so nothing still running during the teardown sees another
  // language, and later tests get the system's own.
  void TearDown() override {
    UITest::TearDown();
    Localization::OverrideSystemLanguage(std::nullopt);
  }
  // Gives null when no child has that name. The tests use the result directly, so a widget renamed
  // in the overlay has to be renamed here as well.
  RectTransform* Find(const std::string& name) {
    SceneObject* o = root->FindChild(name);
    return o ? RectTransform::Of(*o) : nullptr;
  }
  void Tap(RectTransform* rt) {
    input->Tap(rt->screenRect().center());
    Step(6);
  }
  SceneObject* root = nullptr;
};

TEST_F(ShowcaseOverlayTest, BuildsFromItsDataWithTheWidgetsInPlace) {
  EXPECT_FALSE(Console::HistoryContains("Showcase overlay", LogType::Error));
  Text* title = Find("Title")->Object().GetComponent<Text>();
  EXPECT_EQ(title->text(), "NETKICK");
  // The title sits in the top part of the screen, the panel below it, all on screen.
  EXPECT_GT(Find("Title")->screenRect().y, 1500.0f);
  Rect panel = Find("Panel")->screenRect();
  EXPECT_GE(panel.x, 0.0f);
  EXPECT_LE(panel.xMax(), 1080.0f);
  // Screen y grows upwards, so the panel lies below the subtitle when its top edge is under the
  // subtitle's bottom edge.
  EXPECT_LT(panel.yMax(), Find("Subtitle")->screenRect().y);
  auto* content = Find("Content");
  EXPECT_EQ(content->transform().ChildCount(), 12u);
  EXPECT_FALSE(Find("ShopButton")->Object().GetComponent<Button>()->interactable());
}

TEST_F(ShowcaseOverlayTest, ButtonsSliderAndListAnswerTheFinger) {
  Text* status = Find("Status")->Object().GetComponent<Text>();
  // The tap lands on the middle of the button all the same; the status staying empty shows that a
  // button that is not interactable ignores it.
  Tap(Find("ShopButton"));  // disabled: nothing
  EXPECT_EQ(status->text(), "");
  Tap(Find("PlayButton"));
  EXPECT_EQ(status->text(), "Off to the sand!");

  auto* sliderRt = Find("VolumeSlider");
  auto* slider = sliderRt->Object().GetComponent<Slider>();
  EXPECT_EQ(slider->value(), 70);
  // The slider runs from 0 to 100 along the track, so its handle at value 70 is picked up at 0.7
  // of the width. Letting go at 0.25 has to give exactly 25.
  Rect track = Find("Track")->screenRect();
  input->Swipe(Vector2(track.x + track.width * 0.7f, track.center().y),
               Vector2(track.x + track.width * 0.25f, track.center().y), 0.2f);
  Step(20);
  EXPECT_EQ(slider->value(), 25);
  EXPECT_EQ(Find("VolumeValue")->Object().GetComponent<Text>()->text(), "25%");

  auto* list = Find("Leaderboard");
  auto* view = list->Object().GetComponent<ScrollView>();
  float before = Find("Content")->anchoredPosition().y;
  Vector2 c = list->screenRect().center();
  input->Swipe(c, c + Vector2(0, 400), 0.2f);
  Step(120);
  // The finger travels 400 pixels but only half of that is demanded, so the check does not hang on
  // the exact scrolling distance.
  EXPECT_GT(Find("Content")->anchoredPosition().y, before + 200);
  // A position of 1 is the top of the list, so anything less means it has scrolled down.
  EXPECT_LT(view->verticalNormalizedPosition(), 1.0f);
}

// Every text but the game's name comes from the string table of the chosen language.
TEST_F(ShowcaseOverlayTest, TextsFollowTheChosenLanguage) {
  // The locale is the index passed to the controller; the texts are what the subtitle, the volume
  // label and the status after a tap on play should read in that language.
  struct Case {
    int locale;
    const char* subtitle;
    const char* volume;
    const char* played;
  } cases[] = {
      {0, "Footvolley on the sand", "Music volume", "Off to the sand!"},
      {1, "Futevôlei na areia", "Volume da música", "Bora pra areia!"},
      {2, "Futvóley en la arena", "Volumen de la música", "¡A la arena!"},
  };
  for (const Case& c : cases) {
    LocalizationController::ChangeSelectedLanguage(c.locale);
    // Passing true includes labels on inactive objects, so hidden texts are refreshed and then
    // checked as well.
    for (LocalizeRichLabel* label : Engine::Current().FindObjectsOfType<LocalizeRichLabel>(true)) label->ChangeLanguage();
    // The status is written by the tap, so the button is pressed again after each change of
    // language.
    Tap(Find("PlayButton"));
    EXPECT_EQ(Find("Subtitle")->Object().GetComponent<Text>()->text(), c.subtitle);
    EXPECT_EQ(Find("VolumeLabel")->Object().GetComponent<Text>()->text(), c.volume);
    EXPECT_EQ(Find("Status")->Object().GetComponent<Text>()->text(), c.played);
    // The marker stands in a label whose key has no entry in the table, so finding it in no text
    // means that each label had a translation.
    for (Text* t : Engine::Current().FindObjectsOfType<Text>(true))
      EXPECT_EQ(t->text().find(LocalizationController::kNotFound), std::string::npos) << t->text();
  }
}

TEST_F(ShowcaseOverlayTest, DrawListHoldsTheButtonColourAndTheTitleGlyphs) {
  Canvas* canvas = root->GetComponent<Canvas>();
  const DrawList2D& list = canvas->drawList();
  ASSERT_FALSE(list.commands.empty());
  // The play button's face quads carry its green.
  Vector4 green = Color::FromHex(0x2ECC71).ToVec4();
  Rect face = Find("PlayButton")->screenRect();
  // A vertex counts when its colour matches the green within 0.001 and it lies on the button. The
  // nudge of 0.01 brings a corner lying exactly on the lower left edge inside the rectangle.
  bool found = false;
  for (const Vertex2D& v : list.vertices)
    found = found || (glm::all(glm::epsilonEqual(v.color, green, 1e-3f)) && face.Contains(v.position + Vector2(0.01f)));
  EXPECT_TRUE(found);
  // The title is glyphs from the font atlas: seven letters at least.
  int glyphCommands = 0;
  // The flag adds 1 for each command that draws from the font atlas and 0 for the others.
  for (const auto& cmd : list.commands) glyphCommands += cmd.alphaTexture;
  EXPECT_GT(glyphCommands, 0);
  Rect title = Find("Title")->screenRect();
  int inTitle = 0;
  for (const auto& cmd : list.commands) {
    if (!cmd.alphaTexture) continue;
    // A glyph is a quad of two triangles, six indices, so stepping by 6 looks at one corner of
    // each glyph. NETKICK therefore adds 7 when its letters lie inside the title's rectangle.
    for (uint32_t i = cmd.firstIndex; i < cmd.firstIndex + cmd.indexCount; i += 6)
      inTitle += title.Contains(list.vertices[list.indices[i]].position);
  }
  EXPECT_GE(inTitle, 7);
  // Every frame the canvas's list goes to the overlay.
  EXPECT_TRUE(list.sortOrder == canvas->effectiveOrder());
}

}  // namespace
}  // namespace netkick::testing
