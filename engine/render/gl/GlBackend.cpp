/*
 * Draws a RenderFrame with OpenGL. Create loads the entry points and lets Impl build programs,
 * buffers and fixed textures; Draw and DrawToImage then both go through RenderFrameTo, which
 * removes dead GPU copies, fills the shadow map, draws each view and puts the overlay on top.
 * Meshes and textures are uploaded the first time they are drawn and again when their version
 * changes, in maps keyed by id. DrawView skips repeated state changes through the bound cache, so
 * code that changes that state must reset it. Once the window closes, all GL objects are gone and
 * drawing does nothing.
 */
#include "engine/render/gl/GlBackend.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/DrawBatcher.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/MipChain.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/GlUniforms.h"

namespace engine {
using namespace gl;

namespace {

// The overlay shader's uAlphaTexture for a one-channel atlas: coverage in alpha where the
// texture is swizzled to white, in red where it cannot be.
#ifdef __EMSCRIPTEN__
constexpr int kCoverageMode = 2;
#else
constexpr int kCoverageMode = 1;
#endif

// The GPU copy of one Mesh. The version is that of the last upload; MeshFor refills the buffers
// when the mesh has moved on from it.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  // Number of indices to draw. It is 0 for an empty or invalid mesh, and the draw code skips such
  // a mesh.
  GLsizei count = 0;
  uint64_t version = 0;
};

// The GPU copy of one Texture. The owner is a weak pointer, so this cache does not keep a texture
// alive; Sweep deletes the GL texture once the owner has expired.
struct GpuTexture {
  GLuint id = 0;
  uint64_t version = 0;
  std::weak_ptr<const Texture> owner;
};

// A vertex array with its own vertex and index buffers, left bound for attribute set-up.
void BindNewBuffers(GLuint& vao, GLuint& vbo, GLuint& ebo) {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ebo);
  // The vertex array has to be bound before the index buffer, because it records that binding. It
  // does not record the GL_ARRAY_BUFFER binding itself; each attribute takes the buffer bound when
  // it is described, so vbo must stay bound until the Attribute calls are done.
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
}

// The offset is a byte position inside the bound GL_ARRAY_BUFFER, passed as a pointer only because
// the GL signature asks for one. The components are floats in every vertex type used here.
void Attribute(GLuint index, GLint size, GLsizei stride, size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

// The layout of mesh vertices, for the vertex array bound now.
void LitAttributes() {
  Attribute(0, 3, sizeof(LitVertex), offsetof(LitVertex, position));
  Attribute(1, 3, sizeof(LitVertex), offsetof(LitVertex, normal));
  Attribute(2, 2, sizeof(LitVertex), offsetof(LitVertex, uv));
  Attribute(3, 4, sizeof(LitVertex), offsetof(LitVertex, color));
}

// Colours for the shaders' linear space (gamma 2, matching their conversions).
Vector3 Linear(const Color& c) { return Vector3(c.r * c.r, c.g * c.g, c.b * c.b); }

// Our camera keeps +x on the right of the screen while looking along +z, a mirror of GL's own
// convention; outward faces therefore reach the screen clockwise.
constexpr GLenum kFrontFace = GL_CW;

// The transform of geometry already in world space.
const Matrix4 kIdentityPair[2] = {Matrix4(1.0f), Matrix4(1.0f)};

}  // namespace

// All GL objects and the state of the renderer. A GL name of 0 means not created yet, which the
// Ensure functions and Release rely on.
struct GlBackend::Impl {
  Window* window = nullptr;
  bool gles = false;
  std::string description;
  GlProgram mesh, sky, depth, overlay;
  UniformBuffer frameBlock;
  MaterialBlocks materials;
  // Has no attributes. The core profile refuses to draw without a bound vertex array, so the sky
  // triangle, which reads no buffers, uses this one.
  GLuint emptyVao = 0;
  GLuint dynVao = 0, dynVbo = 0, dynEbo = 0;
  GLuint ovVao = 0, ovVbo = 0, ovEbo = 0;
  // The merged small meshes of a view and of the shadow casters, rebuilt every frame.
  GLuint batchVao = 0, batchVbo = 0, batchEbo = 0;
  GLuint shapeVao = 0, shapeVbo = 0, shapeEbo = 0;
  BatchedGeometry batch;
  BatchedShape shape;
  // Shared by ShadowPass and DrawView: each fills it through its batching call and walks it at
  // once, so nothing in it may be kept for a later pass.
  std::vector<DrawRun> runs;
  GLuint shadowFbo = 0, shadowTex = 0;
  int shadowRes = 0;
  // One white texel, used by TextureFor when there is no texture, so the shaders can sample in
  // every case.
  GLuint white = 0;
  GLuint offFbo = 0, offColor = 0, offDepth = 0;
  int offW = 0, offH = 0;
  // The 3D scene below the screen's resolution, scaled up under the full-resolution UI.
  GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
  int sceneW = 0, sceneH = 0;
  bool screenMultisampled = false;
  int viewW = 1, viewH = 1;  // the size the views are drawn at
  // Size of the last frame drawn to the window; ReadScreen reads back exactly this area.
  int screenW = 0, screenH = 0;
  bool drewScreen = false;
  long long frames = 0;
  std::unordered_map<uint64_t, GpuMesh> meshes;
  std::unordered_map<uint64_t, GpuTexture> textures;
  // What the mesh draws of a view last set, so a run of draws sharing a texture, a face rule or
  // a mesh sets it once. Zero or -1 is unknown; forgotten wherever other code changes the state.
  struct Bound {
    bool unit0 = false;  // texture unit 0 is the active one
    // TextureFor never returns 0, so 0 here makes the next SetMaterial bind its texture.
    GLuint texture0 = 0;
    int cull = -1;
    GLuint vao = 0;
  } bound;

  bool Init(std::string& error);
  void Release();
  // The pixels hold as many bytes per texel as there are channels: one for a coverage atlas, four
  // otherwise.
  GLuint MakeTexture(int w, int h, const uint8_t* rgba, bool linear, bool repeat, int channels = 4);
  GLuint TextureFor(const std::shared_ptr<Texture>& t);
  GpuMesh& MeshFor(const Mesh& m);
  void EnsureShadowMap(int res);
  void Sweep();
  void RenderFrameTo(const RenderFrame& f, GLuint fbo);
  bool EnsureSceneTarget(int w, int h);
  void ShadowPass(const RenderFrame& f);
  void DrawView(const RenderFrame& f, const ViewDraws& v);
  // Reads the view's camera and colours from the frame block.
  void DrawSky();
  void SetMaterial(const Material& m, const Vector4& color, bool lit, bool shadows);
  // Fills the stream buffers of a vertex array with this frame's geometry.
  template <class V>
  void Upload(GLuint vao, GLuint vbo, GLuint ebo, const std::vector<V>& vertices, const std::vector<uint32_t>& indices);
  void SetBlend(BlendMode mode);
  void DrawOverlay(const RenderFrame& f);
  bool ReadPixels(int w, int h, Bitmap& out);
};

bool GlBackend::Impl::Init(std::string& error) {
  // glGetString may return null, for which the description shows "?".
  const char* vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  description = std::string(vendor ? vendor : "?") + " | " + (renderer ? renderer : "?") + " | " + (version ? version : "?");
  // Both mesh stages get the same block text, so their uniform blocks match, as linking requires.
  // The sky needs only the frame block, and only in its fragment stage.
  const std::string blocks = std::string(shaders::kFrameBlock) + shaders::kMaterialBlock;
  if (!mesh.Build("mesh", blocks + shaders::kMeshVertex, blocks + shaders::kMeshFragment, gles, error) ||
      !sky.Build("sky", shaders::kSkyVertex, shaders::kFrameBlock + std::string(shaders::kSkyFragment), gles, error) ||
      !depth.Build("depth", shaders::kDepthVertex, shaders::kDepthFragment, gles, error) ||
      !overlay.Build("overlay", shaders::kOverlayVertex, shaders::kOverlayFragment, gles, error))
    return false;
  if (!BindBlocks(mesh.id(), true, true, error) || !BindBlocks(sky.id(), true, false, error)) {
    error = "mesh or sky shader: " + error;
    return false;
  }
  GLint alignment = 16, materialSize = 0;
  // Uniform ranges bound with glBindBufferRange must start at a multiple of this value, so the
  // material slots have to be spaced by it.
  glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
  // The size is asked of the linked program instead of taken from the C++ struct, because the
  // driver may report a block padded beyond its last member, and the bound range has to cover all
  // of it.
  glGetActiveUniformBlockiv(mesh.id(), glGetUniformBlockIndex(mesh.id(), "MaterialBlock"), GL_UNIFORM_BLOCK_DATA_SIZE,
                            &materialSize);
  frameBlock.Create(kFrameBinding, sizeof(FrameBlock));
  // A few dozen looks and colours in a match; a scene with more starts the slots over.
  materials.Create(static_cast<size_t>(std::max(alignment, 16)), static_cast<size_t>(materialSize), 256);

  glGenVertexArrays(1, &emptyVao);
  BindNewBuffers(dynVao, dynVbo, dynEbo);
  // Location 1, the normal in LitAttributes, stays disabled here. DrawView supplies one constant
  // normal for all dynamic geometry instead.
  Attribute(0, 3, sizeof(DynamicVertex), offsetof(DynamicVertex, position));
  Attribute(2, 2, sizeof(DynamicVertex), offsetof(DynamicVertex, uv));
  Attribute(3, 4, sizeof(DynamicVertex), offsetof(DynamicVertex, color));
  BindNewBuffers(batchVao, batchVbo, batchEbo);
  LitAttributes();
  BindNewBuffers(shapeVao, shapeVbo, shapeEbo);
  Attribute(0, 3, sizeof(Vector3), 0);
  BindNewBuffers(ovVao, ovVbo, ovEbo);
  Attribute(0, 2, sizeof(Vertex2D), offsetof(Vertex2D, position));
  Attribute(1, 2, sizeof(Vertex2D), offsetof(Vertex2D, uv));
  Attribute(2, 4, sizeof(Vertex2D), offsetof(Vertex2D, color));
  // Unbinds the last vertex array, so that a later index buffer binding cannot replace the one it
  // recorded.
  glBindVertexArray(0);

  GLint sampleBuffers = 0;
  glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
  screenMultisampled = sampleBuffers > 0;

  const uint8_t px[4] = {255, 255, 255, 255};
  white = MakeTexture(1, 1, px, false, true);
  // A small first shadow map. DrawView binds shadowTex even when the frame has no shadows, so a
  // texture must exist; ShadowPass changes it to the resolution the frame asks for.
  EnsureShadowMap(16);

  mesh.Use();
  // Sampler units are stored in the program, so setting them once is enough: material textures on
  // unit 0, the shadow map on unit 1. DrawView has to bind to the same units.
  mesh.Set("uTexture", 0);
  mesh.Set("uShadowMap", 1);
  overlay.Use();
  overlay.Set("uTexture", 0);
  // From here on the ids of destroyed meshes are collected for Sweep; Release turns this off
  // again.
  Mesh::RecordFreedIds(true);
  GLenum err = glGetError();
  if (err != GL_NO_ERROR) {
    error = "GL error " + std::to_string(err) + " while setting up the renderer";
    return false;
  }
  return true;
}

// Needs the window's context to be current. The glDelete functions ignore the name 0, so this can
// also run after an Init that stopped halfway.
void GlBackend::Impl::Release() {
  mesh.Release();
  frameBlock.Release();
  materials.Release();
  sky.Release();
  depth.Release();
  overlay.Release();
  for (auto& [id, m] : meshes) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
  }
  meshes.clear();
  for (auto& [id, t] : textures) glDeleteTextures(1, &t.id);
  textures.clear();
  // The counts passed below are written by hand and must change together with these lists.
  GLuint vaos[] = {emptyVao, dynVao, ovVao, batchVao, shapeVao};
  glDeleteVertexArrays(5, vaos);
  GLuint buffers[] = {dynVbo, dynEbo, ovVbo, ovEbo, batchVbo, batchEbo, shapeVbo, shapeEbo};
  glDeleteBuffers(8, buffers);
  GLuint texs[] = {shadowTex, white};
  glDeleteTextures(2, texs);
  glDeleteFramebuffers(1, &shadowFbo);
  if (offFbo) {
    glDeleteFramebuffers(1, &offFbo);
    GLuint rbs[] = {offColor, offDepth};
    glDeleteRenderbuffers(2, rbs);
  }
  if (sceneFbo) {
    glDeleteFramebuffers(1, &sceneFbo);
    GLuint rbs[] = {sceneColor, sceneDepth};
    glDeleteRenderbuffers(2, rbs);
  }
  sceneFbo = sceneColor = sceneDepth = 0;
  sceneW = sceneH = 0;
  emptyVao = dynVao = ovVao = dynVbo = dynEbo = ovVbo = ovEbo = shadowTex = white = shadowFbo = offFbo = 0;
  batchVao = batchVbo = batchEbo = shapeVao = shapeVbo = shapeEbo = 0;
  Mesh::RecordFreedIds(false);
}

// Creates a texture and leaves it bound on whichever unit is active. That is why the cached
// texture0 is forgotten: the next SetMaterial must bind again.
GLuint GlBackend::Impl::MakeTexture(int w, int h, const uint8_t* rgba, bool linear, bool repeat, int channels) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  bound.texture0 = 0;
  // By default GL expects each row to start at a multiple of 4 bytes. A one-channel image 5 texels
  // wide has rows of 5 bytes, which would otherwise be read as 8 and come out slanted.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const GLenum internal = channels == 1 ? GL_R8 : GL_RGBA8, format = channels == 1 ? GL_RED : GL_RGBA;
#ifndef __EMSCRIPTEN__
  // WebGL 2 has no swizzle: there the overlay shader reads the coverage from red itself.
  if (channels == 1) {
    // Coverage: sampled as white with the byte for alpha, so every shader reads it as RGBA.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
  }
#endif
  glTexImage2D(GL_TEXTURE_2D, 0, internal, w, h, 0, format, GL_UNSIGNED_BYTE, rgba);
  // Nearest filtering samples level 0 only; the others are made on the CPU (see MipChain.h).
  MipLevel level{w, h, {}};
  // Each level is made from the one before, the first from the caller's pixels. An 8x4 image needs
  // 4x2, 2x1 and 1x1 after level 0; the mipmap filter set below treats a texture without its full
  // chain as incomplete, and it would not sample properly.
  for (int i = 1; linear && rgba && i < MipLevelCount(w, h); ++i) {
    level = HalveImage(i == 1 ? rgba : level.pixels.data(), level.width, level.height, channels);
    glTexImage2D(GL_TEXTURE_2D, i, internal, level.width, level.height, 0, format, GL_UNSIGNED_BYTE, level.pixels.data());
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return id;
}

// Gives the GL texture for a Texture, uploading it if it is new or its version has changed. An
// upload binds on the active unit, so callers select unit 0 first to keep the shadow map on unit 1
// in place.
GLuint GlBackend::Impl::TextureFor(const std::shared_ptr<Texture>& t) {
  if (!t) return white;
  // An unknown id gets a fresh entry here, whose zero GL name leads on to the upload.
  GpuTexture& g = textures[t->id()];
  if (g.id && g.version == t->version()) return g.id;
  if (g.id) glDeleteTextures(1, &g.id);
  g.id = MakeTexture(t->width(), t->height(), t->pixels().data(), t->linearFilter, t->repeat, t->channels());
  t->ReleasePixelsIfReloadable();
  g.version = t->version();
  g.owner = t;
  t->gpuHandle = g.id;
  t->gpuVersion = g.version;
  return g.id;
}

// Gives the GPU copy of a mesh, uploading it when it is new or changed. The reference stays valid
// while other meshes are added, since unordered_map does not move its elements; only Sweep and
// Release remove them. After an upload no vertex array is bound, so callers bind theirs
// afterwards.
GpuMesh& GlBackend::Impl::MeshFor(const Mesh& m) {
  GpuMesh& g = meshes[m.id()];
  if (g.vao && g.version == m.version()) return g;
  // A changed mesh keeps its vertex array and buffers; only their contents are replaced.
  if (!g.vao)
    BindNewBuffers(g.vao, g.vbo, g.ebo);
  std::vector<LitVertex> v(m.positions.size());
  // Attribute lists shorter than the positions are filled up: normal straight up, uv zero, colour
  // white. With 4 positions and 2 normals, the last two vertices get (0, 1, 0).
  for (size_t i = 0; i < v.size(); ++i) {
    v[i].position = m.positions[i];
    v[i].normal = i < m.normals.size() ? m.normals[i] : Vector3(0, 1, 0);
    v[i].uv = i < m.uvs.size() ? m.uvs[i] : Vector2(0);
    v[i].color = i < m.colors.size() ? m.colors[i].ToVec4() : Vector4(1);
  }
  // Out-of-range indices would read past the buffer on some drivers: draw nothing instead.
  bool valid = m.Validate().empty();
  bound.vao = 0;
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(LitVertex)), v.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, valid ? static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)) : 0,
               valid ? m.indices.data() : nullptr, GL_STATIC_DRAW);
  LitAttributes();
  glBindVertexArray(0);
  if (!valid) Console::Error("Mesh '" + m.name + "' not drawn: it " + m.Validate());
  g.count = valid ? static_cast<GLsizei>(m.indices.size()) : 0;
  // The version is stored for an invalid mesh too, so it is reported once per version and not on
  // every frame.
  g.version = m.version();
  return g;
}

// Keeps the current map if the resolution is the same; otherwise it makes a new depth texture and
// attaches it to the same framebuffer. It ends with framebuffer 0 bound, so ShadowPass binds its
// own afterwards.
void GlBackend::Impl::EnsureShadowMap(int res) {
  if (shadowTex && shadowRes == res) return;
  if (!shadowFbo) glGenFramebuffers(1, &shadowFbo);
  if (shadowTex) glDeleteTextures(1, &shadowTex);
  glGenTextures(1, &shadowTex);
  glBindTexture(GL_TEXTURE_2D, shadowTex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, res, res, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Makes a lookup return the result of a depth comparison instead of the stored depth: it passes
  // where the reference depth is less than or equal to the stored one. Linear filtering then
  // applies to those results, which softens the edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
  // The framebuffer has no colour attachment. Desktop GL 3.3 would call it incomplete if its draw
  // or read buffer still named one.
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  shadowRes = res;
}

// Frees the GPU copies whose owners are gone. Meshes go at the start of the next frame through
// their recorded ids; textures leave no such record, so their weak owners are checked on every
// 120th frame only.
void GlBackend::Impl::Sweep() {
  for (uint64_t id : Mesh::TakeFreedIds()) {
    auto it = meshes.find(id);
    // A mesh destroyed before it was ever drawn has no GPU copy.
    if (it == meshes.end()) continue;
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ebo);
    meshes.erase(it);
  }
  if (++frames % 120 != 0) return;
  for (auto it = textures.begin(); it != textures.end();) {
    if (it->second.owner.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = textures.erase(it);
    } else {
      ++it;
    }
  }
}

// Also sets the depth rule of each mode: opaque surfaces write depth, while blended ones are
// tested against it but do not write, so they cannot hide what is drawn behind them later.
void GlBackend::Impl::SetBlend(BlendMode mode) {
  switch (mode) {
    case BlendMode::Opaque:
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
      break;
    case BlendMode::Alpha:
      glEnable(GL_BLEND);
      // Alpha has its own factors so that the target's coverage stays right: half-transparent over
      // opaque gives 0.5 + 1 * (1 - 0.5) = 1. Using the source alpha for both would give 0.75.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      break;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      // Adds the colour weighted by its alpha and leaves the target's alpha as it was.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      glDepthMask(GL_FALSE);
      break;
  }
}

template <class V>
void GlBackend::Impl::Upload(GLuint vao, GLuint vbo, GLuint ebo, const std::vector<V>& vertices,
                             const std::vector<uint32_t>& indices) {
  // Bound first, because the index buffer binding below is recorded in the vertex array bound at
  // that time. It stays bound afterwards and the cache is told so.
  glBindVertexArray(vao);
  bound.vao = vao;
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  // Replaces the whole storage instead of writing into it, so the driver need not wait for earlier
  // draws that still read the old contents.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(V)), vertices.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STREAM_DRAW);
}

void GlBackend::Impl::SetMaterial(const Material& m, const Vector4& color, bool lit, bool shadows) {
  MaterialBlock b;
  b.color = color;
  b.texScale = m.textureScale;
  b.specular = m.specular;
  // Raises smaller values to 1, so the shader never gets a zero or negative exponent.
  b.shininess = std::max(1.0f, m.shininess);
  b.lit = lit ? 1 : 0;
  b.shadows = shadows ? 1 : 0;
  materials.Use(b);
  // Unit 0 first: a texture uploaded now binds to the active unit.
  if (!bound.unit0) {
    glActiveTexture(GL_TEXTURE0);
    bound.unit0 = true;
  }
  const GLuint texture = TextureFor(m.texture);
  if (texture != bound.texture0) {
    glBindTexture(GL_TEXTURE_2D, texture);
    bound.texture0 = texture;
  }
  const int cull = m.doubleSided ? 0 : 1;
  if (cull != bound.cull) {
    if (cull)
      glEnable(GL_CULL_FACE);
    else
      glDisable(GL_CULL_FACE);
    bound.cull = cull;
  }
}

// Draws the depth of all casters as seen from the light. It sets every state it depends on and
// leaves culling off; DrawView sets its own state again afterwards.
void GlBackend::Impl::ShadowPass(const RenderFrame& f) {
  EnsureShadowMap(f.shadow.resolution);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  glViewport(0, 0, shadowRes, shadowRes);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Both faces cast: thin shapes (the net band, boards) have no back to rely on.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths slightly away from the light, more on slanted surfaces, so that a lit
  // surface does not shadow itself through rounding. It is switched off at the end, or the views
  // would be shifted as well.
  glPolygonOffset(1.5f, 3.0f);
  depth.Use();
  BatchShapes(f.shadow.casters, shape, runs);
  if (!shape.indices.empty()) Upload(shapeVao, shapeVbo, shapeEbo, shape.positions, shape.indices);
  for (const DrawRun& r : runs) {
    if (r.batched) {
      // Batched casters are already in world space, so the light's matrix alone is enough; the
      // single meshes below also need their model matrix.
      depth.Set("uMvp", f.shadow.lightViewProjection);
      glBindVertexArray(shapeVao);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(static_cast<size_t>(r.firstIndex) * sizeof(uint32_t)));
      continue;
    }
    GpuMesh& g = MeshFor(*r.draw->mesh);
    if (!g.count) continue;
    depth.Set("uMvp", f.shadow.lightViewProjection * r.draw->model);
    glBindVertexArray(g.vao);
    glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlBackend::Impl::DrawSky() {
  // Drawn after the opaque geometry at the far plane, so only uncovered pixels pay for it.
  glEnable(GL_DEPTH_TEST);
  // The sky lies at the far plane, the same depth a clear leaves behind, so the test has to accept
  // equal values.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  sky.Use();
  glBindVertexArray(emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // Depth writes go back on because glClear obeys the depth mask too.
  glDepthMask(GL_TRUE);
}

// Draws one camera's view into its part of the target: opaque geometry, then the sky, then blended
// draws in their given order.
void GlBackend::Impl::DrawView(const RenderFrame& f, const ViewDraws& v) {
  // The viewport is given in shares of the target. Width and height come from the rounded far edge
  // minus the rounded near edge, so neighbours meet without a gap: at 101 pixels, the left half
  // covers 0 to 50 and the right half starts at 50 and is 51 wide.
  int x = static_cast<int>(Clamp01(v.viewport.x) * viewW), y = static_cast<int>(Clamp01(v.viewport.y) * viewH);
  int w = static_cast<int>(Clamp01(v.viewport.x + v.viewport.width) * viewW) - x;
  int h = static_cast<int>(Clamp01(v.viewport.y + v.viewport.height) * viewH) - y;
  if (w <= 0 || h <= 0) return;
  glViewport(x, y, w, h);
  // glClear ignores the viewport but obeys the scissor; without it, one view's clear would wipe
  // the others.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  glDepthMask(GL_TRUE);
  switch (v.clearFlags) {
    case CameraClearFlags::Sky:
    case CameraClearFlags::SolidColor:
      glClearColor(v.background.r, v.background.g, v.background.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    // Keeps the colours already drawn, so this view appears on top of earlier ones whatever their
    // depth.
    case CameraClearFlags::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Nothing: break;
  }
  const Environment& e = f.environment;
  bool shadows = f.shadow.enabled;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(kFrontFace);
  glCullFace(GL_BACK);
  FrameBlock b;
  b.viewProj = v.projection * v.view;
  if (v.clearFlags == CameraClearFlags::Sky) b.invViewProj = glm::inverse(b.viewProj);
  b.shadowMatrix = f.shadow.lightViewProjection;
  b.cameraPos = v.position;
  b.shadowStrength = f.shadow.strength;
  // The size of one shadow map texel in texture coordinates, such as 1/1024; the maximum avoids a
  // division by zero.
  b.shadowTexel = 1.0f / std::max(1, shadowRes);
  b.shadowTaps = f.shadow.taps == 1 ? 1 : 4;
  b.lightDir = f.light.direction;
  // Without a light the colour is black, which leaves the ambient terms.
  b.lightColor = f.light.present ? Linear(f.light.color) * f.light.intensity : Vector3(0);
  b.ambientSky = Linear(e.ambientSky) * e.ambientIntensity;
  b.ambientGround = Linear(e.ambientGround) * e.ambientIntensity;
  b.fog = e.fog ? 1 : 0;
  b.fogColor = Linear(e.fogColor);
  // Holds the start and the inverse of the length: fog from 20 to 120 gives (20, 0.01). The lower
  // limit keeps an equal start and end from dividing by zero.
  b.fogRange = Vector2(e.fogStart, 1.0f / std::max(1e-3f, e.fogEnd - e.fogStart));
  b.skyTop = Linear(e.skyTop);
  b.skyHorizon = Linear(e.skyHorizon);
  b.skyGround = Linear(e.skyGround);
  b.sunDir = f.light.present ? -f.light.direction : Vector3(0, 1, 0);
  b.sunColor = f.light.present ? Linear(f.light.color) * std::min(1.0f, f.light.intensity) : Vector3(0);
  b.sunSize = f.light.present ? e.sunSize : 2.0f;
  frameBlock.Update(&b, sizeof b);
  mesh.Use();
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTex);
  // Unit 1 is active now and the shadow pass or an earlier view has changed other state, so
  // everything is forgotten and the first draw sets it all.
  bound = {};

  auto drawMesh = [&](const MeshDraw& d) {
    // Comes before the other steps because an upload unbinds the vertex array and clears the
    // cached one; the check further down then binds it again.
    GpuMesh& g = MeshFor(*d.mesh);
    if (!g.count) return;
    SetMaterial(*d.material, d.material->finalColor().ToVec4(), d.material->lit, shadows && d.receiveShadows && d.material->lit);
    // The second matrix is for normals: the inverse transpose keeps them perpendicular to the
    // surface under uneven scaling. With a scale of (2, 1, 1), the x part of a normal is halved,
    // not doubled.
    const Matrix4 transform[2] = {d.model, Matrix4(glm::transpose(glm::inverse(glm::mat3(d.model))))};
    mesh.Set("uModel", transform);
    if (g.vao != bound.vao) {
      glBindVertexArray(g.vao);
      bound.vao = g.vao;
    }
    glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
  };

  SetBlend(BlendMode::Opaque);
  BatchDraws(v.opaque, batch, runs);
  if (!batch.indices.empty()) Upload(batchVao, batchVbo, batchEbo, batch.vertices, batch.indices);
  // Runs are either a range of the merged buffers or a single mesh that was left out of the merge.
  for (const DrawRun& r : runs) {
    if (!r.batched) {
      drawMesh(*r.draw);
      continue;
    }
    // Merged in world space with the colours in the vertices.
    const Material& m = *r.draw->material;
    SetMaterial(m, Vector4(1), m.lit, shadows && r.draw->receiveShadows && m.lit);
    mesh.Set("uModel", kIdentityPair);
    if (bound.vao != batchVao) {
      glBindVertexArray(batchVao);
      bound.vao = batchVao;
    }
    // The start is given in bytes: firstIndex 6 becomes offset 24 with 4-byte indices.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(r.firstIndex) * sizeof(uint32_t)));
  }
  if (v.clearFlags == CameraClearFlags::Sky) {
    DrawSky();
    // DrawSky changed the program, the vertex array and culling, so the mesh set-up is repeated
    // before the blended draws.
    mesh.Use();
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTex);
    bound = {};
  }

  if (v.blended.empty()) return;
  // All dynamic geometry of the view is uploaded once; each blended draw without a mesh then picks
  // its own range of indices.
  if (!v.dynamic.indices.empty()) {
    glBindVertexArray(dynVao);
    glBindBuffer(GL_ARRAY_BUFFER, dynVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.dynamic.vertices.size() * sizeof(DynamicVertex)),
                 v.dynamic.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynEbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.dynamic.indices.size() * sizeof(uint32_t)),
                 v.dynamic.indices.data(), GL_STREAM_DRAW);
    bound.vao = 0;
  }
  // Not merged or reordered, since the result of blending depends on the order of drawing.
  for (const BlendedDraw& b : v.blended) {
    SetBlend(b.draw.material->blend);
    if (b.draw.mesh) {
      drawMesh(b.draw);
      continue;
    }
    SetMaterial(*b.draw.material, b.draw.material->finalColor().ToVec4(), false, false);
    mesh.Set("uModel", kIdentityPair);
    glBindVertexArray(dynVao);
    bound.vao = 0;
    // The value every vertex reads for the normal, because dynVao has no array at location 1. It
    // is context state, not part of the vertex array, so it is set next to the draw that needs it.
    glVertexAttrib3f(1, 0, 1, 0);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(b.firstIndex) * sizeof(uint32_t)));
  }
  // Turns depth writes back on and blending off for the next view or pass.
  SetBlend(BlendMode::Opaque);
}

// Draws the 2D lists over the finished scene, in order and without depth testing. It works at the
// full size of the target even when the scene was drawn smaller.
void GlBackend::Impl::DrawOverlay(const RenderFrame& f) {
  if (f.overlay.empty()) return;
  glViewport(0, 0, f.width, f.height);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  overlay.Use();
  // Lists are in screen pixels; a larger target (a scaled screenshot) scales them up.
  overlay.Set("uProjection", glm::ortho(0.0f, static_cast<float>(Screen::width()), 0.0f, static_cast<float>(Screen::height())));
  // Selected before any TextureFor call, because an upload binds its texture on the active unit.
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(ovVao);
  int scissor = -1;         // unknown
  GLuint boundTexture = 0;  // none known (an upload inside TextureFor binds its new texture)
  for (const DrawList2D* list : f.overlay) {
    if (list->indices.empty() || list->vertices.empty()) continue;
    glBindBuffer(GL_ARRAY_BUFFER, ovVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->vertices.size() * sizeof(Vertex2D)), list->vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ovEbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->indices.size() * sizeof(uint32_t)),
                 list->indices.data(), GL_STREAM_DRAW);
    const auto total = static_cast<uint32_t>(list->indices.size());
    for (size_t k = 0; k < list->commands.size(); ++k) {
      const DrawCommand2D& c = list->commands[k];
      // Commands that reach past the list's indices are clipped to what exists.
      if (c.firstIndex >= total) continue;
      // With 10 indices in the list, a command for 6 starting at 8 draws only 2.
      uint32_t count = std::min<uint32_t>(c.indexCount, total - c.firstIndex);
      if (count == 0) continue;
      // The commands after it that carry on its indices with the same texture and clip join it.
      while (k + 1 < list->commands.size() && c.firstIndex + count < total) {
        const DrawCommand2D& n = list->commands[k + 1];
        if (n.firstIndex != c.firstIndex + count || n.texture != c.texture || n.alphaTexture != c.alphaTexture ||
            !(n.clip == c.clip))
          break;
        // Commands covering indices 0 to 5 and 6 to 11 with equal texture, mode and clip become
        // one draw of 12. The joined count is limited to the list's end as well, and k moves past
        // the command taken in.
        count = std::min<uint32_t>(count + n.indexCount, total - c.firstIndex);
        ++k;
      }
      // A clip without a positive width means no clipping. Otherwise the rectangle is scaled to
      // the target: at overlayScale 2, x 100 and width 50 become 200 and 100.
      if (c.clip.width > 0) {
        float s = f.overlayScale;
        if (scissor != 1) glEnable(GL_SCISSOR_TEST);
        scissor = 1;
        glScissor(static_cast<GLint>(c.clip.x * s), static_cast<GLint>(c.clip.y * s),
                  static_cast<GLsizei>(std::max(0.0f, c.clip.width * s)), static_cast<GLsizei>(std::max(0.0f, c.clip.height * s)));
      } else if (scissor != 0) {
        glDisable(GL_SCISSOR_TEST);
        scissor = 0;
      }
      const GLuint texture = TextureFor(c.texture);
      if (texture != boundTexture) glBindTexture(GL_TEXTURE_2D, texture);
      boundTexture = texture;
      overlay.Set("uAlphaTexture", c.alphaTexture ? kCoverageMode : 0);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(static_cast<size_t>(c.firstIndex) * sizeof(uint32_t)));
    }
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

// Makes the smaller scene target match the given size, keeping it when the size is unchanged. It
// may leave a different framebuffer bound, so RenderFrameTo binds its target only after this call.
bool GlBackend::Impl::EnsureSceneTarget(int w, int h) {
  if (sceneFbo && sceneW == w && sceneH == h) return true;
  if (!sceneFbo) {
    glGenFramebuffers(1, &sceneFbo);
    glGenRenderbuffers(1, &sceneColor);
    glGenRenderbuffers(1, &sceneDepth);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, sceneColor);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
  sceneW = w;
  sceneH = h;
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
  Console::Error("The reduced-resolution scene target is not usable on this GPU; drawing at full resolution");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &sceneFbo);
  sceneFbo = 0;
  return false;
}

// The one path for window frames and images; fbo 0 is the window. The shadow map comes first,
// because the views sample it.
void GlBackend::Impl::RenderFrameTo(const RenderFrame& f, GLuint fbo) {
  Sweep();
  if (f.shadow.enabled) ShadowPass(f);
  // Only the screen is drawn scaled (a multisampled one cannot take the scaled copy).
  const float scale = fbo == 0 && !screenMultisampled ? std::clamp(f.sceneScale, 0.25f, 1.0f) : 1.0f;
  // A 1920x1080 frame at scale 0.5 draws its views at 960x540. Images and multisampled windows
  // have scale 1 and skip the extra target.
  viewW = std::max(1, static_cast<int>(f.width * scale));
  viewH = std::max(1, static_cast<int>(f.height * scale));
  const bool scaled = (viewW < f.width || viewH < f.height) && EnsureSceneTarget(viewW, viewH);
  if (!scaled) {
    viewW = f.width;
    viewH = f.height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, scaled ? sceneFbo : fbo);
  glViewport(0, 0, viewW, viewH);
  // Off so that the clear reaches the whole target, including areas no view covers.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (size_t i = 0; i < f.viewCount && i < f.views.size(); ++i) DrawView(f, f.views[i]);
  // DrawView leaves the scissor on, and a blit obeys it; the copy would be cut to the last view's
  // rectangle.
  glDisable(GL_SCISSOR_TEST);
  if (scaled) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
    glBlitFramebuffer(0, 0, viewW, viewH, 0, 0, f.width, f.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Back to the real target, so the overlay is drawn at full resolution over the enlarged scene.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, f.width, f.height);
  }
  DrawOverlay(f);
  glBindVertexArray(0);
}

bool GlBackend::Impl::ReadPixels(int w, int h, Bitmap& out) {
  out = Bitmap(w, h);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
  if (glGetError() != GL_NO_ERROR) return false;
  // Blending may have left other alpha values in the target; the image is made fully opaque.
  for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  // GL returns the bottom row first.
  out.FlipVertically();
  return true;
}

GlBackend::GlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// The context must be current before Load, and the entry points loaded before Init makes its first
// GL call. Returns null after logging the reason if either step fails.
std::unique_ptr<GlBackend> GlBackend::Create(Window& window) {
  window.MakeCurrent();
  std::string missing;
  if (!gl::Load(&Window::GetProcAddress, missing)) {
    Console::Error("OpenGL renderer not started: the context lacks " + missing);
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->window = &window;
  // Set before Init, which passes it to every shader build.
  impl->gles = window.isGles();
  std::string error;
  if (!impl->Init(error)) {
    Console::Error("OpenGL renderer not started: " + error);
    impl->Release();
    return nullptr;
  }
  Console::Log("Renderer: " + impl->description + (impl->gles ? " (GLES shaders)" : ""));
  std::unique_ptr<GlBackend> backend(new GlBackend(std::move(impl)));
  // Binds the plain address of the backend, so the destructor has to remove this handler while the
  // window is still open.
  window.closing += Delegate<void()>::Bind<&GlBackend::OnWindowClosing>(backend.get());
  return backend;
}

GlBackend::~GlBackend() {
  if (impl_->window) {
    impl_->window->closing -= Delegate<void()>::Bind<&GlBackend::OnWindowClosing>(this);
    OnWindowClosing();
  }
}

// Runs when the window closes or from the destructor, whichever comes first. The context is made
// current because GL objects can only be deleted there; the null window then marks the backend as
// finished, and later calls return early.
void GlBackend::OnWindowClosing() {
  if (!impl_->window) return;
  impl_->window->MakeCurrent();
  impl_->Release();
  impl_->window = nullptr;
}

bool GlBackend::isGles() const { return impl_->gles; }
const std::string& GlBackend::description() const { return impl_->description; }

void GlBackend::Draw(const RenderFrame& frame) {
  if (!impl_->window) return;
  // The counters are never reset, so the cost of this frame is the difference between the values
  // after and before it. Images drawn by DrawToImage do not change these two results.
  const gl::CallCounts before = gl::g_callCounts;
  impl_->RenderFrameTo(frame, 0);
  lastCalls_ = static_cast<int>(gl::g_callCounts.calls - before.calls);
  lastDraws_ = static_cast<int>(gl::g_callCounts.draws - before.draws);
  impl_->screenW = frame.width;
  impl_->screenH = frame.height;
  impl_->drewScreen = true;
}

// Fails until Draw has run once, since only then is the size of the picture known.
bool GlBackend::ReadScreen(Bitmap& out) {
  if (!impl_->window || !impl_->drewScreen) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  return impl_->ReadPixels(impl_->screenW, impl_->screenH, out);
}

bool GlBackend::DrawToImage(const RenderFrame& frame, Bitmap& out) {
  Impl& g = *impl_;
  if (!g.window) return false;
  GLint maxSize = 0;
  // Checked before allocating, so that an oversized request gets a clear message instead of a GL
  // error.
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
  if (frame.width > maxSize || frame.height > maxSize) {
    Console::Error("Cannot draw " + std::to_string(frame.width) + "x" + std::to_string(frame.height) +
                   " off screen: the GPU allows at most " + std::to_string(maxSize));
    return false;
  }
  // The target is kept between calls, and its storage is made anew only when the size changes.
  if (!g.offFbo || g.offW != frame.width || g.offH != frame.height) {
    if (!g.offFbo) {
      glGenFramebuffers(1, &g.offFbo);
      glGenRenderbuffers(1, &g.offColor);
      glGenRenderbuffers(1, &g.offDepth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, g.offColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, frame.width, frame.height);
    glBindRenderbuffer(GL_RENDERBUFFER, g.offDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, frame.width, frame.height);
    glBindFramebuffer(GL_FRAMEBUFFER, g.offFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, g.offColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.offDepth);
    g.offW = frame.width;
    g.offH = frame.height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, g.offFbo);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Console::Error("Off-screen target is not usable on this GPU");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return false;
  }
  // A framebuffer other than 0 makes RenderFrameTo ignore the scene scale, so images always have
  // full resolution.
  g.RenderFrameTo(frame, g.offFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, g.offFbo);
  // The read buffer belongs to the framebuffer bound now, so this does not disturb the GL_BACK
  // choice in ReadScreen.
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  bool ok = g.ReadPixels(frame.width, frame.height, out);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return ok;
}

int GlBackend::lastApiCalls() const { return lastCalls_; }
int GlBackend::lastApiDraws() const { return lastDraws_; }

// Waits until the GPU has carried out all GL calls made so far; after the window has closed it
// does nothing.
void GlBackend::Finish() {
  if (impl_->window) glFinish();
}

}  // namespace engine
