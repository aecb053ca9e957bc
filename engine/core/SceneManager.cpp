/*
 * Queues scene loads and unloads and carries them out when ProcessPending is called. Each request
 * becomes a Pending entry; the front one is held back or run, going to Activate for a load or
 * Unload for an unload, and its AsyncOperation reports the outcome. scenes_ owns the scenes, while
 * active_ and building_ only point at them. The constructor and Unload add a placeholder when
 * there is no other scene, so there is one to fall back on.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
// A function-local static is built on first use, so Register works even from static initialisers
// of other source files.
std::map<std::string, SceneBuilder>& Registry() {
  static std::map<std::string, SceneBuilder> r;
  return r;
}
std::vector<std::string>& BuildOrder() {
  static std::vector<std::string> order;
  return order;
}
constexpr const char* kDefaultSceneName = "Untitled";
constexpr int kAsyncLoadFrames = 2;  // frames an asynchronous load reports progress before it is ready
}  // namespace

SceneManager::SceneManager(Engine& engine) : engine_(engine) {
  // Kept outside scenes_, so unloading, name lookup and SetActiveScene do not reach it.
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  scenes_.push_back(std::make_unique<Scene>(kDefaultSceneName, nextHandle_++));
  active_ = scenes_.back().get();
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, SceneBuilder builder) { Registry()[name] = std::move(builder); }
bool SceneManager::IsRegistered(const std::string& name) { return Registry().count(name) > 0; }
std::vector<std::string> SceneManager::RegisteredNames() {
  std::vector<std::string> names;
  for (auto& [k, v] : Registry()) names.push_back(k);
  return names;
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  Pending p{name, mode, false, true, 0, std::make_shared<AsyncOperation>()};
  pending_.push_back(std::move(p));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  pending_.push_back({name, mode, false, false, 0, op});
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  pending_.push_back({name, LoadSceneMode::Additive, true, false, 0, op});
  return op;
}

void SceneManager::SetBuildOrder(std::vector<std::string> names) { BuildOrder() = std::move(names); }
std::string SceneManager::BuildIndexName(int index) {
  const auto& order = BuildOrder();
  return index >= 0 && static_cast<size_t>(index) < order.size() ? order[static_cast<size_t>(index)] : std::string();
}

Scene& SceneManager::GetActiveScene() { return *active_; }

// Accepts only scenes held in scenes_. Choosing the one already active returns true without
// raising the event.
bool SceneManager::SetActiveScene(Scene& scene) {
  for (auto& s : scenes_)
    if (s.get() == &scene) {
      Scene* old = active_;
      active_ = &scene;
      if (old != active_) activeSceneChanged.Invoke(*old, *active_);
      return true;
    }
  return false;
}

// With duplicate names, the one earliest in scenes_ wins.
Scene* SceneManager::GetSceneByName(const std::string& name) {
  for (auto& s : scenes_)
    if (s->name() == name) return s.get();
  return nullptr;
}

Scene& SceneManager::TargetScene() { return building_ ? *building_ : *active_; }

void SceneManager::ProcessPending() {
  // One operation at a time, in request order, like a loading queue.
  while (!pending_.empty()) {
    Pending& p = pending_.front();
    if (!p.unload && !IsRegistered(p.name)) {
      Console::Error("Scene '" + p.name + "' couldn't be loaded because it has not been registered");
      // Keeps the operation alive past the erase, which destroys p.
      auto op = p.op;
      pending_.erase(pending_.begin());
      op->failed_ = true;
      op->done_ = true;
      op->progress_ = 1;
      op->completed.Invoke(*op);
      continue;
    }
    if (!p.immediate) {
      // With kAsyncLoadFrames at 2, the first call reports 0.45, the second 0.9, and the third
      // goes on to run the job.
      if (p.framesWaited < kAsyncLoadFrames) {
        ++p.framesWaited;
        p.op->progress_ = 0.9f * p.framesWaited / kAsyncLoadFrames;
        return;
      }
      // A load held back here stays at the front, so everything queued behind it waits too.
      if (!p.unload && !p.op->allowSceneActivation) {
        p.op->progress_ = 0.9f;
        return;
      }
    }
    // Moved out first: callbacks below may queue more requests, and a growing pending_ would
    // invalidate p.
    Pending job = std::move(p);
    pending_.erase(pending_.begin());
    if (job.unload) {
      Scene* s = GetSceneByName(job.name);
      if (s)
        Unload(*s);
      else
        Console::Warning("Scene to unload is not loaded: " + job.name);
      job.op->failed_ = s == nullptr;
    } else {
      Activate(job);
    }
    job.op->progress_ = 1;
    job.op->done_ = true;
    job.op->completed.Invoke(*job.op);
    if (job.immediate) continue;
    return;  // asynchronous operations finish at most one per frame
  }
}

void SceneManager::Unload(Scene& scene) {
  engine_.DestroySceneObjects(scene);
  scene.loaded_ = false;
  // Holds the scene until the end of the function, so sceneUnloaded listeners get a live object.
  std::unique_ptr<Scene> keep;
  for (auto it = scenes_.begin(); it != scenes_.end(); ++it)
    if (it->get() == &scene) {
      keep = std::move(*it);
      scenes_.erase(it);
      break;
    }
  if (scenes_.empty()) scenes_.push_back(std::make_unique<Scene>(kDefaultSceneName, nextHandle_++));
  if (active_ == &scene) active_ = scenes_.front().get();
  if (keep) sceneUnloaded.Invoke(*keep);
}

void SceneManager::Activate(Pending& p) {
  if (p.mode == LoadSceneMode::Single) {
    // Unload erases from scenes_, so walk a copy. On a first Single load, placeholder 1 is
    // unloaded, Unload adds placeholder 2, and the new scene takes handle 3.
    std::vector<Scene*> old;
    for (auto& s : scenes_) old.push_back(s.get());
    for (Scene* s : old) Unload(*s);
  }
  auto scene = std::make_unique<Scene>(p.name, nextHandle_++);
  Scene* raw = scene.get();
  // Drop the placeholder scene once a real one arrives.
  if (scenes_.size() == 1 && scenes_.front()->name() == kDefaultSceneName && scenes_.front()->objectCount() == 0) {
    scenes_.clear();
    // Null makes the new scene active below even in additive mode.
    active_ = nullptr;
  }
  scenes_.push_back(std::move(scene));
  if (p.mode == LoadSceneMode::Single || !active_) active_ = raw;
  // Put back after the build, so TargetScene returns what it did before.
  Scene* prevBuilding = building_;
  building_ = raw;
  engine_.BeginBuild();
  try {
    Registry()[p.name](*raw);
  } catch (const std::exception& e) {
    Console::Error("Scene '" + p.name + "' failed to build: " + e.what());
  }
  building_ = prevBuilding;
  engine_.EndBuild();
  sceneLoaded.Invoke(*raw, p.mode);
}

void SceneManager::DestroyAll() {
  for (auto& s : scenes_) engine_.DestroySceneObjects(*s);
  engine_.DestroySceneObjects(*persistent_);
}

}  // namespace engine
