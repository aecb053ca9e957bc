/*
 * Checks the shipped text tables as data: the locales agree with English on keys and placeholders,
 * the texts format in their own locale, and the two fonts have glyphs for the characters used. The
 * fixture fetches the English table first, and the first test compares against it in both
 * directions. Arguments() reduces a text to its placeholder numbers and serves both that
 * comparison and the sizing of argument lists.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/text/Localization.h"
#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"
#include "support/EngineFixture.h"

using namespace engine;
using netkick::testing::EngineTest;

namespace {

// The argument numbers a text refers to ("{0} de {1}" -> {0, 1}).
std::set<int> Arguments(const std::string& text) {
  // A set ignores order and repeats, so a translation may reorder or reuse arguments: "{1} {0}
  // {1}" and "{0} {1}" compare equal.
  std::set<int> out;
  static const std::regex placeholder(R"(\{(\d+))");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
    out.insert(std::stoi((*it)[1]));
  return out;
}

class StringTablesContentTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    l = Localization::Get();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use `english`
    // without a null check.
    ASSERT_EQ(l->availableLocales().size(), 3u);
    english = l->GetTable("General", "en");
    ASSERT_NE(english, nullptr);
  }
  Localization* l = nullptr;
  const StringTable* english = nullptr;
};

}  // namespace

TEST_F(StringTablesContentTest, EveryLocaleHasEveryKeyWithTheSamePlaceholders) {
  for (const char* key : {"main_eighth", "main_quarter", "main_semi", "main_final", "versus_tournament", "upgrade_level"})
    EXPECT_NE(english->Find(key), nullptr) << key;
  // The loops below pass trivially on an empty table; a minimum size keeps them meaningful.
  EXPECT_GT(english->entries().size(), 150u);
  for (const Locale& locale : l->availableLocales()) {
    const StringTable* table = l->GetTable("General", locale.code);
    ASSERT_NE(table, nullptr) << locale.code;
    for (const auto& [key, text] : english->entries()) {
      const std::string* translated = table->Find(key);
      if (!translated) {
        ADD_FAILURE() << locale.code << " lacks \"" << key << "\"";
        continue;
      }
      EXPECT_FALSE(translated->empty()) << locale.code << " " << key;
      EXPECT_EQ(Arguments(*translated), Arguments(text)) << locale.code << " " << key << ": \"" << *translated << "\"";
    }
    for (const auto& [key, text] : table->entries()) EXPECT_NE(english->Find(key), nullptr) << locale.code << " has extra \"" << key << "\"";
  }
}

TEST_F(StringTablesContentTest, EveryTextFormatsInItsLocale) {
  for (const Locale& locale : l->availableLocales()) {
    // Select the locale first: the table lookup and the formatting below are given no locale code.
    l->SelectLocale(locale.code);
    for (const auto& [key, text] : l->GetTable("General")->entries()) {
      std::vector<FormatArg> args;
      std::set<int> used = Arguments(text);
      // Slots are counted from the highest number, not from how many are used: {0, 2} needs three
      // arguments. An empty set has no last element to read.
      int count = used.empty() ? 0 : *used.rbegin() + 1;
      // The try sits inside this loop, so a text that throws for one number is still tried with
      // the others.
      for (int n : {0, 1, 2, 1500})
        try {
          args.assign(static_cast<size_t>(count), FormatArg(n));
          std::string shown = l->Format(text, args);
          EXPECT_EQ(shown.find('{'), std::string::npos) << locale.code << " " << key << " -> " << shown;
        } catch (const FormatError& e) {
          ADD_FAILURE() << locale.code << " " << key << ": " << e.what();
        }
    }
  }
}

TEST_F(StringTablesContentTest, TheBundledFontsDrawEveryCharacterTheTablesUse) {
  for (const char* file : {"fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf"}) {
    std::shared_ptr<Font> font = Font::Load(file);
    ASSERT_NE(font, nullptr) << file;
    // Shared by the locales but new for each font, so a missing glyph is reported once per font.
    std::set<char32_t> checked;
    for (const Locale& locale : l->availableLocales()) {
      std::vector<std::string> texts{locale.nativeName};
      for (const auto& [key, text] : l->GetTable("General", locale.code)->entries()) texts.push_back(text);
      for (const std::string& text : texts)
        for (char32_t ch : DecodeUtf8(text)) {
          // Tested before the duplicate check, so a second broken text is reported too.
          EXPECT_NE(ch, U'\uFFFD') << locale.code << ": broken UTF-8 in \"" << text << "\"";
          if (!checked.insert(ch).second) continue;
          EXPECT_TRUE(font->HasGlyph(ch)) << file << " cannot draw U+" << std::hex << static_cast<uint32_t>(ch) << " of \"" << text
                                          << "\" (" << locale.code << ")";
        }
    }
    EXPECT_TRUE(checked.count(U'ã') && checked.count(U'ñ') && checked.count(U'¡'));  // the check saw the accents
  }
}
