/*
 * Checks the C++ side of the uniform blocks against real GL. One test links the mesh shaders and
 * compares each listed member's offset, and the block sizes, with what the driver reports, because
 * the structs are uploaded as raw bytes. The other counts writes, binds and GL calls to show that
 * unchanged values cost nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "GlFixture.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/GlUniforms.h"

using namespace engine;
using namespace engine::gl;

namespace {

class UniformBlockTest : public netkick::testing::GlTest {};

// Offset GL gave a member of a linked block, or -1.
GLint LinkedOffset(GLuint program, const char* name) {
  GLuint index = GL_INVALID_INDEX;
  glGetUniformIndices(program, 1, &name, &index);
  // GL gives this index for a name that isn't an active uniform. The -1 can't equal a struct
  // offset, so a misspelt or unused member fails the comparison.
  if (index == GL_INVALID_INDEX) return -1;
  GLint offset = -1;
  glGetActiveUniformsiv(program, 1, &index, GL_UNIFORM_OFFSET, &offset);
  return offset;
}

GLint LinkedBlockSize(GLuint program, const char* block) {
  GLint size = 0;
  glGetActiveUniformBlockiv(program, glGetUniformBlockIndex(program, block), GL_UNIFORM_BLOCK_DATA_SIZE, &size);
  return size;
}

}  // namespace

TEST_F(UniformBlockTest, CppBlocksMatchTheLinkedStd140LayoutOnBothApis) {
  for (GraphicsApi api : {GraphicsApi::Auto, GraphicsApi::GLES}) {
    Open(32, 32, api);
    const bool gles = window_->isGles();
    SCOPED_TRACE(gles ? "GLES" : "desktop GL");
    // Both stages get the same block text in front, as a block shared by two stages must be
    // declared alike to link.
    const std::string blocks = std::string(shaders::kFrameBlock) + shaders::kMaterialBlock;
    GlProgram program;
    std::string error;
    ASSERT_TRUE(program.Build("mesh", blocks + shaders::kMeshVertex, blocks + shaders::kMeshFragment, gles, error)) << error;
    for (size_t i = 0; i < kFrameMemberCount; ++i)
      EXPECT_EQ(LinkedOffset(program.id(), kFrameMembers[i].name), static_cast<GLint>(kFrameMembers[i].offset))
          << kFrameMembers[i].name;
    for (size_t i = 0; i < kMaterialMemberCount; ++i)
      EXPECT_EQ(LinkedOffset(program.id(), kMaterialMembers[i].name), static_cast<GLint>(kMaterialMembers[i].offset))
          << kMaterialMembers[i].name;
    EXPECT_EQ(LinkedBlockSize(program.id(), "FrameBlock"), static_cast<GLint>(sizeof(FrameBlock)));
    // The material struct may be larger than the linked block, but not smaller, or the shader
    // would read past the data; the frame block has to match exactly.
    EXPECT_LE(LinkedBlockSize(program.id(), "MaterialBlock"), static_cast<GLint>(sizeof(MaterialBlock)));
    EXPECT_TRUE(BindBlocks(program.id(), true, true, error)) << error;
    // GL names belong to their context, so the program is released before the window goes and the
    // next pass opens one for the other API.
    program.Release();
    window_.reset();
  }
}

TEST_F(UniformBlockTest, BlocksAreWrittenOnlyWhenTheirValuesChange) {
  Open(32, 32);
  UniformBuffer frame;
  frame.Create(kFrameBinding, sizeof(FrameBlock));
  FrameBlock f;
  EXPECT_TRUE(frame.Update(&f, sizeof f));
  const uint64_t before = g_callCounts.calls;
  // The same bytes again: Update compares them with the last ones and reports that it wrote
  // nothing.
  EXPECT_FALSE(frame.Update(&f, sizeof f));
  EXPECT_EQ(g_callCounts.calls, before);  // not a single GL call
  f.cameraPos.x = 1;
  EXPECT_TRUE(frame.Update(&f, sizeof f));

  // Three slots: a fourth distinct block starts them over.
  MaterialBlocks materials;
  materials.Create(16, sizeof(MaterialBlock), 3);
  MaterialBlock red, blue, tiled, shiny;
  red.color = Vector4(1, 0, 0, 1);
  blue.color = Vector4(0, 0, 1, 1);
  tiled.texScale = Vector2(4, 4);
  shiny.specular = 0.5f;
  struct Case {
    const MaterialBlock* block;
    uint64_t writes, binds;  // totals after using it
  };
  // The totals run on, so the order matters. Red and blue fill slots 0 and 1; going back to red
  // adds a bind but no write (2, 3). Tiled takes slot 2, and shiny then finds all three full and
  // starts over. Red has lost its slot by the end, so it costs a write as well as a bind (5, 7).
  const Case cases[] = {
      {&red, 1, 1},  {&red, 1, 1},   {&blue, 2, 2},  {&red, 2, 3},
      {&red, 2, 3},  {&tiled, 3, 4}, {&blue, 3, 5},  {&shiny, 4, 6},  // full: shiny takes slot 0
      {&shiny, 4, 6}, {&red, 5, 7},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    materials.Use(*cases[i].block);
    EXPECT_EQ(materials.writes(), cases[i].writes) << "step " << i;
    EXPECT_EQ(materials.binds(), cases[i].binds) << "step " << i;
  }
}
