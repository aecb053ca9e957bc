/*
 * Turns two GLSL bodies into a linked program and remembers what its uniforms hold. Build compiles
 * both stages with the right version header and links them, handing back the driver's log when a
 * step fails. Afterwards Find resolves a uniform and Changed compares new bytes with the stored
 * copy, so a setter reaches GL only for a new value. The program must be current before a setter
 * runs, because the copy is updated ahead of the GL call.
 */
#include "engine/render/gl/GlProgram.h"

#include <vector>

namespace engine::gl {
namespace {

// The driver's log of a shader or program (getIv and getLog are the matching GL calls).
template <class GetIv, class GetLog>
std::string InfoLog(GLuint id, GetIv getIv, GetLog getLog) {
  GLint len = 0;
  getIv(id, GL_INFO_LOG_LENGTH, &len);
  // At least one zeroed char, so an empty log still ends in a terminator.
  std::vector<char> log(static_cast<size_t>(std::max(len, 1)));
  getLog(id, static_cast<GLsizei>(log.size()), nullptr, log.data());
  return log.data();
}

GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
  GLuint s = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " stage: " + InfoLog(s, glGetShaderiv, glGetShaderInfoLog);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

std::string PrepareSource(const std::string& body, bool gles) {
  if (gles)
    return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n" + body;
  return "#version 330 core\n" + body;
}

GlProgram::~GlProgram() { Release(); }

void GlProgram::Release() {
  if (id_ && glDeleteProgram) glDeleteProgram(id_);
  id_ = 0;
  locations_.clear();
  byAddress_.clear();
}

bool GlProgram::Build(const std::string& name, const std::string& vertex, const std::string& fragment, bool gles,
                      std::string& error) {
  // The old program goes first, so a failed Build leaves id_ at 0 rather than the previous
  // program.
  Release();
  GLuint vs = Compile(GL_VERTEX_SHADER, PrepareSource(vertex, gles), error);
  if (!vs) {
    error = name + " shader, " + error;
    return false;
  }
  GLuint fs = Compile(GL_FRAGMENT_SHADER, PrepareSource(fragment, gles), error);
  if (!fs) {
    glDeleteShader(vs);
    error = name + " shader, " + error;
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Still attached, the shaders are only marked here; GL frees them along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    error = name + " shader, link: " + InfoLog(id_, glGetProgramiv, glGetProgramInfoLog);
    Release();
    return false;
  }
  return true;
}

// Two literals with equal text at different addresses share one entry through locations_. The
// stored pointers stay valid because unordered_map does not move its elements on a rehash. A
// location of -1 is kept too, so an absent uniform is not asked for again.
GlProgram::Uniform& GlProgram::Find(const char* uniform) {
  if (auto it = byAddress_.find(uniform); it != byAddress_.end()) return *it->second;
  auto [it, fresh] = locations_.try_emplace(uniform);
  if (fresh) it->second.location = glGetUniformLocation(id_, uniform);
  byAddress_.emplace(uniform, &it->second);
  return it->second;
}

GLint GlProgram::Location(const char* uniform) { return Find(uniform).location; }

bool GlProgram::Changed(const char* uniform, const void* bytes, size_t size) {
  Uniform& u = Find(uniform);
  if (u.location < 0) return false;
  if (u.known && std::memcmp(u.value, bytes, size) == 0) return false;
  std::memcpy(u.value, bytes, size);
  // Until this is set, even an all-zero first value counts as changed.
  u.known = true;
  return true;
}

}  // namespace engine::gl
