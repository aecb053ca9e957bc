#pragma once
// A linked shader program. Sources carry no #version line: the desktop or GLES header is put
// in front at load, so one text serves both.
#include <cstring>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/gl/GlApi.h"

namespace engine::gl {

// The source as the driver will see it, with the header for desktop GL 3.3 or GLES 3.0.
std::string PrepareSource(const std::string& body, bool gles);

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // False with the driver's log in `error` when a stage fails to compile or link.
  bool Build(const std::string& name, const std::string& vertex, const std::string& fragment, bool gles, std::string& error);
  void Release();
  void Use() const { glUseProgram(id_); }
  GLint Location(const char* uniform);
  // Each Set skips the GL call when the uniform holds that value already: a program keeps its
  // uniforms, and most draws repeat the material values of the draw before.
  void Set(const char* u, int v) {
    if (Changed(u, &v, sizeof v)) glUniform1i(Location(u), v);
  }
  void Set(const char* u, float v) {
    if (Changed(u, &v, sizeof v)) glUniform1f(Location(u), v);
  }
  void Set(const char* u, Vector2 v) {
    if (Changed(u, &v, sizeof v)) glUniform2f(Location(u), v.x, v.y);
  }
  void Set(const char* u, Vector3 v) {
    if (Changed(u, &v, sizeof v)) glUniform3f(Location(u), v.x, v.y, v.z);
  }
  void Set(const char* u, Vector4 v) {
    if (Changed(u, &v, sizeof v)) glUniform4f(Location(u), v.x, v.y, v.z, v.w);
  }
  void Set(const char* u, const Matrix4& m) {
    if (Changed(u, &m[0][0], sizeof m)) glUniformMatrix4fv(Location(u), 1, GL_FALSE, &m[0][0]);
  }
  // A pair in one call: a draw's model matrix and the one for its normals.
  void Set(const char* u, const Matrix4 (&m)[2]) {
    if (Changed(u, &m[0][0][0], sizeof m)) glUniformMatrix4fv(Location(u), 2, GL_FALSE, &m[0][0][0]);
  }
  GLuint id() const { return id_; }

 private:
  struct Uniform {
    GLint location = -1;
    bool known = false;  // whether `value` holds what the program has
    unsigned char value[2 * sizeof(Matrix4)] = {};
  };
  Uniform& Find(const char* uniform);
  // False when the uniform is absent or holds these bytes already; else remembers them.
  bool Changed(const char* uniform, const void* bytes, size_t size);

  GLuint id_ = 0;
  std::unordered_map<std::string, Uniform> locations_;
  // The names are literals: looked up by address first, so a frame hashes no strings.
  std::unordered_map<const char*, Uniform*> byAddress_;
};

}  // namespace engine::gl
