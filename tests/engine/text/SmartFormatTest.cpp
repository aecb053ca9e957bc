/*
 * Runs tables of patterns and arguments through SmartFormat and compares the outcome with literal
 * text. The first test formats each row three times, once per culture, so separators and plural
 * choice are checked while the rest of the text stays equal. The second gives patterns that must
 * throw FormatError and looks for the reason in its message. The three cultures are shared
 * constants that neither test changes.
 */
#include <gtest/gtest.h>

#include "engine/text/SmartFormat.h"

using namespace engine;

namespace {
const NumberCulture kEn = NumberCulture::ForLanguage("en");
const NumberCulture kPt = NumberCulture::ForLanguage("pt-BR");
const NumberCulture kEs = NumberCulture::ForLanguage("es");
}  // namespace

// With two plural forms the culture picks: Portuguese takes the singular for 0 and 1.5, where
// English and Spanish take the plural. With three forms the first is for zero, and a form may hold
// placeholders of its own, so 1200 takes the last one and gives 1,200 coins in English. A negative
// that rounds to zero loses its sign: -0.001 with F2 gives 0.00.
TEST(SmartFormatTest, PlaceholdersNumbersAndPluralsFollowTheCulture) {
  struct Case {
    const char* pattern;
    std::vector<FormatArg> args;
    const char* en;
    const char* pt;
    const char* es;
  } cases[] = {
      {"Tournament {0}", {3}, "Tournament 3", "Tournament 3", "Tournament 3"},
      {"{1} beat {0}", {"Lia", "Rui"}, "Rui beat Lia", "Rui beat Lia", "Rui beat Lia"},
      {"{0}", {2.5}, "2.5", "2,5", "2,5"},
      {"{0:N0}", {1234567}, "1,234,567", "1.234.567", "1.234.567"},
      {"{0:N0}", {-1234}, "-1,234", "-1.234", "-1.234"},
      {"{0:N0}", {999}, "999", "999", "999"},
      {"{0:N2}", {1234.5}, "1,234.50", "1.234,50", "1.234,50"},
      {"{0:F1}", {2}, "2.0", "2,0", "2,0"},
      {"{0:F2}", {-0.001}, "0.00", "0,00", "0,00"},
      {"{0:D3}", {7}, "007", "007", "007"},
      {"{0:P0}", {0.25}, "25%", "25%", "25%"},
      {"{0:0.##}", {2.5}, "2.5", "2,5", "2,5"},
      {"{0:0.##}", {3.0}, "3", "3", "3"},
      {"{0:0.##}", {1.2345}, "1.23", "1,23", "1,23"},
      {"{0:#,##0}", {25000}, "25,000", "25.000", "25.000"},
      {"{0:00}", {5}, "05", "05", "05"},
      {"+{0:0} coins", {10}, "+10 coins", "+10 coins", "+10 coins"},
      {"{0} {0:plural:coin|coins}", {1}, "1 coin", "1 coin", "1 coin"},
      {"{0} {0:plural:coin|coins}", {0}, "0 coins", "0 coin", "0 coins"},
      {"{0} {0:plural:coin|coins}", {1.5}, "1.5 coins", "1,5 coin", "1,5 coins"},
      {"{0:plural:no coins|{0} coin|{0:N0} coins}", {0}, "no coins", "no coins", "no coins"},
      {"{0:plural:no coins|{0} coin|{0:N0} coins}", {1200}, "1,200 coins", "1.200 coins", "1.200 coins"},
      {"{{0}} is {0}", {1}, "{0} is 1", "{0} is 1", "{0} is 1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SmartFormat(c.pattern, c.args, kEn), c.en) << c.pattern;
    EXPECT_EQ(SmartFormat(c.pattern, c.args, kPt), c.pt) << c.pattern;
    EXPECT_EQ(SmartFormat(c.pattern, c.args, kEs), c.es) << c.pattern;
  }
}

TEST(SmartFormatTest, MalformedPatternsAndUnfitArgumentsThrowSayingWhy) {
  struct Case {
    const char* pattern;
    std::vector<FormatArg> args;
    const char* message;
  } cases[] = {
      {"Score {0", {1}, "never closed"},
      {"Score 0}", {1}, "a '}' with no '{'"},
      {"{1}", {1}, "argument 1 is missing (1 given)"},
      {"{0}", {}, "argument 0 is missing (0 given)"},
      {"{name}", {1}, "does not start with an argument number"},
      {"{0:Q}", {1}, "unknown format \"Q\""},
      {"{0:N0}", {"ten"}, "is text, not a number"},
      {"{0:plural:coin}", {1}, "plural needs 2 or 3 forms"},
  };
  for (const Case& c : cases) {
    try {
      SmartFormat(c.pattern, c.args, kEn);
      // Reached only when nothing was thrown; an exception of another type leaves the test body
      // and fails it as well.
      ADD_FAILURE() << "accepted " << c.pattern;
    } catch (const FormatError& e) {
      // A part of the message is enough, so the wording around it may change.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}
