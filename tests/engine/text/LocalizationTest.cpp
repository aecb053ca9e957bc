/*
 * Tests how locales are loaded, chosen and used for lookups. The choice by system language happens
 * while an engine starts, so each test sets the language and builds a new engine through Fresh
 * before it looks at the result. Shipped files serve the normal cases, and a temporary assets
 * folder the broken ones.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/text/Localization.h"
#include "support/EngineFixture.h"

using namespace engine;
using netkick::testing::EngineTest;
using netkick::testing::TempDir;

namespace {

class LocalizationTest : public EngineTest {
 protected:
  // The override is static and would otherwise carry over into later tests.
  void TearDown() override {
    Localization::OverrideSystemLanguage(std::nullopt);
    EngineTest::TearDown();
  }
  // Sets the language before the engine is built, as the locale is picked during construction, and
  // clears the console so that messages found later come from this start. Each call replaces the
  // engine, so use the newly returned reference and not an earlier one.
  Localization& Fresh(const std::string& systemLanguage) {
    Localization::OverrideSystemLanguage(systemLanguage);
    Console::ClearHistory();
    engine_.reset();  // the old engine hands "current" back as it goes
    engine_ = std::make_unique<Engine>();
    return *Localization::Get();
  }
};

// The temporary stream closes at the end of the statement, so the text is on disk on return. It
// doesn't create folders; the caller does that first.
void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

}  // namespace

TEST_F(LocalizationTest, ShippedLocalesLoadInOrderAndTheSystemLanguagePicksOne) {
  struct Case {
    const char* system;
    const char* selected;
    bool warned;
  } cases[] = {{"pt-BR", "pt-BR", false}, {"pt_BR", "pt-BR", false}, {"pt-PT", "pt-BR", false}, {"es-MX", "es", false},
               {"en-GB", "en", false},   {"de-DE", "en", true},     {"", "en", false}};
  for (const Case& c : cases) {
    Localization& l = Fresh(c.system);
    ASSERT_EQ(l.availableLocales().size(), 3u);
    EXPECT_EQ(l.availableLocales()[0].code, "en");
    EXPECT_EQ(l.availableLocales()[1].nativeName, "Português (Brasil)");
    EXPECT_EQ(l.availableLocales()[2].name, "Spanish");
    ASSERT_NE(l.selectedLocale(), nullptr);
    EXPECT_EQ(l.selectedLocale()->code, c.selected) << "system " << c.system;
    EXPECT_EQ(Console::HistoryContains("no locale for the system language", LogType::Warning), c.warned) << c.system;
  }
}

TEST_F(LocalizationTest, SelectingALocaleRaisesTheChangeOnceAndLooksUpInIt) {
  Localization& l = Fresh("en-US");
  std::vector<std::string> heard;
  l.selectedLocaleChanged += Event<const Locale&>::Handler::FromCallable([&](const Locale& x) { heard.push_back(x.code); });
  EXPECT_TRUE(l.SelectLocale("pt-BR"));
  // Index 1 is pt-BR, already selected: the call succeeds but raises no event, so one entry is
  // heard. Index 3 is one past the last of three locales.
  EXPECT_TRUE(l.SelectLocale(1));
  EXPECT_FALSE(l.SelectLocale(3));
  EXPECT_FALSE(l.SelectLocale("fr"));
  EXPECT_EQ(heard, (std::vector<std::string>{"pt-BR"}));
  EXPECT_EQ(l.GetString("General", "main_quarter"), "Quartas de final");
  // The number is grouped the Portuguese way, and the count picks the word form: 0 takes the
  // plural here, while 1 in Spanish below gives the singular.
  EXPECT_EQ(l.GetString("General", "common_coins_amount", {1500}), "1.500 moedas");
  EXPECT_EQ(l.GetString("General", "common_coins_amount", {0}), "0 moedas");
  EXPECT_EQ(l.GetString("General", "no_such_key"), std::nullopt);
  EXPECT_EQ(l.GetString("Other", "main_quarter"), std::nullopt);
  l.SelectLocale("es");
  EXPECT_EQ(l.GetString("General", "common_coins_amount", {1}), "1 moneda");
}

TEST_F(LocalizationTest, BrokenLocaleFilesAreLoggedAndSkippedWhileTheOthersLoad) {
  TempDir dir;
  std::string saved = Application::assetsPath();
  std::filesystem::create_directories(dir.path() + "/locales");
  // The list names three locales: en is good, xx has a number where a string belongs, and yy gets
  // no file at all.
  Write(dir.file("locales/locales.json"), R"({"locales": ["en", "xx", "yy"]})");
  Write(dir.file("locales/en.json"), R"({"locale": {"code": "en", "name": "English"}, "tables": {"General": {"hi": "Hello"}}})");
  Write(dir.file("locales/xx.json"), R"({"locale": {"code": "xx", "name": "X"}, "tables": {"General": {"hi": 5}}})");
  Application::SetAssetsPath(dir.path());
  Localization& l = Fresh("en");
  // Put back before the first assertion, since a failing ASSERT leaves the test at once and the
  // path is shared by the whole process.
  Application::SetAssetsPath(saved);
  ASSERT_EQ(l.availableLocales().size(), 1u);
  EXPECT_EQ(l.GetString("General", "hi"), "Hello");
  EXPECT_TRUE(Console::HistoryContains("locales/xx.json: field 'tables.General.hi': expected a string", LogType::Error));
  EXPECT_TRUE(Console::HistoryContains("locales/yy.json: file is missing", LogType::Error));

  // A failed load doesn't keep the earlier locales: the list empties, the selection becomes null
  // and a key that worked before finds nothing.
  l.Load("no_such_folder");
  EXPECT_TRUE(l.availableLocales().empty());
  EXPECT_EQ(l.selectedLocale(), nullptr);
  EXPECT_EQ(l.GetString("General", "hi"), std::nullopt);
  EXPECT_TRUE(Console::HistoryContains("Localization: no list of locales", LogType::Error));
}
