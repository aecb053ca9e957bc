#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <set>

#include "UITestFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/Screen.h"
#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

using namespace engine;

namespace netkick::testing {
namespace {

class TextTest : public UITest {
 protected:
  Text* MakeText(const std::string& s, Vector2 size, float fontSize = 40) {
    Canvas* canvas = MakeCanvas();
    auto* t = MakeRect("Label", &canvas->rectTransform(), {0, 0}, size)->Object().AddComponent<Text>();
    t->SetFontSize(fontSize);
    t->SetText(s);
    return t;
  }
  static std::string LineText(Text* t, int line) {
    const auto& l = t->layout();
    std::u32string out;
    for (size_t i = l.lines[line].first; i < l.lines[line].first + l.lines[line].count; ++i) out += l.glyphs[i].code;
    std::string ascii;
    for (char32_t c : out) ascii.push_back(c < 128 ? static_cast<char>(c) : '?');
    return ascii;
  }
};

TEST_F(TextTest, TheBundledFontsCoverAccentsAndTheEuroSign) {
  auto regular = Font::Default(false), bold = Font::Default(true);
  ASSERT_TRUE(regular && bold);
  for (char32_t c : DecodeUtf8("ãçéíóúâêôàÃÇÉ€£ñü"))
    EXPECT_TRUE(regular->HasGlyph(c) && bold->HasGlyph(c)) << static_cast<unsigned>(c);
}

TEST_F(TextTest, Utf8DecodingReplacesMalformedBytes) {
  EXPECT_EQ(DecodeUtf8("Olá €5"), U"Olá €5");
  EXPECT_EQ(DecodeUtf8("a\xff" "b"), U"a\uFFFDb");
  EXPECT_EQ(DecodeUtf8("\xe2\x82"), U"\uFFFD\uFFFD");  // cut short
  EXPECT_EQ(DecodeUtf8("\xc0\xaf"), U"\uFFFD\uFFFD");  // overlong slash
}

TEST_F(TextTest, WrapsAtSpacesAndBreaksAWordTooLongForTheLine) {
  Text* t = MakeText("Jogar agora mesmo", {260, 400});
  ASSERT_EQ(t->lineCount(), 2);
  EXPECT_EQ(LineText(t, 0), "Jogar agora ");
  EXPECT_EQ(LineText(t, 1), "mesmo");
  for (const auto& line : t->layout().lines) EXPECT_LE(line.width, 260.0f);
  t->SetWrap(false);
  EXPECT_EQ(t->lineCount(), 1);
  t->SetWrap(true);
  t->SetText("Supercalifragilistico");
  EXPECT_GE(t->lineCount(), 2);
  for (const auto& line : t->layout().lines) EXPECT_LE(line.width, 260.0f + 0.01f);
  t->SetText("one\ntwo\n\nfour");
  EXPECT_EQ(t->lineCount(), 4);
}

TEST_F(TextTest, RichTextSpansSetBoldColourAndSize) {
  auto chars = ParseRichText("a<b>b<color=#FF0000>c</b>d</color><size=20>e</size><size=50%>f</size>", true);
  ASSERT_EQ(chars.size(), 6u);
  EXPECT_FALSE(chars[0].bold);
  EXPECT_TRUE(chars[1].bold && !chars[1].hasColor);
  EXPECT_TRUE(chars[2].bold && chars[2].hasColor);
  EXPECT_EQ(chars[2].color, Color(1, 0, 0, 1));
  EXPECT_TRUE(!chars[3].bold && chars[3].hasColor);  // </b> closes bold only
  EXPECT_FALSE(chars[4].hasColor);
  EXPECT_EQ(chars[4].size, 20);
  EXPECT_EQ(chars[5].sizeScale, 0.5f);
  // Malformed or unknown tags, and rich text switched off, show as written.
  EXPECT_EQ(ParseRichText("<color=red>x</i>", true).size(), 16u);
  EXPECT_EQ(ParseRichText("<b>x</b>", false).size(), 8u);
}

TEST_F(TextTest, GlyphQuadsUseTheAtlasAndTheSpanColours) {
  Text* t = MakeText("Hi <color=#00FF00>€</color> x", {600, 200});
  t->SetColor(Color(1, 1, 1, 0.5f));
  Step();
  const DrawList2D& list = t->rectTransform().canvas()->drawList();
  ASSERT_FALSE(list.commands.empty());
  EXPECT_TRUE(list.commands[0].alphaTexture);
  EXPECT_EQ(list.commands[0].texture, Font::Default(false)->atlas());
  ASSERT_EQ(list.vertices.size(), 4u * 4u);  // H, i, €, x: spaces draw nothing
  const Vector4& euro = list.vertices[8].color;
  EXPECT_EQ(euro, Vector4(0, 1, 0, 0.5f));
  EXPECT_EQ(list.vertices[0].color, Vector4(1, 1, 1, 0.5f));
  // Every glyph sits inside the label's rectangle (centred 600x200 on the screen).
  for (const Vertex2D& v : list.vertices) {
    EXPECT_GE(v.position.x, 240.0f);
    EXPECT_LE(v.position.y, 1060.0f);
  }
}

TEST_F(TextTest, AlignmentAndBestFit) {
  Text* t = MakeText("Moedas", {600, 100}, 40);
  t->SetAlignment(TextAnchor::MiddleCenter);
  const auto& l = t->layout();
  // Centred: as much room left of the line as right of it, and the line's middle at 0.
  EXPECT_NEAR(l.glyphs.front().pen.x, -l.lines[0].width / 2, 0.01f);
  float top = l.glyphs.front().pen.y + l.lines[0].ascent, bottom = top - l.lines[0].height;
  EXPECT_NEAR(top + bottom, 0.0f, 0.01f);
  t->SetText("Um texto comprido demais para caber aqui");
  t->SetWrap(false);
  t->SetBestFit(true, 10);
  EXPECT_LT(t->usedFontSize(), 40);
  EXPECT_GE(t->usedFontSize(), 10);
  EXPECT_LE(t->layout().size.x, 600.0f);
}

TEST_F(TextTest, BestFitShrinksAWordRatherThanCutIt) {
  // Tall enough for the word cut in two at the set size: best fit shrinks it onto one line.
  Text* t = MakeText("Personalizar", {200, 200}, 60);
  t->SetBestFit(true, 10);
  const auto& l = t->layout();
  EXPECT_FALSE(l.brokeWord);
  EXPECT_EQ(l.lines.size(), 1u);
  EXPECT_LT(t->usedFontSize(), 60);
  // Two words wrap at the space instead.
  t->SetText("Next match");
  EXPECT_FALSE(t->layout().brokeWord);
  // Without best fit the word is cut where it must be, and the layout says so.
  t->SetText("Personalizar");
  t->SetBestFit(false);
  EXPECT_TRUE(t->layout().brokeWord);
}

TEST_F(TextTest, AMissingFontIsLoggedAndTheLabelDrawsNothing) {
  EXPECT_EQ(Font::Load("fonts/NoSuchFont.ttf"), nullptr);
  EXPECT_TRUE(Console::HistoryContains("fonts/NoSuchFont.ttf", LogType::Error));
  Text* t = MakeText("x", {100, 100});
  t->SetFonts(nullptr, nullptr);
  Step();
  EXPECT_TRUE(t->rectTransform().canvas()->drawList().vertices.empty());
  EXPECT_EQ(Font::FromMemory({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, "junk"), nullptr);
}

}  // namespace
}  // namespace netkick::testing

// A label that scales in passes through every screen size; its glyphs must come from a few
// raster sizes, each close to the size drawn, or the atlas fills and starts again.
TEST(FontRasterSize, ExactForSmallTextThenInStepsCloseToTheDrawnSize) {
  std::set<int> sizes;
  int previous = 0;
  for (float px = 1; px <= 300; px += 0.25f) {
    const int r = Font::RasterSize(px);
    sizes.insert(r);
    EXPECT_GE(r, previous) << px;  // never smaller for larger text
    previous = r;
    if (px >= 4 && px <= 24) { EXPECT_EQ(r, static_cast<int>(std::lround(px))) << px; }
    if (px > 24 && px <= 256) {
      EXPECT_NEAR(r, px, px * 0.031f + 1) << px;  // half a step, and the rounding
    }
  }
  EXPECT_EQ(Font::RasterSize(1), 4);    // the smallest raster
  EXPECT_EQ(Font::RasterSize(300), 256);  // the largest
  EXPECT_EQ(Font::RasterSize(std::nanf("")), 4);
  EXPECT_LT(sizes.size(), 70u);  // against one per pixel: 253
}

// The atlas holds one byte of coverage a pixel, and a glyph's rectangle in it is inked.
TEST(FontAtlas, OneByteOfCoverageAPixelInkedWhereTheGlyphSits) {
  std::shared_ptr<Font> font = Font::Default(false);
  ASSERT_NE(font, nullptr);
  const Glyph& g = font->GetGlyph(U'W', 40);
  ASSERT_FALSE(g.empty);
  const auto& atlas = font->atlas();
  EXPECT_EQ(atlas->channels(), 1);
  EXPECT_EQ(atlas->pixels().size(), static_cast<size_t>(atlas->width()) * atlas->height());
  int inked = 0;
  for (int y = static_cast<int>(g.pixels.y); y < static_cast<int>(g.pixels.yMax()); ++y)
    for (int x = static_cast<int>(g.pixels.x); x < static_cast<int>(g.pixels.xMax()); ++x)
      inked += atlas->pixels()[static_cast<size_t>(y) * atlas->width() + x] > 128 ? 1 : 0;
  EXPECT_GT(inked, 20);
}

// Glyphs are drawn at their size on screen, so a smaller screen's atlas starts smaller.
TEST(FontAtlas, StartsAtTheScreensShareOfItsFullHeight) {
  std::ifstream in(Application::assetsPath() + "/fonts/DejaVuSans.ttf", std::ios::binary);
  const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(data.empty());
  const struct {
    int width, height, atlasHeight;
  } cases[] = {{1080, 1920, 2048}, {1440, 2560, 2048}, {540, 960, 1024}, {720, 1280, 2048}, {270, 480, 512}, {100, 100, 512}};
  for (const auto& c : cases) {
    Screen::Set(c.width, c.height);
    std::shared_ptr<Font> font = Font::FromMemory(data, "test");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->atlas()->height(), c.atlasHeight) << c.width << "x" << c.height;
    EXPECT_EQ(font->atlas()->width(), 1024);
  }
  Screen::Set(1080, 1920);
}
