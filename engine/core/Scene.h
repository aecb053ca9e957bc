/*
 * Holds the name, handle and objects of one scene and gives read access to them; changes to the
 * list are left to the friends Engine and SceneManager.
 */
#pragma once
// A loaded scene: the objects it owns, in creation order.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
 public:
  Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
  const std::string& name() const { return name_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  std::vector<SceneObject*> GetRootObjects() const;
  // Entries can be null or marked destroyed, so test for both as GetRootObjects does.
  const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
  size_t objectCount() const { return objects_.size(); }

 private:
  friend class Engine;
  friend class SceneManager;
  std::string name_;
  int handle_;
  bool loaded_ = true;
  std::vector<std::unique_ptr<SceneObject>> objects_;
};

}  // namespace engine
