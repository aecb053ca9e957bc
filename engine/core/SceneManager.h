#pragma once
// Scenes are registered by name with a builder; loads run in single or additive mode, at
// once (applied at the start of the next frame) or as an asynchronous operation polled per frame.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

class Scene;
class Engine;

enum class LoadSceneMode { Single = 0, Additive = 1 };

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }
  bool allowSceneActivation = true;
  Event<AsyncOperation&> completed;

 private:
  friend class SceneManager;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  // Registrations are process-wide so every engine instance sees the game's scenes.
  static void Register(const std::string& name, SceneBuilder builder);
  static bool IsRegistered(const std::string& name);
  static std::vector<std::string> RegisteredNames();
  // The game's scenes in build order: index 0 is the boot scene. An index outside it gives "".
  static void SetBuildOrder(std::vector<std::string> names);
  static std::string BuildIndexName(int index);

  static inline Event<Scene&, LoadSceneMode> sceneLoaded;
  static inline Event<Scene&> sceneUnloaded;
  static inline Event<Scene&, Scene&> activeSceneChanged;

  void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

  Scene& GetActiveScene();
  bool SetActiveScene(Scene& scene);
  Scene* GetSceneByName(const std::string& name);
  size_t sceneCount() const { return scenes_.size(); }
  Scene* GetSceneAt(size_t i) const { return i < scenes_.size() ? scenes_[i].get() : nullptr; }
  Scene& persistentScene() { return *persistent_; }
  // Scene currently being built (objects created now land in it), else the active scene.
  Scene& TargetScene();
  bool HasPendingOperations() const { return !pending_.empty(); }

  // Engine hooks.
  void ProcessPending();
  void DestroyAll();

 private:
  struct Pending {
    std::string name;
    LoadSceneMode mode;
    bool unload = false;
    bool immediate = false;
    int framesWaited = 0;
    std::shared_ptr<AsyncOperation> op;
  };
  void Activate(Pending& p);
  void Unload(Scene& scene);

  Engine& engine_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;
  Scene* building_ = nullptr;
  std::vector<Pending> pending_;
  int nextHandle_ = 1;
};

}  // namespace engine
