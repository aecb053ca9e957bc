/*
 * Checks that a round picture is a separate copy with see-through corners, while the square
 * picture loaded from the same path stays opaque there, and that an empty path gives null.
 */
#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "game/framework/ui/Pictures.h"
#include "support/EngineFixture.h"

using netkick::testing::EngineTest;

namespace {

// Pixels are four bytes with alpha last, stored row by row: in a texture 8 wide, pixel (2, 1) has
// its alpha at (1 * 8 + 2) * 4 + 3 = 43.
uint8_t AlphaAt(const engine::Texture& t, int x, int y) { return t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4 + 3]; }

TEST_F(EngineTest, ARoundPictureClearsItsCornersKeepsItsMiddleAndLeavesTheSquareOneWhole) {
  const std::string path = "characters/flags/beto.png";
  auto round = LoadRoundPicture(path);
  auto square = LoadPicture(path);
  ASSERT_TRUE(round && square);
  const engine::Texture& r = *round->texture;
  const engine::Texture& s = *square->texture;
  ASSERT_EQ(r.width(), s.width());
  const int w = r.width(), h = r.height();
  // The last point tests the curve and not just the extreme corners: in a square picture it lies
  // 0.375 * 1.414 = 0.53 widths from the centre, just outside the radius of 0.5.
  for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {w / 8, h / 8}}) {
    EXPECT_EQ(AlphaAt(r, x, y), 0) << x << "," << y;
    EXPECT_EQ(AlphaAt(s, x, y), 255) << x << "," << y;  // the shared square picture is untouched
  }
  EXPECT_EQ(AlphaAt(r, w / 2, h / 2), AlphaAt(s, w / 2, h / 2));
  EXPECT_EQ(AlphaAt(r, 2, h / 2), AlphaAt(s, 2, h / 2));  // just inside the rim
  EXPECT_EQ(LoadRoundPicture(""), nullptr);
}

}  // namespace
