// Makes the card pictures from the card data: one portrait per card (a beach scene with the
// player in a pose of their own, their shirt colours and number) and one face per tier look.
// Usage: gen_card_art [ASSETS_DIR] [--sheet FILE]   (default: assets)
// Writes ASSETS_DIR/cards/<card id>.png and ASSETS_DIR/cards/tiers/<visuals id>.png; with
// --sheet also one picture of every portrait side by side.
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

// Sizes are in picture units, one per output pixel. With kSuper at 2 the canvas holds 512 by 712
// samples, four to a pixel.
constexpr int kWidth = 256, kHeight = 356, kSuper = 2;
constexpr float kPi = 3.14159265f;

struct Rgb {
  float r = 0, g = 0, b = 0;
};

// Skips the first character and reads six hex digits, so "#FF8000" gives 1, 0.502, 0. Text that is
// not hex makes stoul throw, which main reports.
Rgb Hex(const std::string& s) {
  unsigned v = static_cast<unsigned>(std::stoul(s.substr(1, 6), nullptr, 16));
  return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f};
}

Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Hue is in turns and wraps, so callers may add to it freely: 1.25 becomes 0.25, then 1.5 sixths,
// which is case 1 with f at 0.5. It must not be negative, because fmod keeps the sign.
Rgb Hsv(float h, float s, float v) {
  h = std::fmod(h, 1.0f) * 6.0f;
  int i = static_cast<int>(h);
  float f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i % 6) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}

// 32-bit FNV-1a, relying on unsigned wrap-around. Unlike std::hash its result is fixed by this
// code, so a card id gives the same sun and skin on every build; changing it redraws those details
// on the cards.
uint32_t Hash(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

// Drawn at twice the size and averaged down, so edges are smooth but colours stay few.
class Canvas {
 public:
  Canvas() : w_(kWidth * kSuper), h_(kHeight * kSuper), px_(static_cast<size_t>(w_ * h_)) {}

  // Paints every sample inside the shape; the box (in picture units) bounds the search.
  template <class Inside>
  void Shape(Rgb c, Inside inside, float x0 = 0, float y0 = 0, float x1 = kWidth, float y1 = kHeight) {
    // Turns the box into sample indexes with a sample or so to spare on each side, then clips it
    // to the canvas: 8 to 16 becomes samples 15 up to 34. A box smaller than its shape would cut
    // the shape off.
    int ya = std::max(0, static_cast<int>(y0 * kSuper) - 1), yb = std::min(h_, static_cast<int>(y1 * kSuper) + 2);
    int xa = std::max(0, static_cast<int>(x0 * kSuper) - 1), xb = std::min(w_, static_cast<int>(x1 * kSuper) + 2);
    for (int y = ya; y < yb; ++y)
      for (int x = xa; x < xb; ++x) {
        // Tests the middle of each sample, so the first two lie at 0.25 and 0.75 of the first
        // pixel.
        float fx = (x + 0.5f) / kSuper, fy = (y + 0.5f) / kSuper;
        // Samples are overwritten, not blended, so the order of drawing calls decides what lies in
        // front.
        if (inside(fx, fy)) px_[static_cast<size_t>(y * w_ + x)] = c;
      }
  }
  void Rect(float x0, float y0, float x1, float y1, Rgb c) {
    // The far edges are excluded, so rectangles that share an edge do not both claim the samples
    // on it.
    Shape(c, [=](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; }, x0, y0, x1, y1);
  }
  void Circle(float cx, float cy, float r, Rgb c) {
    Shape(c, [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }, cx - r, cy - r,
          cx + r, cy + r);
  }
  void Ring(float cx, float cy, float r0, float r1, Rgb c) {
    Shape(c, [=](float x, float y) {
      float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
      return d >= r0 * r0 && d <= r1 * r1;
    }, cx - r1, cy - r1, cx + r1, cy + r1);
  }
  // A thick segment with round ends: a limb.
  void Capsule(float ax, float ay, float bx, float by, float r, Rgb c) {
    // The floor on the squared length avoids dividing by zero when both ends coincide; the shape
    // is then a plain circle.
    float dx = bx - ax, dy = by - ay, len2 = std::max(dx * dx + dy * dy, 1e-6f);
    Shape(c, [=](float x, float y) {
      // t is the nearest point along the segment, 0 at a and 1 at b. Clamping it makes points
      // beyond an end measure to that end, which rounds it.
      float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0f, 1.0f);
      float px = ax + dx * t - x, py = ay + dy * t - y;
      return px * px + py * py <= r * r;
    }, std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r);
  }
  // Each band is one flat colour, and the first and last are exactly top and bottom: six bands mix
  // at 0, 0.2, 0.4 and so on up to 1. A single band takes the top colour.
  void VerticalBands(float y0, float y1, Rgb top, Rgb bottom, int bands) {
    for (int i = 0; i < bands; ++i) {
      float a = y0 + (y1 - y0) * i / bands, b = y0 + (y1 - y0) * (i + 1) / bands;
      // The small overlap closes any gap that rounding could leave between bands; the next band
      // paints over it.
      Rect(0, a, kWidth, b + 0.01f, Mix(top, bottom, bands > 1 ? static_cast<float>(i) / (bands - 1) : 0));
    }
  }

  // The picture at its real size, 8-bit RGB.
  std::vector<unsigned char> Pixels() const {
    std::vector<unsigned char> out(static_cast<size_t>(kWidth * kHeight * 3));
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        Rgb sum;
        for (int sy = 0; sy < kSuper; ++sy)
          for (int sx = 0; sx < kSuper; ++sx) {
            const Rgb& p = px_[static_cast<size_t>((y * kSuper + sy) * w_ + x * kSuper + sx)];
            sum.r += p.r, sum.g += p.g, sum.b += p.b;
          }
        float n = kSuper * kSuper;
        unsigned char* o = &out[static_cast<size_t>((y * kWidth + x) * 3)];
        // Adding a half rounds to nearest. Full brightness gives 255.5, which truncates to 255 and
        // still fits the byte.
        o[0] = static_cast<unsigned char>(std::clamp(sum.r / n, 0.0f, 1.0f) * 255 + 0.5f);
        o[1] = static_cast<unsigned char>(std::clamp(sum.g / n, 0.0f, 1.0f) * 255 + 0.5f);
        o[2] = static_cast<unsigned char>(std::clamp(sum.b / n, 0.0f, 1.0f) * 255 + 0.5f);
      }
    return out;
  }

 private:
  // Counted in samples, not pixels. They must stay declared before px_, because members are
  // initialised in declaration order and px_ is sized from them.
  int w_, h_;
  std::vector<Rgb> px_;
};

// 5x7 glyphs for the numbers and variant letters.
const std::map<char, std::array<const char*, 7>> kGlyphs = {
    {'0', {"01110", "10001", "10011", "10101", "11001", "10001", "01110"}},
    {'1', {"00100", "01100", "00100", "00100", "00100", "00100", "01110"}},
    {'2', {"01110", "10001", "00001", "00010", "00100", "01000", "11111"}},
    {'3', {"11110", "00001", "00001", "01110", "00001", "00001", "11110"}},
    {'4', {"00010", "00110", "01010", "10010", "11111", "00010", "00010"}},
    {'5', {"11111", "10000", "11110", "00001", "00001", "10001", "01110"}},
    {'6', {"00110", "01000", "10000", "11110", "10001", "10001", "01110"}},
    {'7', {"11111", "00001", "00010", "00100", "01000", "01000", "01000"}},
    {'8', {"01110", "10001", "10001", "01110", "10001", "10001", "01110"}},
    {'9', {"01110", "10001", "10001", "01111", "00001", "00010", "01100"}},
    {'A', {"01110", "10001", "10001", "11111", "10001", "10001", "10001"}},
    {'B', {"11110", "10001", "10001", "11110", "10001", "10001", "11110"}},
};

// x and y are the top left corner and cell is the side of one glyph dot. Each character advances
// six cells, five for the glyph and one for the gap; a character without a glyph leaves a blank of
// the same width.
void Text(Canvas& c, const std::string& s, float x, float y, float cell, Rgb colour) {
  for (char ch : s) {
    auto it = kGlyphs.find(ch);
    if (it != kGlyphs.end())
      for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
          if (it->second[static_cast<size_t>(row)][col] == '1')
            c.Rect(x + col * cell, y + row * cell, x + (col + 1) * cell, y + (row + 1) * cell, colour);
    x += 6 * cell;
  }
}

// Limb angles in degrees from straight down (positive turns toward +x), and where the ball is.
struct Pose {
  float torso;  // from straight up
  float armL[2], armR[2], legL[2], legR[2];
  int ballAt;  // 0 head, 1 right foot, 2 right knee, 3 chest, 4 left foot
};
// Each limb pair holds the upper and then the lower segment's angle. The lower one is not relative
// to the upper, so equal angles make a straight limb. Portrait picks a row by card number, so
// reordering or adding rows changes the pose of existing cards.
const Pose kPoses[] = {
    {-8, {-50, -20}, {60, 30}, {-15, -5}, {95, 75}, 1},          // side kick
    {-12, {-150, -170}, {150, 170}, {-18, -10}, {18, 10}, 0},    // header
    {150, {-80, -60}, {80, 100}, {-15, -5}, {20, 35}, 1},       // bicycle kick
    {0, {-40, -70}, {40, 70}, {-8, 0}, {85, -5}, 2},             // knee touch
    {-18, {-100, -120}, {100, 120}, {-20, -20}, {20, 20}, 3},    // chest control
    {35, {-120, -90}, {20, 10}, {-25, -15}, {130, 120}, 1},      // high volley
    {-5, {-30, -10}, {-150, -135}, {-70, -95}, {10, 0}, 4},      // heel flick
};

struct Joint {
  float x, y;
};
// y grows downward, so 0 degrees goes down the picture, 90 goes toward +x and 180 goes up. A
// mirror of -1 flips x alone.
Joint Step(Joint from, float degrees, float length, float mirror) {
  float a = degrees * kPi / 180.0f;
  return {from.x + std::sin(a) * length * mirror, from.y + std::cos(a) * length};
}

// Builds the figure outward from a fixed hip, so a pose is only angles. Parts are painted back to
// front: legs, torso over their tops, arms over the shirt, then head and ball.
void Player(Canvas& c, const Pose& p, float mirror, Rgb skin, Rgb shirt, Rgb shorts, Rgb ball, Rgb ballStripe) {
  Joint hip{128, 210};
  // For a torso of -8 this is 188 degrees, which puts the neck at about (119, 149): up from the
  // hip and leaning toward -x.
  float up = (180 - p.torso);  // the torso points up from the hip
  Joint neck = Step(hip, up, 62, mirror);
  Joint head = Step(hip, up, 88, mirror);
  Joint shoulder = Step(hip, up, 54, mirror);
  // Draws one limb and returns its middle and end joints, which place the ball for the legs. The
  // torso angle is added to both segments: in the side kick 95 - 8 gives 87 degrees, a thigh
  // almost level, with the knee near (172, 212).
  auto limb = [&](Joint root, const float a[2], float l1, float l2, float r, Rgb upper, Rgb lower) {
    Joint mid = Step(root, a[0] + p.torso, l1, mirror);
    Joint end = Step(mid, a[1] + p.torso, l2, mirror);
    c.Capsule(root.x, root.y, mid.x, mid.y, r, upper);
    c.Capsule(mid.x, mid.y, end.x, end.y, r * 0.9f, lower);
    return std::pair{mid, end};
  };
  auto legL = limb(hip, p.legL, 44, 44, 9, shorts, skin);
  auto legR = limb(hip, p.legR, 44, 44, 9, shorts, skin);
  c.Capsule(hip.x, hip.y, neck.x, neck.y, 15, shirt);
  limb(shoulder, p.armL, 32, 30, 6.5f, shirt, skin);
  limb(shoulder, p.armR, 32, 30, 6.5f, shirt, skin);
  c.Circle(head.x, head.y, 17, skin);

  Joint b = head;
  switch (p.ballAt) {
    case 0: b = Step(head, up, 32, mirror); break;
    // Carries on along the shin past the foot. In the side kick that is 67 degrees, from a foot
    // near (212, 230) to a ball near (227, 236). The 16 is less than the two radii together, so
    // they touch.
    case 1: b = Step(legR.second, p.legR[1] + p.torso, 16, mirror); break;
    case 2: b = Step(legR.first, up, 24, mirror); break;
    // A quarter turn from the torso's direction. For the chest pose 198 + 90 is 288 degrees, so
    // the ball sits about 27 toward -x and 9 below the shoulder before mirroring.
    case 3: b = Step(shoulder, up + 90, 28, mirror); break;
    default: b = Step(legL.second, p.legL[1] + p.torso, 16, mirror); break;
  }
  c.Circle(b.x, b.y, 13, ball);
  c.Capsule(b.x - 11, b.y, b.x + 11, b.y, 2.5f, ballStripe);
}

bool WritePng(const std::string& path, int w, int h, const std::vector<unsigned char>& rgb) {
  if (stbi_write_png(path.c_str(), w, h, 3, rgb.data(), w * 3)) return true;
  std::fprintf(stderr, "gen_card_art: cannot write %s\n", path.c_str());
  return false;
}

// Everything comes from the card's number, its id hash and its tier's colours, so the same data
// redraws the same picture. Layers go from sky to badge, and later ones cover earlier ones.
std::vector<unsigned char> Portrait(const nlohmann::json& card, const nlohmann::json& visuals) {
  const std::string id = card["id"];
  const int number = card["number"];
  const uint32_t h = Hash(id);
  // Default cards swap the sky, sun, player and ball stripe for greys; a card without the field
  // counts as not default.
  const bool starter = card.value("isDefaultCard", false);
  const Rgb frame = Hex(visuals["activeStarColor"]);
  const Rgb deep = Hex(visuals["inactiveStarColor"]);
  // Golden-ratio steps keep neighbouring numbers far apart in colour.
  const float hue = std::fmod(number * 0.618034f + 0.1f, 1.0f);

  Canvas c;
  // Sky, sea and sand, in flat bands.
  Rgb skyTop = starter ? Rgb{0.55f, 0.58f, 0.62f} : Hsv(0.5f + 0.2f * std::sin(hue * 6.28f), 0.5f, 0.95f);
  Rgb skyLow = starter ? Rgb{0.75f, 0.76f, 0.78f} : Hsv(0.08f + 0.05f * (h % 7) / 7.0f, 0.35f, 1.0f);
  c.VerticalBands(0, 190, skyTop, skyLow, 6);
  // The centre stays within 40 to 215 across and 50 to 119 down, and the radius within 22 to 31.
  // The whole sun therefore clears the 8-wide frame and the sea line at 190. Different hash bits
  // drive each value.
  float sunX = 40 + (h >> 8) % 176, sunY = 50 + (h >> 16) % 70;
  c.Circle(sunX, sunY, 22 + (h >> 4) % 10, starter ? Rgb{0.9f, 0.9f, 0.9f} : Rgb{1.0f, 0.92f, 0.55f});
  c.VerticalBands(190, 232, Hsv(0.52f, 0.7f, 0.75f), Hsv(0.5f, 0.5f, 0.9f), 3);
  c.VerticalBands(232, kHeight, Rgb{0.96f, 0.86f, 0.62f}, Rgb{0.86f, 0.72f, 0.48f}, 4);
  // The net behind the player.
  c.Rect(0, 168, kWidth, 172, Rgb{0.95f, 0.95f, 0.95f});
  for (int x = 8; x < kWidth; x += 24) c.Rect(x, 168, x + 2, 214, Rgb{0.9f, 0.9f, 0.9f});
  c.Rect(0, 212, kWidth, 215, Rgb{0.95f, 0.95f, 0.95f});

  const Pose& pose = kPoses[static_cast<size_t>(number) % std::size(kPoses)];
  // The side flips after each full run through the poses. With seven poses, number 10 takes row 3,
  // and 10 / 7 is 1, which is odd, so it is mirrored. A pose and side come round again after 14
  // numbers.
  float mirror = ((number / static_cast<int>(std::size(kPoses))) % 2 == 0) ? 1.0f : -1.0f;
  // Two hash fields each choose one of five steps, saturation from 0.35 to 0.75 and brightness
  // from 0.95 down to 0.45.
  Rgb skin = Hsv(0.07f, 0.35f + 0.4f * ((h >> 3) % 5) / 4.0f, 0.95f - 0.5f * ((h >> 6) % 5) / 4.0f);
  Rgb shirt = starter ? Rgb{0.35f, 0.35f, 0.38f} : Hsv(hue, 0.75f, 0.85f);
  Rgb shorts = starter ? Rgb{0.2f, 0.2f, 0.22f} : Hsv(hue + 0.5f, 0.6f, 0.45f);
  Player(c, pose, mirror, starter ? Rgb{0.6f, 0.6f, 0.6f} : skin, shirt, shorts, Rgb{1, 1, 0.95f},
         starter ? Rgb{0.4f, 0.4f, 0.4f} : Hsv(hue + 0.25f, 0.8f, 0.9f));

  // Frame in the tier's colour; variant B cards carry a dotted inner edge.
  c.Rect(0, 0, kWidth, 8, frame);
  // The frame comes after the player, so a limb or ball that reaches the edge passes behind it.
  c.Rect(0, kHeight - 8, kWidth, kHeight, frame);
  c.Rect(0, 0, 8, kHeight, frame);
  c.Rect(kWidth - 8, 0, kWidth, kHeight, frame);
  if (visuals["variantLetter"] == "B")
    for (int i = 14; i < kWidth - 10; i += 12) {
      c.Circle(static_cast<float>(i), 14, 2.5f, frame);
      c.Circle(static_cast<float>(i), kHeight - 14, 2.5f, frame);
    }
  // The number in a badge.
  c.Circle(40, 40, 28, deep);
  // Reaches from inside the disc's edge at 28 to just outside it, so no deep rim shows around the
  // badge.
  c.Ring(40, 40, 26, 29, frame);
  std::string digits = std::to_string(number);
  float cell = digits.size() > 1 ? 3.5f : 4.5f;
  // Centres the text on the badge. The last character's gap is not counted: two digits at 3.5 are
  // 42 - 3.5 = 38.5 wide, so they start at 20.75.
  Text(c, digits, 40 - (6 * cell * digits.size() - cell) / 2, 40 - 3.5f * cell, cell, frame);
  return c.Pixels();
}

// Makes the face for one visuals entry from its two colours and variant letter. The pattern covers
// the whole picture first, and the panels then hide it where the portrait and name go.
std::vector<unsigned char> TierFace(const nlohmann::json& v) {
  const Rgb metal = Hex(v["activeStarColor"]);
  const Rgb deep = Hex(v["inactiveStarColor"]);
  const bool variantB = v["variantLetter"] == "B";
  Canvas c;
  c.VerticalBands(0, kHeight, Mix(metal, Rgb{1, 1, 1}, 0.25f), Mix(metal, deep, 0.45f), 8);
  // A: diagonal stripes; B: a grid of dots.
  if (variantB) {
    // Rows at 10, 32, 54 divide to 0, 1, 2, so every second row shifts by half a step and the dots
    // are staggered.
    for (int y = 10; y < kHeight; y += 22)
      for (int x = 10 + (y / 22 % 2) * 11; x < kWidth; x += 22) c.Circle(x, y, 3, Mix(metal, deep, 0.25f));
  } else {
    // With no box given, the test runs over the whole picture. x + y is constant along a diagonal,
    // so 7 of every 28 units are striped.
    c.Shape(Mix(metal, deep, 0.2f), [](float x, float y) { return std::fmod(x + y, 28.0f) < 7.0f; });
  }
  c.Rect(18, 18, kWidth - 18, kHeight - 78, deep);  // where the portrait sits
  // Four units smaller on each side than the panel beneath, which leaves that panel showing as a
  // border.
  c.Rect(22, 22, kWidth - 22, kHeight - 82, Mix(deep, Rgb{0, 0, 0}, 0.3f));
  c.Rect(18, kHeight - 66, kWidth - 18, kHeight - 18, Mix(deep, metal, 0.2f));  // name strip
  Text(c, v["variantLetter"].get<std::string>(), kWidth - 52, kHeight - 60, 5, metal);
  return c.Pixels();
}

// Every portrait side by side, for checking the set at a glance.
void Sheet(const std::vector<std::vector<unsigned char>>& pictures, const std::string& path) {
  // Rounds the row count up, so nine pictures take two rows. Cells without a picture stay black.
  const int columns = 8, rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
  const int w = columns * kWidth, h = rows * kHeight;
  std::vector<unsigned char> out(static_cast<size_t>(w * h * 3), 0);
  for (size_t i = 0; i < pictures.size(); ++i) {
    // The remainder picks the column and the quotient the row: picture 9 starts at (256, 356).
    int ox = static_cast<int>(i) % columns * kWidth, oy = static_cast<int>(i) / columns * kHeight;
    // Copies whole pixel rows, which needs every picture to be exactly kWidth by kHeight in RGB.
    for (int y = 0; y < kHeight; ++y)
      std::copy_n(&pictures[i][static_cast<size_t>(y * kWidth * 3)], kWidth * 3,
                  &out[static_cast<size_t>(((oy + y) * w + ox) * 3)]);
  }
  WritePng(path, w, h, out);
}

// Throws on a file that cannot be opened, and parse throws on bad JSON; main turns both into a
// message and exit code 1.
nlohmann::json Read(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  return nlohmann::json::parse(in);
}

}  // namespace

int main(int argc, char** argv) {
  std::string assets = "assets", sheet;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--sheet" && i + 1 < argc)
      sheet = argv[++i];
    else
      assets = a;
  }
  try {
    auto visuals = Read(assets + "/data/card_visuals.json")["visuals"];
    auto cards = Read(assets + "/data/cards.json")["cards"];
    std::map<std::string, nlohmann::json> byId;
    // Indexed by id because cards name their visuals that way. If an id repeats, the later entry
    // wins.
    for (auto& v : visuals) byId[v["id"]] = v;
    // Also creates the cards folder above it. This must come before the writes, since the PNG
    // writer does not create folders.
    std::filesystem::create_directories(assets + "/cards/tiers");
    for (auto& v : visuals) WritePng(assets + "/" + v["tierImage"].get<std::string>(), kWidth, kHeight, TierFace(v));
    std::vector<std::vector<unsigned char>> portraits;
    for (auto& card : cards) {
      // at throws for an unknown visuals id, ending the run with an error instead of drawing from
      // an empty entry. Each picture is kept in memory for the sheet.
      portraits.push_back(Portrait(card, byId.at(card["visuals"])));
      WritePng(assets + "/" + card["image"].get<std::string>(), kWidth, kHeight, portraits.back());
    }
    if (!sheet.empty()) Sheet(portraits, sheet);
    std::printf("gen_card_art: %zu portraits and %zu tier faces in %s/cards\n", cards.size(), visuals.size(),
                assets.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gen_card_art: %s\n", e.what());
    return 1;
  }
  return 0;
}
