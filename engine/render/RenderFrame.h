#pragma once
// One frame as the back ends receive it: culled and sorted draws per camera, the light, the
// shadow caster list and the overlay. Built by the render system, so a back end only draws.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/DynamicMesh.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"

namespace engine {

struct MeshDraw {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  Matrix4 model{1.0f};
  bool receiveShadows = true;
  float distance = 0;  // along the view, for sorting
};

// A blended draw: a mesh, or a range of the view's dynamic geometry when mesh is null.
struct BlendedDraw {
  MeshDraw draw;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  int renderQueue = 0;
};

struct ViewDraws {
  Rect viewport{0, 0, 1, 1};  // fractions of the target
  CameraClearFlags clearFlags = CameraClearFlags::Sky;
  Color background;
  Matrix4 view{1.0f};
  Matrix4 projection{1.0f};
  Vector3 position{0};
  std::vector<MeshDraw> opaque;    // near to far, so hidden pixels are rejected early
  std::vector<BlendedDraw> blended;  // far to near
  DynamicMesh dynamic;
};

struct FrameLight {
  bool present = false;
  Vector3 direction{0, -1, 0};
  Color color{1, 1, 1, 1};
  float intensity = 1;
};

struct FrameShadow {
  bool enabled = false;
  Matrix4 lightViewProjection{1.0f};
  float strength = 0.6f;
  int resolution = 2048;
  int taps = 4;  // look-ups per shaded pixel
  std::vector<MeshDraw> casters;
};

struct RenderFrame {
  int width = 1;   // target pixels
  int height = 1;
  float overlayScale = 1;  // overlay pixels to target pixels
  float sceneScale = 1;    // share of the target's resolution the 3D views are drawn at (screen only)
  Environment environment;
  FrameLight light;
  FrameShadow shadow;
  std::vector<ViewDraws> views;  // in camera depth order
  std::vector<const DrawList2D*> overlay;  // in sort order

  size_t viewCount = 0;  // views in use; the rest keep their capacity for the next frame
};

struct FrameStats {
  int views = 0;
  int opaqueDraws = 0;
  int blendedDraws = 0;
  int shadowCasters = 0;
  int dynamicTriangles = 0;
  int overlayLists = 0;
  int overlayCommands = 0;
  int apiCalls = 0;  // graphics API calls of the last drawn frame, as the back end counted them
  int apiDraws = 0;
};

}  // namespace engine
