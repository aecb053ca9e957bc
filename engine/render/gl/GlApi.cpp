/*
 * Defines the entry points GlApi.h declares and looks each one up by name through the caller's
 * loader, listing every name that comes back null, separated by commas.
 */
#include "engine/render/gl/GlApi.h"

namespace engine::gl {

#define NETKICK_GL_DEFINE(type, name) Counted<type, IsDrawName(#name)> name;
NETKICK_GL_FUNCTIONS(NETKICK_GL_DEFINE)
#undef NETKICK_GL_DEFINE

bool Load(ProcLoader loader, std::string& missing) {
  missing.clear();
#define NETKICK_GL_LOAD(type, name)                             \
  name = reinterpret_cast<type>(loader(#name));                 \
  if (!name) missing += (missing.empty() ? "" : ", ") + std::string(#name);
  NETKICK_GL_FUNCTIONS(NETKICK_GL_LOAD)
#undef NETKICK_GL_LOAD
  return missing.empty();
}

}  // namespace engine::gl
