/*
 * Feeds the shaders' uniform blocks from C++ structs while leaving out writes and binds that would
 * change nothing. UniformBuffer keeps a copy of its last contents and uploads only when they
 * differ. MaterialBlocks gives distinct materials their own slots in one buffer, so going back to
 * an earlier material costs a bind instead of a write. BindBlocks ties a linked program's blocks
 * to the binding points these buffers use.
 */
#include "engine/render/gl/GlUniforms.h"

#include <algorithm>

namespace engine::gl {

static_assert(sizeof(Vector3) == 12 && sizeof(Matrix4) == 64, "the blocks assume packed glm types");
// Three matrices take 192 bytes and cameraPos 12 more, hence 204. fogColor ends at 284, but std140
// aligns a vec2 to 8, hence 288.
static_assert(offsetof(FrameBlock, shadowStrength) == 204 && offsetof(FrameBlock, fogRange) == 288);
static_assert(sizeof(FrameBlock) == 384 && sizeof(FrameBlock) % 16 == 0);
static_assert(offsetof(MaterialBlock, texScale) == 16 && offsetof(MaterialBlock, lit) == 32);
static_assert(sizeof(MaterialBlock) == 48);

// Pairs a GLSL member name with the byte offset of its C++ field; the two names may differ, as
// with uTop and skyTop.
#define NETKICK_MEMBER(block, glName, field) {glName, offsetof(block, field)}
const BlockMember kFrameMembers[] = {
    NETKICK_MEMBER(FrameBlock, "uViewProj", viewProj),
    NETKICK_MEMBER(FrameBlock, "uInvViewProj", invViewProj),
    NETKICK_MEMBER(FrameBlock, "uShadowMatrix", shadowMatrix),
    NETKICK_MEMBER(FrameBlock, "uCameraPos", cameraPos),
    NETKICK_MEMBER(FrameBlock, "uShadowStrength", shadowStrength),
    NETKICK_MEMBER(FrameBlock, "uLightDir", lightDir),
    NETKICK_MEMBER(FrameBlock, "uShadowTexel", shadowTexel),
    NETKICK_MEMBER(FrameBlock, "uLightColor", lightColor),
    NETKICK_MEMBER(FrameBlock, "uShadowTaps", shadowTaps),
    NETKICK_MEMBER(FrameBlock, "uAmbientSky", ambientSky),
    NETKICK_MEMBER(FrameBlock, "uFog", fog),
    NETKICK_MEMBER(FrameBlock, "uAmbientGround", ambientGround),
    NETKICK_MEMBER(FrameBlock, "uSunSize", sunSize),
    NETKICK_MEMBER(FrameBlock, "uFogColor", fogColor),
    NETKICK_MEMBER(FrameBlock, "uFogRange", fogRange),
    NETKICK_MEMBER(FrameBlock, "uTop", skyTop),
    NETKICK_MEMBER(FrameBlock, "uHorizon", skyHorizon),
    NETKICK_MEMBER(FrameBlock, "uGround", skyGround),
    NETKICK_MEMBER(FrameBlock, "uSunDir", sunDir),
    NETKICK_MEMBER(FrameBlock, "uSunColor", sunColor),
};
const size_t kFrameMemberCount = std::size(kFrameMembers);
const BlockMember kMaterialMembers[] = {
    NETKICK_MEMBER(MaterialBlock, "uColor", color),         NETKICK_MEMBER(MaterialBlock, "uTexScale", texScale),
    NETKICK_MEMBER(MaterialBlock, "uSpecular", specular),   NETKICK_MEMBER(MaterialBlock, "uShininess", shininess),
    NETKICK_MEMBER(MaterialBlock, "uLit", lit),             NETKICK_MEMBER(MaterialBlock, "uShadows", shadows),
};
const size_t kMaterialMemberCount = std::size(kMaterialMembers);
#undef NETKICK_MEMBER

size_t MaterialBlockHash::operator()(const MaterialBlock& m) const {
  // FNV-1a over the bytes: the block has no padding the constructor leaves unset.
  const auto* p = reinterpret_cast<const unsigned char*>(&m);
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i < sizeof m; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return static_cast<size_t>(h);
}

// Allocates storage without contents; Release has emptied last_, so the first Update with data
// always uploads. The indexed binding made here is separate from the generic one, which is why
// Update need not repeat it.
void UniformBuffer::Create(GLuint binding, size_t size) {
  Release();
  glGenBuffers(1, &id_);
  glBindBuffer(GL_UNIFORM_BUFFER, id_);
  glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(size), nullptr, GL_DYNAMIC_DRAW);
  glBindBufferBase(GL_UNIFORM_BUFFER, binding, id_);
}

void UniformBuffer::Release() {
  if (id_ && glDeleteBuffers) glDeleteBuffers(1, &id_);
  id_ = 0;
  last_.clear();
}

// True when bytes were sent. The size must fit the storage that Create allocated.
bool UniformBuffer::Update(const void* bytes, size_t size) {
  const auto* b = static_cast<const unsigned char*>(bytes);
  if (last_.size() == size && std::equal(b, b + size, last_.begin())) return false;
  last_.assign(b, b + size);
  glBindBuffer(GL_UNIFORM_BUFFER, id_);
  glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(size), bytes);
  return true;
}

void MaterialBlocks::Create(size_t alignment, size_t blockSize, size_t slots) {
  Release();
  // Also keeps an alignment of 0 from dividing by zero below.
  alignment = std::max<size_t>(alignment, 16);
  // Range offsets must be multiples of the driver's alignment, so slots are rounded up: 48 bytes
  // at alignment 256 gives (48 + 255) / 256 * 256 = 256.
  slotSize_ = (std::max(blockSize, sizeof(MaterialBlock)) + alignment - 1) / alignment * alignment;
  slots_ = slots;
  glGenBuffers(1, &id_);
  glBindBuffer(GL_UNIFORM_BUFFER, id_);
  glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(slotSize_ * slots_), nullptr, GL_DYNAMIC_DRAW);
}

void MaterialBlocks::Release() {
  if (id_ && glDeleteBuffers) glDeleteBuffers(1, &id_);
  id_ = 0;
  slotOf_.clear();
  // Without this, Use could return early for a block that lived in the deleted buffer.
  bound_ = -1;
}

// Makes m the current material: at once if it is already bound, by a bind if it has a slot,
// otherwise by a write first. Needs Create with at least one slot.
void MaterialBlocks::Use(const MaterialBlock& m) {
  if (bound_ >= 0 && m == boundBlock_) return;
  auto it = slotOf_.find(m);
  if (it == slotOf_.end()) {
    // Full: start the slots over. Draws already made keep what they read (GL orders the write).
    if (slotOf_.size() >= slots_) slotOf_.clear();
    // Entries are dropped only all together, so the map's size is the next free slot.
    it = slotOf_.emplace(m, static_cast<int>(slotOf_.size())).first;
    glBindBuffer(GL_UNIFORM_BUFFER, id_);
    glBufferSubData(GL_UNIFORM_BUFFER, static_cast<GLintptr>(it->second * slotSize_), sizeof m, &m);
    ++writes_;
  }
  if (it->second != bound_) {
    glBindBufferRange(GL_UNIFORM_BUFFER, kMaterialBinding, id_, static_cast<GLintptr>(it->second * slotSize_),
                      static_cast<GLsizeiptr>(slotSize_));
    bound_ = it->second;
    ++binds_;
  }
  // Must happen even without a bind. With two slots, A takes 0, B takes 1 and A is bound again; C
  // then restarts at slot 0, which is already bound. If boundBlock_ stayed A, the next A would
  // return early and draw with C's values.
  boundBlock_ = m;
}

// Run again after each link, because linking resets a program's block bindings. A block whose flag
// is false is not looked up; the first one missing stops the check and is named in error.
bool BindBlocks(GLuint program, bool frame, bool material, std::string& error) {
  auto bind = [&](const char* name, GLuint binding) {
    GLuint index = glGetUniformBlockIndex(program, name);
    if (index == GL_INVALID_INDEX) {
      error = std::string("the uniform block ") + name + " is missing";
      return false;
    }
    glUniformBlockBinding(program, index, binding);
    return true;
  };
  return (!frame || bind("FrameBlock", kFrameBinding)) && (!material || bind("MaterialBlock", kMaterialBinding));
}

}  // namespace engine::gl
