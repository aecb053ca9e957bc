/*
 * Turns an image's rectangle, sprite and colour into quads or a fan for the MeshBuilder. Populate
 * gets the rectangle from DrawRect and picks the sliced, filled or plain form; a sliced image
 * without a sprite or border is drawn as one plain quad. Outside the sliced form, UVAt maps points
 * through the whole drawn rectangle, so a partly filled image shows part of its sprite instead of
 * squeezing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/MeshBuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
const std::shared_ptr<Texture> kNoTexture;
}

Rect Image::DrawRect() const {
  Rect r = rectTransform().rect();
  if (!preserveAspect || !sprite || type == ImageType::Sliced || r.width <= 0 || r.height <= 0) return r;
  float a = sprite->aspect();
  // The rectangle is wider than the sprite, so the width shrinks: a square sprite in 200 x 100 is
  // drawn 100 wide, 50 in from the left.
  if (r.width / r.height > a) {
    float w = r.height * a;
    return Rect(r.x + (r.width - w) * 0.5f, r.y, w, r.height);
  }
  float h = r.width / a;
  return Rect(r.x, r.y + (r.height - h) * 0.5f, r.width, h);
}

Vector2 Image::UVAt(const Rect& r, Vector2 local) const {
  Vector2 f((local.x - r.x) / std::max(r.width, 1e-6f), (local.y - r.y) / std::max(r.height, 1e-6f));
  return sprite ? sprite->UV(f) : f;
}

void Image::Populate(MeshBuilder& mb) {
  Rect r = DrawRect();
  Color c = drawColor();
  if (r.width <= 0 || r.height <= 0) return;
  if (type == ImageType::Sliced && sprite && sprite->border != Vector4(0)) {
    PopulateSliced(mb, r, c);
  } else if (type == ImageType::Filled) {
    PopulateFilled(mb, r, c);
  } else {
    Vector2 p[4] = {r.min(), {r.xMax(), r.yMin()}, r.max(), {r.xMin(), r.yMax()}};
    Vector2 uv[4] = {UVAt(r, p[0]), UVAt(r, p[1]), UVAt(r, p[2]), UVAt(r, p[3])};
    mb.AddQuad(p, uv, c, sprite ? sprite->texture : kNoTexture);
  }
}

void Image::PopulateSliced(MeshBuilder& mb, const Rect& r, const Color& c) {
  // Borders in canvas units; when the rectangle is smaller than both borders together they
  // shrink in proportion rather than overlap.
  float unit = 100.0f / std::max(sprite->pixelsPerUnit, 1e-3f) / std::max(pixelsPerUnitMultiplier, 1e-3f);
  // At 100 pixels per unit and a multiplier of 1, a border pixel covers one canvas unit; a
  // multiplier of 2 halves that.
  Vector4 b = sprite->border * unit;  // left, bottom, right, top
  // Borders of 30 and 30 in a width of 40 scale by 2/3 to 20 each; the middle column is then empty
  // and the loop skips it.
  float sx = b.x + b.z > r.width ? r.width / (b.x + b.z) : 1.0f;
  float sy = b.y + b.w > r.height ? r.height / (b.y + b.w) : 1.0f;
  float xs[4] = {r.xMin(), r.xMin() + b.x * sx, r.xMax() - b.z * sx, r.xMax()};
  float ys[4] = {r.yMin(), r.yMin() + b.y * sy, r.yMax() - b.w * sy, r.yMax()};
  const Vector4& pb = sprite->border;
  // The cuts in the sprite come from the unscaled border, so a shrunken corner still shows the
  // whole corner of the artwork.
  float fx[4] = {0, pb.x / sprite->rect.width, 1 - pb.z / sprite->rect.width, 1};
  float fy[4] = {0, pb.y / sprite->rect.height, 1 - pb.w / sprite->rect.height, 1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter) continue;
      if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
      Vector2 p[4] = {{xs[i], ys[j]}, {xs[i + 1], ys[j]}, {xs[i + 1], ys[j + 1]}, {xs[i], ys[j + 1]}};
      Vector2 uv[4] = {sprite->UV({fx[i], fy[j]}), sprite->UV({fx[i + 1], fy[j]}), sprite->UV({fx[i + 1], fy[j + 1]}),
                       sprite->UV({fx[i], fy[j + 1]})};
      mb.AddQuad(p, uv, c, sprite->texture);
    }
}

void Image::PopulateFilled(MeshBuilder& mb, const Rect& r, const Color& c) {
  if (fillAmount_ <= 0) return;
  if (fillMethod == FillMethod::Radial360) {
    PopulateRadial(mb, r, c);
    return;
  }
  Rect f = r;
  if (fillMethod == FillMethod::Horizontal) {
    f.width = r.width * fillAmount_;
    if (fillOrigin == 1) f.x = r.xMax() - f.width;
  } else {
    f.height = r.height * fillAmount_;
    if (fillOrigin == 1) f.y = r.yMax() - f.height;
  }
  Vector2 p[4] = {f.min(), {f.xMax(), f.yMin()}, f.max(), {f.xMin(), f.yMax()}};
  Vector2 uv[4] = {UVAt(r, p[0]), UVAt(r, p[1]), UVAt(r, p[2]), UVAt(r, p[3])};
  mb.AddQuad(p, uv, c, sprite ? sprite->texture : kNoTexture);
}

void Image::PopulateRadial(MeshBuilder& mb, const Rect& r, const Color& c) {
  // A fan from the centre: the boundary point where the sweep starts, every corner inside the
  // sweep in order, and the boundary point where it ends.
  Vector2 centre = r.center();
  Vector2 half = r.size() * 0.5f;
  static const float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
  float start = kStart[std::clamp(fillOrigin, 0, 3)] * kDeg2Rad;
  float dir = fillClockwise ? -1.0f : 1.0f;
  float sweep = fillAmount_ * 2 * kPi;
  // Follows a ray from the centre to the first side it meets. With half = (50, 20) and angle 0, tx
  // is 50 and ty is huge, so the point is 50 to the right.
  auto boundary = [&](float angle) {
    Vector2 d(std::cos(angle), std::sin(angle));
    float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
    float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
    return centre + d * std::min(tx, ty);
  };
  std::vector<std::pair<float, Vector2>> corners;
  for (Vector2 k : {Vector2(1, 1), Vector2(-1, 1), Vector2(-1, -1), Vector2(1, -1)}) {
    Vector2 p = centre + half * k;
    float a = std::atan2(p.y - centre.y, p.x - centre.x);
    // How far the sweep travels to reach this corner, from 0 to a full turn; adding 4 pi keeps
    // fmod's input positive. In a square filled clockwise from the bottom, the bottom-left corner
    // lies at 45 degrees and the top-left at 135, so a quarter fill takes in only the first.
    float along = std::fmod((a - start) * dir + 4 * kPi, 2 * kPi);
    // A corner right at the start is left out because boundary(start) already gives that point.
    if (along > 1e-5f && along < sweep) corners.push_back({along, p});
  }
  std::sort(corners.begin(), corners.end(), [](auto& x, auto& y) { return x.first < y.first; });
  std::vector<Vector2> pos{centre, boundary(start)};
  for (auto& k : corners) pos.push_back(k.second);
  pos.push_back(boundary(start + dir * sweep));
  std::vector<Vector2> uv;
  for (Vector2 p : pos) uv.push_back(UVAt(r, p));
  mb.AddFan(pos.data(), uv.data(), static_cast<int>(pos.size()), c, sprite ? sprite->texture : kNoTexture);
}

}  // namespace engine
