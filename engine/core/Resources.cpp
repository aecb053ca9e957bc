/*
 * Maps template paths to builder functions and runs them on request; registering a path again
 * replaces its builder.
 */
#include "engine/core/Resources.h"

#include <map>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {
// Made on first use, so registrations during static start-up find it ready.
std::map<std::string, TemplateBuilder>& Registry() {
  static std::map<std::string, TemplateBuilder> r;
  return r;
}
}  // namespace

void Resources::Register(const std::string& path, TemplateBuilder builder) { Registry()[path] = std::move(builder); }
bool Resources::Has(const std::string& path) { return Registry().count(path) > 0; }
// The map is ordered, so the paths come out sorted.
std::vector<std::string> Resources::List(const std::string& prefix) {
  std::vector<std::string> out;
  for (auto& [k, v] : Registry())
    if (k.rfind(prefix, 0) == 0) out.push_back(k);
  return out;
}

SceneObject* Resources::Instantiate(const std::string& path, Transform* parent) {
  auto it = Registry().find(path);
  if (it == Registry().end()) {
    Console::Error("Resource not found: " + path);
    return nullptr;
  }
  // Closes after the builder has returned but before the caller gets the object.
  BuildScope scope;
  return it->second(parent);
}

}  // namespace engine
