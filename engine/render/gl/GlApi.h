/*
 * Wraps each OpenGL function pointer in a small callable object that counts the call and then
 * forwards it. One macro list of type and name pairs drives everything: here it declares the
 * objects, and in GlApi.cpp it defines them and loads their addresses. Load has to succeed before
 * the first GL call, since every object starts with a null pointer and calling it does not check
 * for that. The counters are shared by the whole program and only grow, so a reader takes the
 * difference between two copies.
 */
#pragma once
// OpenGL 3.3 core / GLES 3.0 entry points, loaded at run time from the window's context.
// Only the renderer's GL files include this.
#include <GL/glcorearb.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::gl {

// To use another GL function, add one line here: declaration, definition and loading all expand
// from this list. The second argument is both the C++ name and, turned into a string, the name
// given to the loader, so it must be spelled exactly as GL spells it. Every entry is required,
// because Load returns false if even one of them is not found.
#define NETKICK_GL_FUNCTIONS(X)                                                                        \
  X(PFNGLGETSTRINGPROC, glGetString)                                                                   \
  X(PFNGLGETINTEGERVPROC, glGetIntegerv)                                                               \
  X(PFNGLGETERRORPROC, glGetError)                                                                     \
  X(PFNGLENABLEPROC, glEnable)                                                                         \
  X(PFNGLDISABLEPROC, glDisable)                                                                       \
  X(PFNGLVIEWPORTPROC, glViewport)                                                                     \
  X(PFNGLSCISSORPROC, glScissor)                                                                       \
  X(PFNGLCLEARPROC, glClear)                                                                           \
  X(PFNGLCLEARCOLORPROC, glClearColor)                                                                 \
  X(PFNGLDEPTHFUNCPROC, glDepthFunc)                                                                   \
  X(PFNGLDEPTHMASKPROC, glDepthMask)                                                                   \
  X(PFNGLCOLORMASKPROC, glColorMask)                                                                   \
  X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)                                                   \
  X(PFNGLCULLFACEPROC, glCullFace)                                                                     \
  X(PFNGLFRONTFACEPROC, glFrontFace)                                                                   \
  X(PFNGLPOLYGONOFFSETPROC, glPolygonOffset)                                                           \
  X(PFNGLPIXELSTOREIPROC, glPixelStorei)                                                               \
  X(PFNGLREADPIXELSPROC, glReadPixels)                                                                 \
  X(PFNGLREADBUFFERPROC, glReadBuffer)                                                                 \
  X(PFNGLDRAWBUFFERSPROC, glDrawBuffers)                                                               \
  X(PFNGLFINISHPROC, glFinish)                                                                         \
  X(PFNGLGENBUFFERSPROC, glGenBuffers)                                                                 \
  X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                                                           \
  X(PFNGLBINDBUFFERPROC, glBindBuffer)                                                                 \
  X(PFNGLBUFFERDATAPROC, glBufferData)                                                                 \
  X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                                                           \
  X(PFNGLBINDBUFFERBASEPROC, glBindBufferBase)                                                         \
  X(PFNGLBINDBUFFERRANGEPROC, glBindBufferRange)                                                       \
  X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                                                       \
  X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)                                                 \
  X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                                                       \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)                                       \
  X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                                               \
  X(PFNGLVERTEXATTRIB3FPROC, glVertexAttrib3f)                                                         \
  X(PFNGLDRAWELEMENTSPROC, glDrawElements)                                                             \
  X(PFNGLDRAWARRAYSPROC, glDrawArrays)                                                                 \
  X(PFNGLCREATESHADERPROC, glCreateShader)                                                             \
  X(PFNGLSHADERSOURCEPROC, glShaderSource)                                                             \
  X(PFNGLCOMPILESHADERPROC, glCompileShader)                                                           \
  X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                                               \
  X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                                                     \
  X(PFNGLDELETESHADERPROC, glDeleteShader)                                                             \
  X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                                                           \
  X(PFNGLATTACHSHADERPROC, glAttachShader)                                                             \
  X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                                               \
  X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                                             \
  X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                                                   \
  X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                                                           \
  X(PFNGLUSEPROGRAMPROC, glUseProgram)                                                                 \
  X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                                                 \
  X(PFNGLGETUNIFORMBLOCKINDEXPROC, glGetUniformBlockIndex)                                             \
  X(PFNGLUNIFORMBLOCKBINDINGPROC, glUniformBlockBinding)                                               \
  X(PFNGLGETACTIVEUNIFORMBLOCKIVPROC, glGetActiveUniformBlockiv)                                       \
  X(PFNGLGETUNIFORMINDICESPROC, glGetUniformIndices)                                                   \
  X(PFNGLGETACTIVEUNIFORMSIVPROC, glGetActiveUniformsiv)                                               \
  X(PFNGLUNIFORM1IPROC, glUniform1i)                                                                   \
  X(PFNGLUNIFORM1FPROC, glUniform1f)                                                                   \
  X(PFNGLUNIFORM2FPROC, glUniform2f)                                                                   \
  X(PFNGLUNIFORM3FPROC, glUniform3f)                                                                   \
  X(PFNGLUNIFORM4FPROC, glUniform4f)                                                                   \
  X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)                                                     \
  X(PFNGLGENTEXTURESPROC, glGenTextures)                                                               \
  X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                                                         \
  X(PFNGLBINDTEXTUREPROC, glBindTexture)                                                               \
  X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                                                 \
  X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                                                           \
  X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                                                           \
  X(PFNGLGENERATEMIPMAPPROC, glGenerateMipmap)                                                         \
  X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                                                       \
  X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)                                                 \
  X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                                                       \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)                                             \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)                                         \
  X(PFNGLGENRENDERBUFFERSPROC, glGenRenderbuffers)                                                     \
  X(PFNGLDELETERENDERBUFFERSPROC, glDeleteRenderbuffers)                                               \
  X(PFNGLBINDRENDERBUFFERPROC, glBindRenderbuffer)                                                     \
  X(PFNGLRENDERBUFFERSTORAGEPROC, glRenderbufferStorage)                                               \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, glFramebufferRenderbuffer)                                       \
  X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer)

// Every call through these entry points is counted, draws apart, so a frame's cost in GL calls
// can be read without a tracing tool.
struct CallCounts {
  // Counts every forwarded call, draws included, and also queries such as glGetError. A frame with
  // 3 draws and 40 other calls adds 43 here and 3 to draws.
  uint64_t calls = 0;
  uint64_t draws = 0;
};
// Being inline, this is one object shared by all source files that include the header. It is a
// plain pair of integers without locking, so GL calls must not run on two threads at once. Nothing
// resets it; GlBackend::Draw copies it before a frame and subtracts afterwards.
inline CallCounts g_callCounts;

// It runs at compile time, because its result is a template argument of Counted. "glDrawElements"
// and "glDrawArrays" pass; "glDrawBuffers" shares the prefix but only selects colour outputs, so
// it is excluded by name. A new draw function whose name starts differently, such as
// glMultiDrawArrays, would be counted as an ordinary call until it is added here.
constexpr bool IsDrawName(std::string_view name) { return name.substr(0, 6) == "glDraw" && name != "glDrawBuffers"; }

// Declared without a body, so that only the function pointer form below can be used; any other
// type in the list stops the build.
template <class Fn, bool Draw>
class Counted;
// Takes the pointer type apart into return type and parameters, so the call operator has exactly
// the signature of the GL function and the compiler checks arguments as it would for a direct
// call. APIENTRYP carries the platform's calling convention; without it the pattern would not
// match the PFNGL types where that convention differs from the default.
template <class R, class... A, bool Draw>
class Counted<R(APIENTRYP)(A...), Draw> {
 public:
  using Fn = R(APIENTRYP)(A...);
  // Lets Load assign the raw address with plain "name = ..." syntax. Assigning does not touch the
  // counters.
  Counted& operator=(Fn f) {
    fn_ = f;
    return *this;
  }
  // Load tests this right after assigning, to find the functions the loader did not supply. Being
  // explicit, it cannot turn an entry point into a number by accident.
  explicit operator bool() const { return fn_ != nullptr; }
  // The counters go up before the call, so a call that raises a GL error is counted too. Returning
  // fn_(a...) is also valid when R is void, which is why one body serves functions with and
  // without a result.
  R operator()(A... a) const {
    ++g_callCounts.calls;
    // Decided at compile time: for functions that are not draws this line produces no code.
    if constexpr (Draw) ++g_callCounts.draws;
    return fn_(a...);
  }

 private:
  // Null until Load runs, so an entry point used too early is a call through a null pointer.
  Fn fn_ = nullptr;
};

// The flag must be worked out here just as in GlApi.cpp, because it is part of the object's type;
// two different answers would declare and define the same name with different types.
#define NETKICK_GL_DECLARE(type, name) extern Counted<type, IsDrawName(#name)> name;
NETKICK_GL_FUNCTIONS(NETKICK_GL_DECLARE)
#undef NETKICK_GL_DECLARE

using ProcLoader = void* (*)(const char* name);
// Fills every entry point; false with the names of the missing ones.
bool Load(ProcLoader loader, std::string& missing);

}  // namespace engine::gl
