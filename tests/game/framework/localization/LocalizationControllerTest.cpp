/*
 * Follows the chosen language from the stored preference through the controller to looked-up
 * texts, labels and the flag picker. The controller loads the table when it starts, so each test
 * starts one and steps a frame before expecting translations. A restart is imitated by replacing
 * the engine while the preferences stay. Bad stored numbers, unknown system languages and missing
 * keys must each fall back to something usable and leave a console message.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/core/Console.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/text/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/localization/CultureUtils.h"
#include "game/framework/localization/FlagSprites.h"
#include "game/framework/localization/LocalizationController.h"
#include "game/framework/localization/LocalizationSelection.h"
#include "game/framework/localization/LocalizeRichLabel.h"
#include "support/EngineFixture.h"

using namespace engine;
using netkick::testing::EngineTest;

namespace {

class LocalizationControllerTest : public EngineTest {
 protected:
  void SetUp() override {
    // Set before the engine is built, because a new engine selects its first locale from the
    // system language.
    Localization::OverrideSystemLanguage("en-US");
    EngineTest::SetUp();
  }
  void TearDown() override {
    EngineTest::TearDown();
    // The override outlives the engine, so it is cleared for the tests that follow.
    Localization::OverrideSystemLanguage(std::nullopt);
  }
  LocalizationController* StartController() {
    auto* c = CreateObject("Localization")->AddComponent<LocalizationController>();
    // The controller does its loading when it starts, which takes a frame.
    Step();
    return c;
  }
  // A new engine on the same data folder: the game started again.
  void Restart() {
    // The old engine is destroyed first; assigning directly would build the new one while the old
    // one still exists.
    engine_.reset();
    engine_ = std::make_unique<Engine>();
    // Cleared so that later checks cannot match a message from the run before.
    Console::ClearHistory();
  }
  std::string Value(const std::string& key) { return LocalizationController::GetLocalizedValue(LocalizationTableName::General, key); }
};

}  // namespace

TEST_F(LocalizationControllerTest, LoadsTheTableOfTheSelectedLocaleAndSurvivesSceneChanges) {
  auto* c = StartController();
  EXPECT_TRUE(Console::HistoryContains("Localizations successful loaded!", LogType::Log));
  // The system language en-US has no locale of its own and resolves to en.
  EXPECT_EQ(LocalizationController::language, "en");
  EXPECT_EQ(Value("main_quarter"), "Quarter Final");
  EXPECT_EQ(LocalizationController::GetLocalizedValue(LocalizationTableName::General, "versus_tournament", {3}), "Tournament 3");
  // Being in the persistent scene is what keeps the controller alive when scenes change.
  EXPECT_EQ(c->Object().scene(), &engine().scenes().persistentScene());
  // A second controller arriving with a later scene removes itself.
  auto* copy = CreateObject("Localization")->AddComponent<LocalizationController>();
  // A Ref turns false once its object is destroyed, which a raw pointer could not show.
  Ref<LocalizationController> copyRef(copy);
  Step();
  EXPECT_FALSE(copyRef);
  EXPECT_EQ(LocalizationController::instance.Get(), c);
}

TEST_F(LocalizationControllerTest, TheChosenLocaleSurvivesARestart) {
  StartController();
  // Locales are chosen by position in the list: 0 is en, 1 is pt-BR and 2 is es.
  LocalizationController::ChangeSelectedLanguage(2);
  EXPECT_EQ(LocalizationController::GetSelectedLanguage(), "es");
  EXPECT_EQ(Value("main_semi"), "Semifinal");
  // The position is stored, not the code, so reordering the locales would change what a saved
  // choice means.
  EXPECT_EQ(PreferenceStore::GetInt("SelectedLocale", -1), 2);

  Restart();
  EXPECT_EQ(Localization::Get()->selectedLocale()->code, "en");  // the system language, until the controller starts
  StartController();
  EXPECT_EQ(LocalizationController::GetSelectedLocalizationIndex(), 2);
  EXPECT_EQ(Value("main_eighth"), "Octavos de final");

  LocalizationController::ChangeSelectedLanguage(1);
  Restart();
  StartController();
  EXPECT_EQ(Value("main_quarter"), "Quartas de final");
  EXPECT_EQ(LocalizationController::language, "pt-BR");
}

TEST_F(LocalizationControllerTest, AStoredLocaleOutsideTheListFallsBackToTheFirstWithAWarning) {
  // With three locales the valid positions are 0 to 2, so 3 is the first one past the end.
  for (int stored : {3, -1, 99}) {
    PreferenceStore::SetInt("SelectedLocale", stored);
    // Restarting on each round also clears the console, so each warning belongs to the value under
    // test.
    Restart();
    StartController();
    EXPECT_EQ(LocalizationController::language, "en") << stored;
    EXPECT_EQ(Value("main_final"), "Final");
    EXPECT_TRUE(Console::HistoryContains("is not one of the 3 locales; using 'en'", LogType::Warning)) << stored;
  }
  // A change to a locale that does not exist is refused and changes nothing.
  LocalizationController::ChangeSelectedLanguage(5);
  EXPECT_TRUE(Console::HistoryContains("there is no locale number 5 to select", LogType::Warning));
  EXPECT_EQ(LocalizationController::language, "en");
}

TEST_F(LocalizationControllerTest, ASystemLanguageWithNoLocaleUsesTheFirstWithAWarning) {
  Localization::OverrideSystemLanguage("ja-JP");
  // The fixture has already built an engine for en-US, so a new one is needed for the changed
  // language to count.
  Restart();
  StartController();
  EXPECT_EQ(LocalizationController::language, "en");
  EXPECT_TRUE(Console::HistoryContains("no locale for the system language 'ja-JP'; using 'en'", LogType::Warning));
  CultureInfo culture = CultureUtils::GetCurrentCultureInfo();
  // The culture lookup falls back by itself, separately from the locale choice, and logs its own
  // warning.
  EXPECT_EQ(culture.name, "en");
  EXPECT_TRUE(Console::HistoryContains("CultureUtils: no culture for the system language 'ja-JP'", LogType::Warning));
  Localization::OverrideSystemLanguage("pt-BR");
  // No restart is needed here: the culture is worked out from the system language on each call.
  EXPECT_EQ(CultureUtils::GetCurrentCultureInfo().twoLetterISOLanguageName, "pt");
  EXPECT_EQ(CultureUtils::GetCurrentCultureInfo().numbers.decimalSeparator, ",");
}

TEST_F(LocalizationControllerTest, MissingKeysAndUnfitTextsGiveTheNotFoundTextWithoutThrowing) {
  // Before a controller has started, a lookup already gives the prefixed key instead of failing.
  EXPECT_EQ(Value("main_final"), "translation_not_found.main_final");  // no table loaded yet
  StartController();
  EXPECT_EQ(Value("no_such_key"), "translation_not_found.no_such_key");
  EXPECT_TRUE(Console::HistoryContains("no entry \"no_such_key\" in the table General of en", LogType::Log));
  // The key exists, but formatting it without the argument fails, and that gives the same text as
  // a missing key.
  EXPECT_EQ(Value("versus_tournament"), "translation_not_found.versus_tournament");  // its {0} has no argument
  EXPECT_TRUE(Console::HistoryContains("argument 0 is missing", LogType::Log));
}

TEST_F(LocalizationControllerTest, FlagPickerCyclesBothWaysAndRelabelsTheScreens) {
  StartController();
  SceneObject* title = CreateObject("Title");
  auto* text = title->AddComponent<Text>();
  auto* label = title->AddComponent<LocalizeRichLabel>();
  label->Key = "options_language";
  SceneObject* hidden = CreateObject("HiddenPanel");
  // Deactivated before its components are added, so the label has not been through a normal start
  // when the language changes.
  hidden->SetActive(false);
  auto* hiddenText = hidden->AddComponent<Text>();
  hidden->AddComponent<LocalizeRichLabel>()->Key = "menu_play";
  SceneObject* picker = CreateObject("Picker");
  auto* flag = picker->AddComponent<Image>();
  auto* selection = picker->AddComponent<LocalizationSelection>();
  // The image is assigned before the frame in which the picker starts and shows the current flag.
  selection->_flag = flag;
  Step();
  EXPECT_EQ(text->text(), "Language");
  ASSERT_EQ(selection->flags.size(), 3u);
  EXPECT_EQ(flag->sprite, selection->flags[0]);

  selection->ButtonDown();  // from the first to the last
  EXPECT_EQ(selection->GetCurrentLanguage(), 2);
  EXPECT_EQ(flag->sprite, selection->flags[2]);
  // No frame is stepped after the press, so the labels must be rewritten within the call itself.
  EXPECT_EQ(text->text(), "Idioma");
  EXPECT_EQ(hiddenText->text(), "JUGAR");  // hidden screens are relabelled too
  selection->ButtonUp();  // from the last to the first
  EXPECT_EQ(selection->GetCurrentLanguage(), 0);
  EXPECT_EQ(hiddenText->text(), "PLAY");
  // This press is an ordinary step from 0 to 1, after the two that wrapped around.
  selection->ButtonUp();
  EXPECT_EQ(LocalizationController::GetSelectedLanguage(), "pt-BR");
  // Spanish and Portuguese share this word, so the code checked above is what tells them apart.
  EXPECT_EQ(text->text(), "Idioma");
  EXPECT_EQ(PreferenceStore::GetInt("SelectedLocale", -1), 1);
  EXPECT_FALSE(selection->changed);
}

TEST(FlagSpritesTest, FlagsArePaintedFromDataAndAMissingOneIsAPlainTile) {
  auto brazil = FlagSprites::ForLocale("pt-BR");
  ASSERT_TRUE(brazil && brazil->texture);
  const Texture& t = *brazil->texture;
  auto pixel = [&](int x, int y) {
    // Pixels lie row by row at four bytes each, so pixel (x, y) begins at (y x width + x) x 4; the
    // fourth byte is not compared.
    const uint8_t* p = &t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4];
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  EXPECT_EQ(pixel(1, 1), (std::array<int, 3>{0x00, 0x9C, 0x3B}));                        // green field
  EXPECT_EQ(pixel(t.width() / 2, t.height() / 2), (std::array<int, 3>{0x00, 0x27, 0x76}));  // blue disc
  EXPECT_EQ(pixel(t.width() / 2, 10), (std::array<int, 3>{0xFF, 0xDF, 0x00}));            // yellow rhombus
  auto spain = FlagSprites::ForLocale("es");
  const Texture& s = *spain->texture;
  EXPECT_EQ(s.pixels()[0], 0xAA);                                                            // red top
  // This is the first pixel of the middle row, and the added 1 picks its green byte, which tells
  // the yellow from the red.
  EXPECT_EQ(s.pixels()[(static_cast<size_t>(s.height() / 2) * s.width()) * 4 + 1], 0xBF);  // yellow middle
  // An unknown locale still gives a sprite, so callers have something to show.
  EXPECT_NE(FlagSprites::ForLocale("xx"), nullptr);
  EXPECT_TRUE(Console::HistoryContains("no flag for the locale 'xx'", LogType::Warning));
}
