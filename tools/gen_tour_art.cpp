// Draws the tour panels' backgrounds, one per tournament: its sky, sea and ground in the menu's
// scenery colours, and the motif its name promises (palms, a low sun, a lighthouse, dunes, a big
// wave, floodlights, a palm grove, stands, stars, storm clouds, fireworks).
//
//   gen_tour_art [ASSETS_DIR]   (default: assets)
//
// Reads ASSETS_DIR/data/tour_panels.json (each panel's "background" path and "motif") and
// ASSETS_DIR/scenes/menu.json (the "scenery" colours, by tournament); writes 480 x 720 PNGs.
// Deterministic.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"

namespace {

// Paints each panel from back to front on an oversized canvas, then averages it down to the final
// picture. main pairs a panel's motif with a set of scenery colours, Draw lays the pieces over one
// another, and Canvas::Resolve makes the bytes for the PNG. Later shapes cover earlier ones, so
// the order of calls in Draw decides what stands in front. Scattered details take their places
// from Hash, not a random generator, so the same input gives the same picture. Shapes are given in
// panel units with y growing downwards, while loops that use Canvas::At count the doubled pixels.
constexpr int kW = 480, kH = 720, kSuper = 2;
constexpr float kPi = 3.14159265f;
using Rgb = engine::Color;

// Skips the leading '#' and reads six hex digits, so "#2E8FB8" gives 0x2E8FB8. An empty string or
// one without hex digits makes substr or stoul throw, which main catches.
Rgb Hex(const std::string& s) { return Rgb::FromHex(static_cast<unsigned>(std::stoul(s.substr(1, 6), nullptr, 16))); }
// The clamp lets callers pass a t outside 0..1: the sky's t passes 1 below the horizon and simply
// stays at the bottom colour.
Rgb Mix(Rgb a, Rgb b, float t) { return Rgb::Lerp(a, b, std::clamp(t, 0.0f, 1.0f)); }

// A tiny deterministic hash for scattered details (stars, sparkles).
float Hash(int i, int salt) {
  // Unsigned arithmetic wraps on overflow, which the mixing relies on. The same i and salt always
  // give the same number, so a caller wanting unrelated values for x, y and size must use a
  // different salt for each.
  unsigned x = static_cast<unsigned>(i) * 2654435761u ^ static_cast<unsigned>(salt) * 40503u;
  x ^= x >> 13;
  x *= 0x5bd1e995u;
  x ^= x >> 15;
  // The low 24 bits fit a float exactly, and the result runs from 0 to 1 with both ends possible.
  return static_cast<float>(x & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// A canvas drawn at twice the size and halved, for smooth edges.
struct Canvas {
  // These must stay declared before px, whose initialiser uses them; members are initialised in
  // order of declaration.
  int w = kW * kSuper, h = kH * kSuper;
  std::vector<Rgb> px = std::vector<Rgb>(static_cast<size_t>(w) * h, Rgb(0, 0, 0, 1));
  Rgb& At(int x, int y) { return px[static_cast<size_t>(y) * w + x]; }
  // Fills every pixel (x, y in panel units, y from the top) where `inside` holds.
  template <class F>
  void Fill(Rgb c, F inside, float alpha = 1) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Samples at pixel centres: with kSuper 2, columns 0 and 1 test u = 0.25 and 0.75. Each
        // call walks the whole canvas, so a shape may hang over the edge without harm, but every
        // extra shape costs a full pass.
        float u = (x + 0.5f) / kSuper, v = (y + 0.5f) / kSuper;
        if (inside(u, v)) At(x, y) = Mix(At(x, y), c, alpha);
      }
  }
  void Circle(float cx, float cy, float r, Rgb c, float alpha = 1) {
    Fill(c, [=](float u, float v) { return (u - cx) * (u - cx) + (v - cy) * (v - cy) <= r * r; }, alpha);
  }
  void Rect(float x0, float y0, float x1, float y1, Rgb c, float alpha = 1) {
    Fill(c, [=](float u, float v) { return u >= x0 && u <= x1 && v >= y0 && v <= y1; }, alpha);
  }
  void Triangle(float ax, float ay, float bx, float by, float cx, float cy, Rgb c, float alpha = 1) {
    auto side = [](float px, float py, float x0, float y0, float x1, float y1) {
      return (px - x1) * (y0 - y1) - (x0 - x1) * (py - y1);
    };
    Fill(c,
         [=](float u, float v) {
           // Each value tells on which side of one edge the point lies. A point is outside only
           // when the signs are mixed, so the corners may be given in either turning direction and
           // points on an edge count as inside.
           float d1 = side(u, v, ax, ay, bx, by), d2 = side(u, v, bx, by, cx, cy), d3 = side(u, v, cx, cy, ax, ay);
           bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
           return !(neg && pos);
         },
         alpha);
  }
  engine::Bitmap Resolve() const {
    engine::Bitmap out(kW, kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        Rgb sum(0, 0, 0, 0);
        for (int j = 0; j < kSuper; ++j)
          for (int i = 0; i < kSuper; ++i) {
            const Rgb& c = px[static_cast<size_t>(y * kSuper + j) * w + x * kSuper + i];
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1};
          }
        // Four samples make one output pixel. With two white and two black ones the average is
        // 0.5, and 0.5 * 255 + 0.5 is cut to 128; the added half turns the cast's truncation into
        // rounding.
        const float n = kSuper * kSuper;
        uint8_t* p = &out.rgba[(static_cast<size_t>(y) * kW + x) * 4];
        p[0] = static_cast<uint8_t>(std::clamp(sum.r / n, 0.0f, 1.0f) * 255 + 0.5f);
        p[1] = static_cast<uint8_t>(std::clamp(sum.g / n, 0.0f, 1.0f) * 255 + 0.5f);
        p[2] = static_cast<uint8_t>(std::clamp(sum.b / n, 0.0f, 1.0f) * 255 + 0.5f);
        p[3] = 255;
      }
    return out;
  }
};

struct Look {
  Rgb top, bottom, ground;
  bool night;
};

// The sea fills the band between these two heights and the ground starts at kShore. Many motifs
// are placed relative to them, but some use fixed heights that would not follow a change.
constexpr float kHorizon = 430, kShore = 500;

void Palm(Canvas& c, float x, float baseY, float height, float lean, Rgb trunk, Rgb leaves) {
  for (int i = 0; i < 24; ++i) {
    // Dividing by 23 makes the last of the 24 discs land at t = 1, exactly on the crown point
    // below. The squared t keeps the foot upright and bends the trunk more towards the top; a
    // height of 250 with a lean of 0.25 moves the crown 62.5 sideways.
    float t = i / 23.0f;
    float px = x + lean * t * t * height, py = baseY - t * height;
    c.Circle(px, py, 9 - 3 * t, trunk);
  }
  float tx = x + lean * height, ty = baseY - height;
  for (int k = 0; k < 6; ++k) {
    // Angles run from -160 to -20 degrees, which point upwards because y grows downwards. The 22
    // added to the tip lowers it, so the outermost fronds end below the crown: at -160 the tip is
    // about 9 under ty.
    float a = (-160 + k * 28) * kPi / 180;
    float ex = tx + std::cos(a) * 70, ey = ty + std::sin(a) * 38 + 22;
    c.Triangle(tx, ty - 6, tx, ty + 8, ex, ey, leaves);
  }
  c.Circle(tx + 6, ty + 10, 7, Rgb::FromHex(0x6B4A2B));
  c.Circle(tx - 7, ty + 12, 7, Rgb::FromHex(0x6B4A2B));
}

void Net(Canvas& c, float y, Rgb post) {
  c.Rect(70, y - 70, 78, y, post);
  c.Rect(402, y - 70, 410, y, post);
  c.Rect(74, y - 70, 406, y - 62, Rgb(1, 1, 1, 1), 0.9f);
  // The mesh is translucent, so its crossings come out brighter. It hangs from the band at y - 62
  // to about y - 30, which leaves a gap above the ground at y.
  for (float x = 82; x < 402; x += 16) c.Rect(x, y - 62, x + 2, y - 30, Rgb(1, 1, 1, 1), 0.45f);
  for (float yy = y - 62; yy < y - 30; yy += 10) c.Rect(74, yy, 406, yy + 2, Rgb(1, 1, 1, 1), 0.45f);
}

// Uses four salts in a row, from salt to salt + 3, for x, y, size and brightness. Stars stay at
// least 40 above the horizon.
void Stars(Canvas& c, int count, int salt) {
  for (int i = 0; i < count; ++i)
    c.Circle(Hash(i, salt) * kW, Hash(i, salt + 1) * (kHorizon - 40), 1.2f + 2.2f * Hash(i, salt + 2), Rgb(1, 1, 0.9f, 1),
             0.6f + 0.4f * Hash(i, salt + 3));
}

void Floodlight(Canvas& c, float x, Rgb pole) {
  c.Rect(x - 5, 120, x + 5, kShore, pole);
  c.Rect(x - 34, 96, x + 34, 128, pole);
  for (int i = 0; i < 4; ++i) c.Circle(x - 24 + i * 16, 112, 7, Rgb(1, 1, 0.85f, 1));
  // The faint beam leans towards the middle: a mast at 40 aims at 230 and one at 440 aims at 250.
  c.Triangle(x - 30, 128, x + 30, 128, x + (x < kW / 2 ? 190 : -190), kShore + 120, Rgb(1, 1, 0.8f, 1), 0.10f);
}

void Stands(Canvas& c, Rgb tone, int salt) {
  c.Triangle(-20, kHorizon, -20, 230, 150, kHorizon, tone);
  c.Triangle(500, kHorizon, 500, 230, 330, kHorizon, tone);
  c.Rect(-20, 300, 500, kHorizon, Mix(tone, Rgb(0, 0, 0, 1), 0.2f));
  // The crowd's dots lie between 306 and 424 with their radius counted, so they stay inside the
  // block from 300 to kHorizon.
  for (int i = 0; i < 160; ++i)
    c.Circle(Hash(i, salt) * kW, 310 + Hash(i, salt + 1) * 110, 4, Mix(Rgb::FromHex(0xF2C14E), Rgb::FromHex(0xE63946), Hash(i, salt + 2)),
             0.8f);
}

void Draw(Canvas& c, const Look& look, const std::string& motif) {
  // Sky.
  for (int y = 0; y < c.h; ++y) {
    float v = (y + 0.5f) / kSuper;
    // Paints every row, even below the horizon, so nothing of the canvas's starting black is left;
    // sea and ground cover the lower part later.
    Rgb row = Mix(look.top, look.bottom, v / kHorizon);
    for (int x = 0; x < c.w; ++x) c.At(x, y) = row;
  }
  const Rgb sea = look.night ? Rgb::FromHex(0x16325C) : Rgb::FromHex(0x2E8FB8);
  const Rgb white(1, 1, 1, 1);
  if (look.night) Stars(c, motif == "stars" || motif == "fireworks" ? 140 : 60, 7);
  if (motif == "sunset") {
    // The sun reaches down to 530, and the sea and ground drawn afterwards hide its lower part, so
    // it seems to sink. This test comes before the night one, so a sunset panel has no moon.
    c.Circle(240, kHorizon - 10, 110, Rgb::FromHex(0xFFB347));
    c.Circle(240, kHorizon - 10, 80, Rgb::FromHex(0xFFE08A));
  } else if (look.night) {
    c.Circle(370, 120, 46, Rgb::FromHex(0xF4F1DE));
    // Covers most of the moon with the sky's top colour to leave a crescent.
    c.Circle(352, 108, 42, look.top, 0.9f);
  } else {
    c.Circle(380, 120, 60, Rgb::FromHex(0xFFF4C7), 0.5f);
    c.Circle(380, 120, 44, Rgb::FromHex(0xFFF4C7));
  }
  if (motif == "storm") {
    for (int i = 0; i < 9; ++i) c.Circle(40 + i * 55, 90 + 30 * Hash(i, 3), 70, Rgb::FromHex(0x3A4660), 0.85f);
    c.Triangle(250, 150, 215, 280, 240, 270, Rgb::FromHex(0xFFE66D));
    c.Triangle(240, 270, 265, 260, 225, 380, Rgb::FromHex(0xFFE66D));
  } else if (!look.night) {
    for (int i = 0; i < 3; ++i) {
      float cx = 70 + i * 140 + 40 * Hash(i, 11), cy = 70 + 50 * Hash(i, 12);
      for (int k = 0; k < 3; ++k) c.Circle(cx + k * 28 - 28, cy + (k == 1 ? -10 : 0), 26, white, 0.85f);
    }
  }
  if (motif == "fireworks")
    for (int b = 0; b < 3; ++b) {
      float cx = 110 + b * 130, cy = 120 + 60 * Hash(b, 21);
      Rgb col = b == 0 ? Rgb::FromHex(0xFF5D8F) : b == 1 ? Rgb::FromHex(0xFFD23F) : Rgb::FromHex(0x3BCEAC);
      for (int k = 0; k < 14; ++k) {
        float a = k * 2 * kPi / 14;
        // Each ray is seven dots, from 16 to 64 units out from the burst's centre.
        for (int s = 2; s < 9; ++s) c.Circle(cx + std::cos(a) * s * 8, cy + std::sin(a) * s * 8, 2.6f, col, 0.9f);
      }
    }
  // Sea and its waves.
  c.Rect(0, kHorizon, kW, kShore, sea);
  // The same hash gives both ends of a streak, which keeps its width at 30. The ground is drawn
  // later and trims any streak that touches the shore.
  for (int i = 0; i < 18; ++i)
    c.Rect(Hash(i, 31) * kW, kHorizon + 8 + Hash(i, 32) * 60, Hash(i, 31) * kW + 30, kHorizon + 11 + Hash(i, 32) * 60, white, 0.35f);
  if (motif == "wave") {
    for (int k = 0; k < 40; ++k) {
      float t = k / 39.0f;
      // The discs climb along half a sine arch, from (60, 480) over (210, 330) to (360, 480),
      // shrinking from 34 to 24 and growing whiter. The ground hides what hangs below the shore.
      c.Circle(60 + t * 300, kShore - 20 - std::sin(t * kPi) * 150, 34 - 10 * t, Mix(sea, white, 0.25f + 0.5f * t));
    }
    c.Circle(360, kShore - 60, 40, white, 0.9f);
  }
  if (motif == "stadium" || motif == "lights") Stands(c, look.night ? Rgb::FromHex(0x27304F) : Rgb::FromHex(0x8A9BB5), 41);
  if (motif == "lighthouse") {
    c.Triangle(360, kHorizon + 10, 400, kHorizon + 10, 392, 190, Rgb::FromHex(0xF4F1DE));
    for (int s = 0; s < 3; ++s) c.Rect(360, 240 + s * 60, 400, 262 + s * 60, Rgb::FromHex(0xE63946));
    c.Rect(372, 170, 398, 192, Rgb::FromHex(0xFFE66D));
    c.Triangle(366, 172, 404, 172, 385, 150, Rgb::FromHex(0x2B2D42));
    c.Triangle(385, 181, 60, 130, 60, 230, Rgb::FromHex(0xFFF4C7), 0.18f);
    c.Rect(330, kHorizon + 2, 440, kHorizon + 16, Rgb::FromHex(0x5C5C6E));
  }
  // Ground: sand, grass or a court.
  c.Rect(0, kShore, kW, kH, look.ground);
  for (int i = 0; i < 260; ++i)
    c.Circle(Hash(i, 51) * kW, kShore + Hash(i, 52) * (kH - kShore), 1.6f, Mix(look.ground, Rgb(0, 0, 0, 1), 0.18f), 0.5f);
  if (motif == "dunes") {
    // Both dunes peak at 390, above the horizon, so they must come after the sea and the ground to
    // stand in front of them.
    c.Circle(90, kShore + 40, 150, Mix(look.ground, Rgb::FromHex(0xFFE3A8), 0.5f));
    c.Circle(400, kShore + 60, 170, Mix(look.ground, Rgb::FromHex(0xB8860B), 0.25f));
  }
  // The court's lines and the net.
  c.Rect(60, kShore + 40, 420, kShore + 44, white, 0.8f);
  c.Rect(40, kH - 60, 440, kH - 56, white, 0.8f);
  // The side lines are thin triangles, a point at the far end and 4 wide at the near end, which
  // gives the court its depth.
  c.Triangle(60, kShore + 40, 40, kH - 56, 44, kH - 56, white, 0.8f);
  c.Triangle(420, kShore + 40, 436, kH - 56, 440, kH - 56, white, 0.8f);
  Net(c, kShore + 120, look.night ? Rgb::FromHex(0xB0B8C8) : Rgb::FromHex(0x6B4A2B));
  if (motif == "lights" || motif == "stadium") {
    Floodlight(c, 40, Rgb::FromHex(0x9AA3B5));
    Floodlight(c, 440, Rgb::FromHex(0x9AA3B5));
  }
  const Rgb trunk = Rgb::FromHex(0x8B5E34), leaves = look.night ? Rgb::FromHex(0x1F5C3A) : Rgb::FromHex(0x2E9E4F);
  if (motif == "palms" || motif == "coconut" || motif == "sunset") {
    Palm(c, 50, kShore + 30, 250, 0.25f, trunk, leaves);
    if (motif != "sunset") Palm(c, 430, kShore + 50, 210, -0.3f, trunk, leaves);
  }
  if (motif == "coconut")
    for (int i = 0; i < 5; ++i) c.Circle(140 + i * 48, kH - 30, 14, Rgb::FromHex(0x6B4A2B));
  // Odd palms stand 30 lower and lean the other way, so the row looks less regular.
  if (motif == "grove")
    for (int i = 0; i < 5; ++i) Palm(c, 20 + i * 110, kShore + 20 + (i % 2) * 30, 190 + 40 * Hash(i, 61), (i % 2 ? -0.2f : 0.2f), trunk, leaves);
  if (motif == "storm")
    for (int i = 0; i < 40; ++i) {
      float x = Hash(i, 71) * kW, y = Hash(i, 72) * kShore;
      // Each streak falls 40 and drifts left; drawn this late, the rain passes in front of the net
      // and the ground.
      c.Triangle(x, y, x + 2, y, x - 16, y + 40, Rgb(0.8f, 0.85f, 1, 1), 0.5f);
    }
  // A soft shade at the bottom, where the panel's texts sit.
  for (int y = 0; y < c.h; ++y) {
    float v = (y + 0.5f) / kSuper;
    if (v < 520) continue;
    // The shade grows from nothing at 520 to 0.55 at the bottom edge, for example 0.275 at 620. It
    // has to be the last step, or later shapes would stay bright beneath the texts.
    float t = (v - 520) / (kH - 520) * 0.55f;
    for (int x = 0; x < c.w; ++x) c.At(x, y) = Mix(c.At(x, y), Rgb::FromHex(0x0E2A4D), t);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string assets = argc > 1 ? argv[1] : "assets";
  try {
    nlohmann::json panels = nlohmann::json::parse(std::ifstream(assets + "/data/tour_panels.json"));
    nlohmann::json menu = nlohmann::json::parse(std::ifstream(assets + "/scenes/menu.json"));
    const auto& scenery = menu.at("scenery");
    int i = 0;
    for (const auto& p : panels.at("panels")) {
      // Colours go by the panel's position in the list and start again when they run out: with
      // five sets, the sixth panel takes the first. Reordering the panels therefore changes their
      // colours.
      const auto& s = scenery.at(static_cast<size_t>(i) % scenery.size());
      Look look{Hex(s.at("top")), Hex(s.at("bottom")), Hex(s.at("ground")), p.value("night", false)};
      Canvas c;
      // A motif that Draw doesn't know raises no error and gives the plain beach and court,
      // whereas a missing "motif" key throws.
      Draw(c, look, p.at("motif").get<std::string>());
      const std::string out = assets + "/" + p.at("background").get<std::string>();
      // A failed write ends the run at once; pictures written for earlier panels stay.
      if (!c.Resolve().WritePng(out)) return 1;
      std::printf("wrote %s\n", out.c_str());
      ++i;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gen_tour_art: %s\n", e.what());
    return 1;
  }
  return 0;
}
