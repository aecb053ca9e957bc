#pragma once
// Shader texts in the shared subset of GLSL 3.30 and GLSL ES 3.00 (no #version line).
namespace engine::gl::shaders {

extern const char* const kFrameBlock;
extern const char* const kMaterialBlock;
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

}  // namespace engine::gl::shaders
