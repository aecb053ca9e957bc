/*
 * Checks the sphere a TargetGroup puts around its members, and that a virtual camera following the
 * group keeps them all in view. The first test changes members, weights and radii and reads the
 * sphere after each change. The second runs the whole chain for several screen shapes: group,
 * VirtualCamera, CameraBrain and finally the real Camera, whose projection is then measured.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/TargetGroup.h"
#include "engine/render/VirtualCamera.h"
#include "support/EngineFixture.h"

using namespace engine;
using netkick::testing::EngineTest;

namespace {

class TargetGroupTest : public EngineTest {
 protected:
  // The transform belongs to its scene object, so the pointer is good only until that object or
  // the engine is destroyed.
  Transform* At(Vector3 p) {
    SceneObject* o = CreateObject("member");
    o->transform().SetPosition(p);
    return &o->transform();
  }
};

TEST_F(TargetGroupTest, SphereCoversCountedMembersWithTheirRadii) {
  auto* group = CreateObject("group")->AddComponent<TargetGroup>();
  EXPECT_TRUE(group->IsEmpty());
  Transform* a = At({-4, 0, 0});
  Transform* b = At({4, 0, 0});
  Transform* ignored = At({100, 0, 0});
  group->AddMember(a, 1, 1);
  group->AddMember(b, 1, 2);
  group->AddMember(ignored, 0, 5);  // weight 0: not counted
  BoundingSphere s = group->Sphere();
  // The ends are -4 - 1 = -5 and 4 + 2 = 6, so the centre is 0.5 and the radius half of 11.
  EXPECT_NEAR(s.center.x, 0.5f, 1e-5f);  // box from -5 to 6
  EXPECT_NEAR(s.radius, 5.5f, 1e-5f);

  group->AddMember(b, 1, 1);  // again: updates, does not duplicate
  EXPECT_EQ(group->members().size(), 3u);
  EXPECT_NEAR(group->Sphere().radius, 5, 1e-5f);

  group->positionMode = TargetGroup::PositionMode::GroupAverage;
  group->AddMember(a, 3, 1);
  // The average is weighted: (3 x -4 + 1 x 4) / 4 = -2.
  EXPECT_NEAR(group->Sphere().center.x, -2, 1e-5f);

  Destroy(&b->Object());
  Step();
  EXPECT_NEAR(group->Sphere().center.x, -4, 1e-5f);  // a destroyed member drops out
  group->RemoveMember(a);
  EXPECT_TRUE(group->IsEmpty());
}

struct FramingCase {
  const char* name;
  int width, height;
  GroupFraming mode;
};

TEST_F(TargetGroupTest, VirtualCameraKeepsEveryMemberInFrame) {
  const FramingCase cases[] = {{"portrait dolly", 540, 960, GroupFraming::Dolly},
                               {"landscape dolly", 1280, 720, GroupFraming::Dolly},
                               {"portrait zoom", 540, 960, GroupFraming::Zoom}};
  for (const FramingCase& c : cases) {
    SCOPED_TRACE(c.name);
    Screen::Set(c.width, c.height);
    engine_.reset();  // the old engine first, so the new one becomes current
    engine_ = std::make_unique<Engine>();
    SceneObject* camObj = CreateObject("Main Camera");
    Camera* cam = camObj->AddComponent<Camera>();
    camObj->AddComponent<CameraBrain>();
    auto* group = CreateObject("group")->AddComponent<TargetGroup>();
    struct M {
      Vector3 p;
      float r;
    };
    // The members span 11 units in depth and 8.6 sideways, so a narrow screen and a wide one are
    // limited by different members.
    const M members[] = {{{0.4f, 0, -5.4f}, 1.3f}, {{-0.3f, 0, 5.6f}, 1.3f}, {{-4.3f, 1.2f, 0}, 0.6f}, {{4.3f, 1.2f, 0}, 0.6f}};
    for (const M& m : members) group->AddMember(At(m.p), 1, m.r);
    auto* v = CreateObject("vcam")->AddComponent<VirtualCamera>();
    v->SetFollow(&group->transform());
    v->SetLookAt(&group->transform());
    v->followOffset = Vector3(0, 8.5f, -19);
    v->groupFraming = c.mode;
    v->groupFramingSize = 0.9f;
    v->fieldOfView = 50;
    // One frame lets the virtual camera work out its framing and the brain pass it to the real
    // camera, which is read below.
    Step();

    // Every member's sphere lies inside the framed share of the view, and the fit is tight.
    float worst = 0;
    for (const M& m : members) {
      Vector3 right = cam->transform().right(), up = cam->transform().up();
      // The four points where the sphere reaches farthest along the camera's own right and up axes
      // stand in for its outline.
      for (Vector3 edge : {m.p + right * m.r, m.p - right * m.r, m.p + up * m.r, m.p - up * m.r}) {
        Vector3 vp = cam->WorldToViewportPoint(edge);
        // A point behind the camera could still project to a position inside the screen, so depth
        // is checked first.
        ASSERT_GT(vp.z, 0);
        // Viewport coordinates run from 0 to 1 with the centre at 0.5: x = 0.95 gives 0.45 x 2 =
        // 0.9, just the framed share asked for.
        float off = std::max(std::abs(vp.x - 0.5f), std::abs(vp.y - 0.5f)) * 2;  // 1 at the screen edge
        EXPECT_LE(off, 0.9f + 0.03f);
        worst = std::max(worst, off);
      }
    }
    // Without this lower bound, a camera that simply backs far away would pass as well.
    EXPECT_GT(worst, 0.8f);
  }
}

}  // namespace
