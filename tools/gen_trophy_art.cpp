// Draws the trophy pictures from the trophy data: each trophy's shape (a shell, a cup, a
// lighthouse, ...) in its metal with a gem colour, on a wooden plinth; and a locked look of the
// same outline in slate, for trophies not won yet.
//
//   gen_trophy_art [ASSETS_DIR]   (default: assets)
//
// Reads ASSETS_DIR/data/trophies.json; writes each trophy's "unlockedSprite" and "lockedSprite"
// (256 x 320 PNG with transparency) under ASSETS_DIR. Deterministic.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"

namespace {

// Builds each trophy as a list of signed distance shapes and samples them pixel by pixel. main
// reads a trophy, Figure turns its shape name into parts, LookOf picks the colours, and Draw asks
// each part for its distance and lets Shade colour the topmost one. The list runs from back to
// front, so the order in which parts are pushed decides what is visible. Both pictures of a trophy
// come from the same parts, which keeps their outlines alike. An unknown shape or metal throws and
// ends the run. Coordinates are output pixels with y growing downwards.
constexpr int kWidth = 256, kHeight = 320, kSuper = 3;
constexpr float kPi = 3.14159265f;

using Rgb = engine::Color;
Rgb Hex(const std::string& s) { return engine::Color::FromHex(static_cast<unsigned>(std::stoul(s.substr(1, 6), nullptr, 16))); }
// There is no clamp here, so callers keep t within 0..1; Shade's weights are chosen or clamped to
// do so.
Rgb Mix(Rgb a, Rgb b, float t) { return engine::Color::Lerp(a, b, t); }
Rgb Scale(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k, a.a}; }

struct P {
  float x, y;
};
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
float Dot(P a, P b) { return a.x * b.x + a.y * b.y; }
float Len(P a) { return std::sqrt(Dot(a, a)); }
// As y grows downwards, a positive angle turns clockwise on screen: {1, 0} turned by 90 degrees
// becomes {0, 1}, which points down.
P Rot(P p, float deg) {
  float c = std::cos(deg * kPi / 180), s = std::sin(deg * kPi / 180);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// Signed distances in pixels, negative inside.
using Sdf = std::function<float(P)>;

Sdf Circle(P c, float r) {
  return [=](P p) { return Len(p - c) - r; };
}
Sdf Ellipse(P c, float rx, float ry) {  // a close approximation, good for shading edges
  return [=](P p) {
    // Squeezes the ellipse to a unit circle, where the length is 1 on the edge, then scales back
    // by the smaller radius. The distance is too short along the longer axis: with radii 100 and
    // 58, a point 10 pixels past the wide end gives 5.8. The outline comes out thicker there.
    P q{(p.x - c.x) / rx, (p.y - c.y) / ry};
    float k = Len(q);
    return (k - 1) * std::min(rx, ry);
  };
}
Sdf Box(P c, P half, float round = 0) {
  return [=](P p) {
    // The half size includes the rounding: the box is shrunk by round and grown again at the end.
    // For half {78, 26} and round 8, a point 78 to the side gives d.x = 8 and a result of 0, right
    // on the edge. Round should not exceed the smaller half; when equal to it, the ends are half
    // circles.
    P d{std::abs(p.x - c.x) - half.x + round, std::abs(p.y - c.y) - half.y + round};
    P o{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
    return Len(o) + std::min(std::max(d.x, d.y), 0.0f) - round;
  };
}
Sdf Segment(P a, P b, float r) {
  return [=](P p) {
    P pa = p - a, ba = b - a;
    // Finds the nearest point of the line from a to b, and the clamp gives the round ends. The two
    // points must differ, since the squared length is the divisor.
    float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
    return Len(P{pa.x - ba.x * h, pa.y - ba.y * h}) - r;
  };
}
Sdf Polygon(std::vector<P> v) {
  return [=](P p) {
    // Keeps the smallest squared distance to any edge and takes one root at the end. The list
    // needs distinct neighbouring corners, in either turning direction; the edge from last to
    // first is included because j starts at the last corner.
    float d = Dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
      P e = v[j] - v[i], w = p - v[i];
      float h = std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
      P b{w.x - e.x * h, w.y - e.y * h};
      d = std::min(d, Dot(b, b));
      // Flips the sign each time an edge crosses the horizontal ray from the point, so an odd
      // number of crossings means inside. Comparing with >= at one end and < at the other makes a
      // corner at exactly the point's height count once.
      bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
  };
}
Sdf Union(Sdf a, Sdf b) {
  // The lambda holds its own copies of both shapes, so temporaries can be passed in. The same goes
  // for Cut and Meet.
  return [=](P p) { return std::min(a(p), b(p)); };
}
Sdf Cut(Sdf a, Sdf b) {  // a without b
  // Negating b swaps its inside and outside. The sign of the result is right, but after a max the
  // value can be smaller than the true distance near corners, which affects only how the outlines
  // look.
  return [=](P p) { return std::max(a(p), -b(p)); };
}
Sdf Meet(Sdf a, Sdf b) {
  return [=](P p) { return std::max(a(p), b(p)); };
}
Sdf Below(float y) {  // the half plane under a line (larger y)
  return [=](P p) { return y - p.y; };
}
Sdf Star(P c, float outer, float inner, int points, float turn = 0) {
  std::vector<P> v;
  for (int i = 0; i < points * 2; ++i) {
    // Starts straight up at -90 degrees and alternates outer and inner corners: five points make
    // ten corners, 36 degrees apart.
    float a = (turn - 90 + 180.0f * i / points) * kPi / 180, r = i % 2 ? inner : outer;
    v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return Polygon(v);
}

// Chooses the branch in Shade. Metal and Stripe use the trophy's metal and Gem its gem colour,
// while the others have fixed colours. A new value needs its own case there.
enum class Finish { Metal, Gem, Wood, Plate, Glow, Stripe };
struct Part {
  Sdf shape;
  Finish finish;
  // Set by hand, not measured from the shape, so parts can share one shading: the lighthouse's
  // bands use the tower's 128 and 36, although the box that cuts them is much wider.
  float cx, halfWidth;  // the part's horizontal extent, for its round shading
};

struct Look {
  Rgb metal, metalDark, gem;
};

// A missing key, a malformed gem colour or an unknown metal throws, and main reports it.
Look LookOf(const nlohmann::json& look) {
  std::string metal = look.at("metal");
  Look l;
  if (metal == "bronze")
    l.metal = Hex("#D08A4E"), l.metalDark = Hex("#7A4520");
  else if (metal == "silver")
    l.metal = Hex("#D9E2EC"), l.metalDark = Hex("#6B7A8F");
  else if (metal == "gold")
    l.metal = Hex("#FFCC33"), l.metalDark = Hex("#A8690E");
  else
    throw std::runtime_error("unknown metal \"" + metal + "\"");
  l.gem = Hex(look.at("gem").get<std::string>());
  return l;
}

// The plinth and stem every trophy stands on; `stemTop` is where the figure starts.
void Plinth(std::vector<Part>& parts, float stemTop) {
  parts.push_back({Box({128, 282}, {78, 26}, 8), Finish::Wood, 128, 78});
  parts.push_back({Box({128, 284}, {46, 11}, 3), Finish::Plate, 128, 46});
  parts.push_back({Box({128, 250}, {52, 8}, 4), Finish::Metal, 128, 52});
  float stemBottom = 244, mid = (stemTop + stemBottom) / 2;
  // The extra 1 makes the stem overlap its neighbours. For a stemTop of 168 the middle is 206 and
  // the half height 39, so it spans 167 to 245 and runs into the foot that begins at 242.
  parts.push_back({Box({128, mid}, {11, (stemBottom - stemTop) / 2 + 1}), Finish::Metal, 128, 11});
  parts.push_back({Ellipse({128, mid}, 22, 10), Finish::Metal, 128, 22});
}

void Cup(std::vector<Part>& parts, P c, float r, float rim, bool handles) {
  if (handles) {
    for (float side : {-1.0f, 1.0f}) {
      // Handles are pushed before the bowl, which then covers the inner part of each ring.
      P h{c.x + side * (r + 6), c.y + r * 0.15f};
      parts.push_back({Cut(Circle(h, 30), Circle(h, 17)), Finish::Metal, h.x, 30});
    }
  }
  // Keeps the part of the circle below a line just above its centre; the rim box is centred on
  // that line and hides the flat cut. With r = 74 and c.y = 96 the cut is at 92.3.
  parts.push_back({Meet(Circle(c, r), Below(c.y - r * 0.05f)), Finish::Metal, c.x, r});
  parts.push_back({Box({c.x, c.y - r * 0.05f}, {r + 4, rim}, rim), Finish::Metal, c.x, r + 4});
}

std::vector<Part> Figure(const std::string& shape) {
  std::vector<Part> parts;
  if (shape == "cup") {
    // The plinth goes in first so that the figure covers the stem's top. The height given lies a
    // little inside the figure: this bowl ends at 170 and the stem starts near 168.
    Plinth(parts, 168);
    Cup(parts, {128, 96}, 74, 9, true);
    parts.push_back({Star({128, 128}, 22, 10, 5), Finish::Gem, 128, 22});
  } else if (shape == "goblet") {
    Plinth(parts, 186);
    parts.push_back({Meet(Ellipse({128, 120}, 50, 74), Below(70)), Finish::Metal, 128, 50});
    parts.push_back({Box({128, 70}, {54, 8}, 8), Finish::Metal, 128, 54});
    parts.push_back({Star({128, 38}, 30, 13, 5), Finish::Gem, 128, 30});
    parts.push_back({Circle({128, 130}, 13), Finish::Gem, 128, 13});
  } else if (shape == "bowl") {
    Plinth(parts, 166);
    parts.push_back({Meet(Ellipse({128, 118}, 100, 58), Below(112)), Finish::Metal, 128, 100});
    parts.push_back({Box({128, 112}, {104, 8}, 8), Finish::Metal, 128, 104});
    for (float x : {88.0f, 128.0f, 168.0f}) parts.push_back({Circle({x, 140}, 9), Finish::Gem, x, 9});
  } else if (shape == "shell") {
    Plinth(parts, 196);
    // The circle is centred on the hinge at (128, 196), from which the ribs below also spread.
    // They lean up to 51 degrees either way and reach 99 with their round ends, short of the fan's
    // radius of 104.
    Sdf fan = Meet(Circle({128, 196}, 104), Polygon({{128, 212}, {22, 128}, {40, 60}, {128, 30}, {216, 60}, {234, 128}}));
    parts.push_back({fan, Finish::Metal, 128, 100});
    for (int i = -3; i <= 3; ++i) {
      P tip = Rot({0, -96}, i * 17.0f);
      parts.push_back({Segment({128, 196}, {128 + tip.x, 196 + tip.y}, 3), Finish::Stripe, 128, 100});
    }
    parts.push_back({Circle({128, 190}, 14), Finish::Gem, 128, 14});
  } else if (shape == "coconut") {
    Plinth(parts, 176);
    Cup(parts, {128, 150}, 48, 7, false);
    parts.push_back({Circle({128, 92}, 52), Finish::Metal, 128, 52});
    for (float side : {-1.0f, 1.0f})
      parts.push_back({Ellipse({128 + side * 26, 38}, 30, 11), Finish::Gem, 128 + side * 26, 30});
    parts.push_back({Circle({128, 92}, 10), Finish::Stripe, 128, 10});
  } else if (shape == "sun") {
    Plinth(parts, 170);
    parts.push_back({Star({128, 96}, 86, 54, 12), Finish::Metal, 128, 86});
    parts.push_back({Circle({128, 96}, 46), Finish::Gem, 128, 46});
    parts.push_back({Box({128, 158}, {26, 10}, 6), Finish::Metal, 128, 26});
  } else if (shape == "lighthouse") {
    Plinth(parts, 236);
    parts.push_back({Polygon({{92, 236}, {108, 86}, {148, 86}, {164, 236}}), Finish::Metal, 128, 36});
    // Meeting the tower's own outline with a wide box makes the bands follow its taper. The
    // corners must match those of the tower above.
    for (float y : {118.0f, 170.0f, 222.0f})
      parts.push_back({Meet(Polygon({{92, 236}, {108, 86}, {148, 86}, {164, 236}}), Box({128, y}, {80, 12})), Finish::Gem,
                       128, 36});
    parts.push_back({Box({128, 70}, {28, 18}, 4), Finish::Glow, 128, 28});
    parts.push_back({Box({128, 88}, {36, 5}, 3), Finish::Metal, 128, 36});
    parts.push_back({Polygon({{96, 54}, {128, 22}, {160, 54}}), Finish::Metal, 128, 32});
  } else if (shape == "wave") {
    Plinth(parts, 206);
    // A breaking crest: a thick curl open to the lower right, rising out of the water.
    Sdf curl = Cut(Circle({120, 118}, 78), Circle({150, 138}, 50));
    Sdf water = Union(Box({128, 198}, {80, 14}, 12), Circle({70, 186}, 22));
    parts.push_back({Union(curl, water), Finish::Metal, 120, 80});
    for (P foam : {P{196, 104}, P{186, 78}, P{206, 128}}) parts.push_back({Circle(foam, 9), Finish::Gem, foam.x, 9});
    for (float x : {96.0f, 132.0f, 168.0f}) parts.push_back({Circle({x, 196}, 6), Finish::Stripe, x, 6});
  } else if (shape == "star") {
    Plinth(parts, 172);
    parts.push_back({Star({128, 100}, 92, 40, 5), Finish::Metal, 128, 92});
    parts.push_back({Star({128, 104}, 34, 15, 5), Finish::Gem, 128, 34});
  } else if (shape == "palm") {
    Plinth(parts, 226);
    for (int i = 0; i < 5; ++i) {
      float y0 = 226 - i * 30, y1 = y0 - 30;
      // The squared index bends the trunk more with height: x goes 118, 119.2, 122.8, 128.8,
      // 137.2, 148. Each piece starts where the last ended.
      float x0 = 118 + (i * i) * 1.2f, x1 = 118 + ((i + 1) * (i + 1)) * 1.2f;
      parts.push_back({Segment({x0, y0}, {x1, y1}, 13 - i), Finish::Metal, (x0 + x1) / 2, 13});
    }
    // This is the end of the fifth trunk piece, 118 + 5 * 5 * 1.2 = 148 at height 76; it must
    // change along with the loop above.
    P top{118 + 25 * 1.2f, 76};
    // Fronds fan out all round the crown and droop at their tips.
    for (int i = 0; i < 7; ++i) {
      float a = -185 + i * 32.0f;
      P dir = Rot({1, 0}, a);
      P mid{top.x + dir.x * 46, top.y + dir.y * 34};
      P tip{top.x + dir.x * 78, top.y + dir.y * 40 + 22};
      parts.push_back({Union(Segment(top, mid, 11), Segment(mid, tip, 7)), Finish::Gem, mid.x, 40});
    }
    parts.push_back({Circle({top.x - 6, top.y + 12}, 10), Finish::Metal, top.x, 10});
    parts.push_back({Circle({top.x + 10, top.y + 14}, 10), Finish::Metal, top.x, 10});
  } else if (shape == "swirl") {
    Plinth(parts, 180);
    Cup(parts, {128, 156}, 40, 6, false);
    parts.push_back({Circle({128, 92}, 70), Finish::Metal, 128, 70});
    for (int i = 0; i < 3; ++i) {
      Sdf arm = [i](P p) {
        P q = p - P{128, 92};
        float r = Len(q), a = std::atan2(q.y, q.x) + i * 2 * kPi / 3;
        // Subtracting r / 18 turns the pattern by a radian every 18 pixels outwards, which curves
        // the arms. The added 100 pi is a whole 150 periods, so it keeps fmod's input positive
        // without moving the pattern.
        float phase = std::fmod(a - r / 18.0f + 100 * kPi, 2 * kPi / 3);
        // Turns the angle from an arm's middle into a scaled arc length, so the band keeps its
        // width instead of widening outwards; r - 64 ends it inside the ball of radius 70.
        return std::max(std::abs(phase - kPi / 3) * r * 0.45f - 7, r - 64);
      };
      parts.push_back({arm, Finish::Gem, 128, 70});
    }
    parts.push_back({Circle({128, 92}, 12), Finish::Glow, 128, 12});
  } else if (shape == "crown") {
    Plinth(parts, 180);
    Cup(parts, {128, 120}, 80, 9, true);
    Sdf crown = Polygon({{58, 72}, {70, 18}, {96, 52}, {128, 8}, {160, 52}, {186, 18}, {198, 72}});
    parts.push_back({crown, Finish::Metal, 128, 70});
    for (P g : {P{70, 26}, P{128, 18}, P{186, 26}}) parts.push_back({Circle(g, 9), Finish::Gem, g.x, 9});
    parts.push_back({Star({128, 146}, 26, 11, 5), Finish::Gem, 128, 26});
  } else {
    throw std::runtime_error("unknown trophy shape \"" + shape + "\"");
  }
  return parts;
}

// The locked look returns before any shading, so finish and metal play no part in it.
Rgb Shade(const Part& part, P p, const Look& look, bool locked) {
  if (locked) return Hex("#2E3A52");
  // Round objects: lit from the upper left, a bright band left of the centre, dark edges.
  float t = part.halfWidth > 0 ? std::clamp((p.x - part.cx) / part.halfWidth, -1.0f, 1.0f) : 0;
  // Falls from 1 at the middle to 0.62 at the sides.
  float round = 0.62f + 0.38f * (1 - t * t);
  // The highlight peaks at t = -0.38 and fades fast: at the centre it is already down to about
  // 0.03.
  float band = std::exp(-std::pow((t + 0.38f) / 0.2f, 2.0f));
  float vertical = 1.05f - 0.25f * (p.y / kHeight);
  switch (part.finish) {
    case Finish::Metal: {
      // The clamp is needed because vertical starts at 1.05, so the product can pass 1 near the
      // top of the picture.
      Rgb base = Mix(look.metalDark, look.metal, std::clamp(round * vertical, 0.0f, 1.0f));
      return Mix(base, Rgb(1, 1, 1, 1), band * 0.55f);
    }
    case Finish::Gem: {
      Rgb base = Scale(look.gem, 0.7f + 0.3f * round);
      return Mix(base, Rgb(1, 1, 1, 1), band * 0.4f);
    }
    case Finish::Stripe: return Mix(look.metalDark, look.metal, 0.35f);
    case Finish::Glow: return Mix(Hex("#FFF3B0"), Rgb(1, 1, 1, 1), band);
    case Finish::Wood: return Mix(Hex("#3B2314"), Hex("#7A4A2A"), round * 0.8f + band * 0.2f);
    case Finish::Plate: return Mix(Hex("#B8862E"), Hex("#FFE08A"), round * 0.7f + band * 0.3f);
  }
  return Rgb(1, 0, 1, 1);
}

engine::Bitmap Draw(const std::vector<Part>& parts, const Look& look, bool locked) {
  engine::Bitmap out(kWidth, kHeight);
  const float outline = 2.5f;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSuper; ++sy)
        for (int sx = 0; sx < kSuper; ++sx) {
          P p{x + (sx + 0.5f) / kSuper, y + (sy + 0.5f) / kSuper};
          const Part* top = nullptr;
          // topD is the depth inside the visible part, and anyD the distance to the nearest part
          // of all. The first draws the edges between parts, the second the outline round the
          // whole figure.
          float topD = 1e9f, anyD = 1e9f;
          for (const Part& part : parts) {
            float d = part.shape(p);
            anyD = std::min(anyD, d);
            // The last part that holds the sample wins, with no break, because later parts lie in
            // front.
            if (d <= 0) top = &part, topD = d;
          }
          if (!top && anyD > outline) continue;
          Rgb c;
          if (!top) {
            c = locked ? Hex("#1A2233") : Scale(look.metalDark, 0.45f);  // the outline round the outside
          } else {
            c = Shade(*top, p, look, locked);
            // Darkens a rim 2.5 pixels deep inside each visible part, so overlapping parts of the
            // same metal remain distinct.
            if (topD > -outline) c = Mix(c, locked ? Hex("#1A2233") : Scale(look.metalDark, 0.55f), 0.6f);
          }
          r += c.r, g += c.g, b += c.b, a += 1;
        }
      const float n = kSuper * kSuper;
      size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
      // Without covered samples there is nothing to average, and dividing by a would fail; the
      // pixel keeps what the new bitmap holds.
      if (a == 0) continue;
      // Divides by the covered samples, not all nine, so edge pixels keep their full colour and
      // don't darken.
      out.rgba[i + 0] = static_cast<uint8_t>(std::clamp(r / a, 0.0f, 1.0f) * 255 + 0.5f);
      out.rgba[i + 1] = static_cast<uint8_t>(std::clamp(g / a, 0.0f, 1.0f) * 255 + 0.5f);
      out.rgba[i + 2] = static_cast<uint8_t>(std::clamp(b / a, 0.0f, 1.0f) * 255 + 0.5f);
      // Coverage becomes transparency: three of nine samples give 85. A fully covered pixel is
      // 255, or 217 in the locked look.
      out.rgba[i + 3] = static_cast<uint8_t>(std::clamp(a / n, 0.0f, 1.0f) * (locked ? 0.85f : 1.0f) * 255 + 0.5f);
    }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::string assets = argc > 1 ? argv[1] : "assets";
  try {
    std::ifstream in(assets + "/data/trophies.json");
    // Checked apart from the parse so that an absent file gives a message with its path rather
    // than a JSON error.
    if (!in) throw std::runtime_error("cannot read " + assets + "/data/trophies.json");
    nlohmann::json data = nlohmann::json::parse(in);
    int n = 0;
    for (const auto& t : data.at("trophies")) {
      std::vector<Part> parts = Figure(t.at("look").at("shape"));
      Look look = LookOf(t.at("look"));
      // The locked picture is drawn only once the unlocked one has been written. A failure throws
      // with the trophy's id, and files already written stay.
      if (!Draw(parts, look, false).WritePng(assets + "/" + t.at("unlockedSprite").get<std::string>()) ||
          !Draw(parts, look, true).WritePng(assets + "/" + t.at("lockedSprite").get<std::string>()))
        throw std::runtime_error("cannot write the pictures of trophy " + std::to_string(t.at("id").get<int>()));
      ++n;
    }
    std::printf("gen_trophy_art: %d trophies in %s/ui/trophies\n", n, assets.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gen_trophy_art: %s\n", e.what());
    return 1;
  }
  return 0;
}
