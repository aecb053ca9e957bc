#pragma once
// Uniform blocks shared by the programs: what a view sets once (camera, light, fog, sky) and what
// a material sets once (colour, tiling, highlight, flags), so a draw sets only its transform.
// The structs mirror the std140 blocks of GlShaders.cpp byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/gl/GlApi.h"

namespace engine::gl {

// Fixed binding points, set once per program at link.
constexpr GLuint kFrameBinding = 0;
constexpr GLuint kMaterialBinding = 1;

// std140: a vec3 takes 16 bytes unless a scalar fills its last four; mat4 is four vec4 columns.
struct FrameBlock {
  Matrix4 viewProj{1.0f};
  Matrix4 invViewProj{1.0f};
  Matrix4 shadowMatrix{1.0f};
  Vector3 cameraPos{0.0f};
  float shadowStrength = 0;
  Vector3 lightDir{0.0f};
  float shadowTexel = 0;
  Vector3 lightColor{0.0f};
  int32_t shadowTaps = 4;
  Vector3 ambientSky{0.0f};
  int32_t fog = 0;
  Vector3 ambientGround{0.0f};
  float sunSize = 0;
  Vector3 fogColor{0.0f};
  float pad0 = 0;
  Vector2 fogRange{0.0f};  // start, 1 / (end - start)
  Vector2 pad1{0.0f};
  Vector3 skyTop{0.0f};
  float pad2 = 0;
  Vector3 skyHorizon{0.0f};
  float pad3 = 0;
  Vector3 skyGround{0.0f};
  float pad4 = 0;
  Vector3 sunDir{0.0f};
  float pad5 = 0;
  Vector3 sunColor{0.0f};
  float pad6 = 0;
};

struct MaterialBlock {
  Vector4 color{1.0f};
  Vector2 texScale{1.0f};
  float specular = 0;
  float shininess = 1;
  int32_t lit = 0;
  int32_t shadows = 0;
  int32_t pad[2] = {0, 0};  // std140 rounds a block up to 16 bytes

  bool operator==(const MaterialBlock& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
};
struct MaterialBlockHash {
  size_t operator()(const MaterialBlock& m) const;
};

// Members with their C++ offsets, as GL names them, so a test can hold the two layouts together.
struct BlockMember {
  const char* name;
  size_t offset;
};
extern const BlockMember kFrameMembers[];
extern const size_t kFrameMemberCount;
extern const BlockMember kMaterialMembers[];
extern const size_t kMaterialMemberCount;

// One buffer holding one block; Update writes it only when the bytes differ from the last ones.
class UniformBuffer {
 public:
  ~UniformBuffer() { Release(); }
  void Create(GLuint binding, size_t size);
  void Release();
  // True when it wrote (the block changed).
  bool Update(const void* bytes, size_t size);
  GLuint id() const { return id_; }

 private:
  GLuint id_ = 0;
  std::vector<unsigned char> last_;  // what the buffer holds
};

// Every distinct material block seen lives in a slot of one buffer, written the first time its
// values appear; a draw binds its slot, and only when it differs from the slot bound before.
class MaterialBlocks {
 public:
  ~MaterialBlocks() { Release(); }
  // `alignment` is GL's offset alignment for uniform ranges, `blockSize` the linked block's size.
  void Create(size_t alignment, size_t blockSize, size_t slots);
  void Release();
  void Use(const MaterialBlock& m);
  uint64_t writes() const { return writes_; }
  uint64_t binds() const { return binds_; }

 private:
  GLuint id_ = 0;
  size_t slotSize_ = 0, slots_ = 0;
  std::unordered_map<MaterialBlock, int, MaterialBlockHash> slotOf_;
  int bound_ = -1;
  MaterialBlock boundBlock_;
  uint64_t writes_ = 0, binds_ = 0;
};

// Puts a program's blocks on their binding points; false (with the reason) when one is missing.
bool BindBlocks(GLuint program, bool frame, bool material, std::string& error);

}  // namespace engine::gl
