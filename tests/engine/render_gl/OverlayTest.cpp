#include <gtest/gtest.h>

#include "GlFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

class OverlayTest : public netkick::testing::GlTest {};

void Quad(DrawList2D& list, Rect r, Color color, Vector2 uv0 = {0, 0}, Vector2 uv1 = {1, 1}) {
  uint32_t base = static_cast<uint32_t>(list.vertices.size());
  Vector4 c = color.ToVec4();
  list.vertices.push_back({{r.xMin(), r.yMin()}, {uv0.x, uv1.y}, c});
  list.vertices.push_back({{r.xMax(), r.yMin()}, {uv1.x, uv1.y}, c});
  list.vertices.push_back({{r.xMax(), r.yMax()}, {uv1.x, uv0.y}, c});
  list.vertices.push_back({{r.xMin(), r.yMax()}, {uv0.x, uv0.y}, c});
  list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

TEST_F(OverlayTest, ListsDrawInSortOrderWithClipsTexturesAndCoverage) {
  Open(200, 200);
  Camera* cam = CreateObject("cam")->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color(0, 0, 0);

  DrawList2D back, front;
  back.sortOrder = 0;
  front.sortOrder = 5;
  // Back: red everywhere.
  Quad(back, Rect(0, 0, 200, 200), Color(1, 0, 0));
  back.commands.push_back({nullptr, Rect(), 0, 6, false});
  // Front: green over the left half, clipped to the bottom half.
  Quad(front, Rect(0, 0, 100, 200), Color(0, 1, 0));
  front.commands.push_back({nullptr, Rect(0, 0, 200, 100), 0, 6, false});
  // Front: a coverage texture (left texel empty, right texel full) in blue, top right.
  auto coverage = std::make_shared<Texture>(2, 1, std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 255});
  coverage->linearFilter = false;
  Quad(front, Rect(100, 100, 100, 100), Color(0, 0, 1));
  front.commands.push_back({coverage, Rect(), 6, 6, true});
  // A command past the end of the list is ignored.
  front.commands.push_back({nullptr, Rect(), 600, 6, false});

  Overlay::Submit(&front);  // submitted first, drawn last
  Overlay::Submit(&back);
  Step();
  EXPECT_TRUE(Overlay::Lists().empty());
  Bitmap img = Grab();
  auto at = [&](int x, int yUp) { return img.At(x, img.height - 1 - yUp); };
  EXPECT_EQ(at(50, 50), Color(0, 1, 0, 1));   // bottom left: green inside the clip
  EXPECT_EQ(at(50, 150), Color(1, 0, 0, 1));  // top left: clipped away, red shows
  EXPECT_EQ(at(150, 50), Color(1, 0, 0, 1));  // bottom right: red
  EXPECT_EQ(at(125, 150), Color(1, 0, 0, 1)); // empty coverage keeps what was under it
  EXPECT_EQ(at(175, 150), Color(0, 0, 1, 1)); // full coverage in the vertex colour

  Step();  // nothing submitted: only the camera's clear
  EXPECT_EQ(Grab().At(100, 100), Color(0, 0, 0, 1));
}

}  // namespace

// A canvas destroyed by the frame's deferred destruction (after its list was submitted, before it
// is drawn) is left out of that frame instead of being read after it is freed.
TEST_F(OverlayTest, ACanvasDestroyedAtTheEndOfAFrameIsNotDrawnFromFreedMemory) {
  Open(100, 100);
  Camera* cam = CreateObject("cam")->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color(0, 0, 0);
  SceneObject* o = &RectTransform::Create("Curtain")->Object();
  o->AddComponent<Canvas>();
  o->AddComponent<Image>()->SetColor(Color(1, 1, 1));
  Step();
  EXPECT_EQ(Grab().At(50, 50), Color(1, 1, 1, 1));
  Destroy(o);
  Step();
  EXPECT_EQ(Grab().At(50, 50), Color(0, 0, 0, 1));
}
