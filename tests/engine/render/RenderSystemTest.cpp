/*
 * Checks which objects end up in a RenderFrame and in what order, and how overlays, materials and
 * screenshots behave around it. The fixture sets up a portrait screen and a camera, Cube adds
 * meshes to the scene, and Build asks the RenderSystem for a frame that can be inspected without
 * drawing it. A frame holds a list of opaque and blended draws per camera view, plus the shadow
 * casters and the overlay lists. Tests that need time to pass or the back end to run call Step.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Console.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "support/EngineFixture.h"

using namespace engine;
using netkick::testing::EngineTest;

namespace {

class RenderSystemTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::Set(540, 960);
    SceneObject* cam = CreateObject("Main Camera");
    // The camera looks along +z from here, so an object at z has depth z + 10, and one below z =
    // -10 is behind it.
    cam->transform().SetPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
  }
  // A default argument is evaluated at each call, so cubes made without a material get one each
  // rather than sharing it.
  MeshRenderer* Cube(Vector3 at, std::shared_ptr<Material> m = Material::Lit(Color(1, 0, 0))) {
    SceneObject* o = CreateObject("cube");
    o->transform().SetPosition(at);
    return o->AddComponent<MeshRenderer>(Primitives::Box(), std::move(m));
  }
  RenderFrame Build() {
    RenderFrame f;
    RenderSystem::Get()->BuildFrame(f, 540, 960);
    return f;
  }
  Camera* camera = nullptr;
};

TEST_F(RenderSystemTest, FrameHoldsWhatTheCameraSeesSorted) {
  MeshRenderer* visible = Cube({0, 0, 0});
  Cube({0, 0, -30});  // behind the camera
  Cube({500, 0, 0});  // far off to the side
  MeshRenderer* hidden = Cube({1, 0, 0});
  hidden->SetEnabled(false);
  MeshRenderer* otherLayer = Cube({-1, 0, 0});
  otherLayer->Object().SetLayer(11);
  // Clears bit 11 and leaves the other layers visible, so only the cube on layer 11 is masked out.
  camera->cullingMask = ~(1u << 11);
  MeshRenderer* nearGlass = Cube({0, 0, -5}, Material::Transparent(Color(1, 1, 1, 0.5f)));
  MeshRenderer* farGlass = Cube({0, 0, 20}, Material::Transparent(Color(1, 1, 1, 0.5f)));
  auto* line = CreateObject("line")->AddComponent<LineRenderer>();
  line->SetPositions({{0, 0, 5}, {1, 0, 5}});

  RenderFrame f = Build();
  ASSERT_EQ(f.viewCount, 1u);
  const ViewDraws& v = f.views[0];
  ASSERT_EQ(v.opaque.size(), 1u);
  EXPECT_EQ(v.opaque[0].mesh, visible->mesh.get());
  // Blending needs the farthest drawn first: the depths are 30 for the far glass, 15 for the line
  // and 5 for the near glass. They were created in another order, so the sort is what is tested.
  ASSERT_EQ(v.blended.size(), 3u);  // far glass, the line, near glass: far to near
  EXPECT_EQ(v.blended[0].draw.mesh, farGlass->mesh.get());
  // A line has no mesh of its own; its null mesh marks geometry built for this frame, given as a
  // range of indices. One segment takes 6.
  EXPECT_EQ(v.blended[1].draw.mesh, nullptr);
  EXPECT_EQ(v.blended[1].indexCount, 6u);
  EXPECT_EQ(v.blended[2].draw.mesh, nearGlass->mesh.get());
  EXPECT_EQ(f.shadow.enabled, false);  // no light
  EXPECT_EQ(RenderSystem::Get()->lastFrameStats().opaqueDraws, 1);
}

TEST_F(RenderSystemTest, DestroyedAndDisabledComponentsLeaveTheFrame) {
  MeshRenderer* a = Cube({0, 0, 0});
  Cube({1, 0, 0});
  auto* ps = CreateObject("fx")->AddComponent<ParticleSystem>();
  ps->Emit(3);
  EXPECT_EQ(Build().views[0].opaque.size(), 2u);
  // The three particles share one blended draw.
  EXPECT_EQ(Build().views[0].blended.size(), 1u);
  Destroy(&a->Object());
  ps->Object().SetActive(false);
  // Gives the destruction a frame to take effect before the scene is collected again.
  Step();
  RenderFrame f = Build();
  EXPECT_EQ(f.views[0].opaque.size(), 1u);
  EXPECT_TRUE(f.views[0].blended.empty());
  camera->Object().SetActive(false);
  // No active camera means no view at all, not an empty one.
  EXPECT_EQ(Build().viewCount, 0u);
}

TEST_F(RenderSystemTest, ShadowCastersOutsideTheLightsBoxAreLeftOut) {
  SceneObject* sun = CreateObject("sun");
  sun->transform().SetEulerAngles({60, 0, 0});
  sun->AddComponent<Light>();
  MeshRenderer* near = Cube({0, 0, 0});
  Cube({500, 0, 0});
  MeshRenderer* unseen = Cube({0, 0, -12});  // behind the camera, yet its shadow may fall in view
  RenderFrame f = Build();
  ASSERT_TRUE(f.shadow.enabled);
  // Casters are chosen by the light's box and not by the camera's view, so the cube 2 units behind
  // the camera stays while the one at x = 500 goes.
  ASSERT_EQ(f.shadow.casters.size(), 2u);
  EXPECT_EQ(f.shadow.casters[0].mesh, near->mesh.get());
  EXPECT_EQ(f.shadow.casters[1].mesh, unseen->mesh.get());
}

TEST_F(RenderSystemTest, RendererOwnMaterialLeavesTheSharedOneAlone) {
  auto shared = Material::Lit(Color(1, 1, 1));
  MeshRenderer* a = Cube({0, 0, 0}, shared);
  MeshRenderer* b = Cube({1, 0, 0}, shared);
  // The first call to material() gives this renderer a copy and puts it in its sharedMaterial;
  // later calls return that same copy. Changing the colour through sharedMaterial instead would
  // recolour b as well.
  a->material().SetColor("_Color", Color(0, 1, 0));
  a->material().SetColor("_TintColor", Color(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(shared->color, Color(1, 1, 1));
  EXPECT_EQ(b->sharedMaterial, shared);
  // Colour times tint, channel by channel: (0, 1, 0) x 0.5 gives (0, 0.5, 0), and alpha stays 1.
  EXPECT_EQ(a->sharedMaterial->finalColor(), Color(0, 0.5f, 0, 1));
  EXPECT_EQ(&a->material(), &a->material());  // copied once
}

TEST_F(RenderSystemTest, OverlayListsNeverPileUpAndDrawInSortOrder) {
  DrawList2D top, bottom;
  top.sortOrder = 10;
  bottom.sortOrder = -1;
  // Submit is given an address, and the frame holds that same address, so a list must outlive the
  // frame it is submitted for.
  Overlay::Submit(&top);
  Overlay::Submit(&bottom);
  RenderFrame f = Build();
  ASSERT_EQ(f.overlay.size(), 2u);
  // The lower sortOrder comes first and is painted underneath, although this list was submitted
  // last.
  EXPECT_EQ(f.overlay[0], &bottom);
  EXPECT_EQ(f.overlay[1], &top);
  Step();  // headless: nothing drawn, still cleared
  EXPECT_TRUE(Overlay::Lists().empty());

  // A drawing engine hands the lists to its back end, then clears them too.
  engine_.reset();
  EngineConfig drawing;
  drawing.headless = false;
  engine_ = std::make_unique<Engine>(drawing);
  // The RenderSystem takes ownership on the next line. The raw pointer is kept only to read the
  // counter and is valid as long as the system holds this back end.
  auto* backend = new NullBackend();
  RenderSystem::Get()->SetBackend(std::unique_ptr<RenderBackend>(backend));
  // The fixture's camera went with the old engine and its pointer must not be used here, so this
  // engine gets one of its own.
  CreateObject("cam")->AddComponent<Camera>();
  Overlay::Submit(&top);
  Step();
  EXPECT_EQ(backend->framesDrawn(), 1);
  EXPECT_EQ(RenderSystem::Get()->lastFrameStats().overlayLists, 1);
  EXPECT_TRUE(Overlay::Lists().empty());
}

TEST_F(RenderSystemTest, ScreenshotWithoutARendererFailsLoudly) {
  std::string path = dataDir() + "/Screenshots/shot.png";
  // Both start at the opposite of what is expected, so a callback that never runs fails the test.
  bool reported = false, written = true;
  Screenshot::taken() += Delegate<void(const std::string&, bool)>::FromCallable([&](const std::string& p, bool ok) {
    reported = p == path;
    written = ok;
  });
  Screenshot::Capture(path);
  Step();
  EXPECT_TRUE(reported);
  EXPECT_FALSE(written);
  EXPECT_TRUE(Console::HistoryContains("not taken", LogType::Error));
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
