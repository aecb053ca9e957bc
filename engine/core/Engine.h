#pragma once
// The engine: owns the scenes, the clock, the routines and the systems (physics, input,
// rendering, audio, ...) and runs one frame per Step(dt). See engine/README.md.
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

class Component;
class SceneObject;
class Scene;
class Transform;

// A subsystem that takes part in the frame at the engine's hook points.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void FrameBegin() {}            // 1. read input
  virtual void FixedStep(float dt) {}     // 2. after FixedUpdate of every component, per fixed step
  virtual void AfterUpdate() {}           // after Update and due routines (animators, tweens)
  virtual void AfterLateUpdate() {}       // after LateUpdate (cameras, trails, audio)
  virtual void Render() {}                // 7. skipped headless
  virtual void FrameEnd() {}              // after everything: clear per-frame input flags
  virtual void OnComponentDestroyed(Component*) {}
};

struct EngineConfig {
  bool headless = true;
  float fixedDeltaTime = 1.0f / 60.0f;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  // One frame of `dt` real seconds.
  void Step(float dt);
  void StepFrames(int frames, float dt = 1.0f / 60.0f);
  // Steps until the predicate holds or maxSeconds of game time passed; true if it held.
  bool StepUntil(const std::function<bool()>& predicate, float maxSeconds, float dt = 1.0f / 60.0f);

  const EngineConfig& config() const { return config_; }
  // A replay's viewer runs the frames before the part it shows without drawing them.
  void SetRenderSkipped(bool skipped) { renderSkipped_ = skipped; }
  TimeState& time() { return time_; }
  RoutineScheduler& routines() { return routines_; }
  SceneManager& scenes() { return *scenes_; }

  void AddSystem(std::unique_ptr<EngineSystem> system);
  template <class T>
  T* GetSystem() const {
    // Asked many times a frame (every input query): a slot per type, no hashing of type names.
    const size_t slot = SystemSlot<T>();
    if (slot < systemCache_.size() && systemCache_[slot]) return static_cast<T*>(systemCache_[slot]);
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) {
        if (slot >= systemCache_.size()) systemCache_.resize(slot + 1, nullptr);
        systemCache_[slot] = t;
        return t;
      }
    return nullptr;
  }
  // The engine's system of this type, made on first use.
  template <class T>
  T& System() {
    if (T* t = GetSystem<T>()) return *t;
    auto sys = std::make_unique<T>();
    T* raw = sys.get();
    AddSystem(std::move(sys));
    return *raw;
  }

  // Objects.
  SceneObject* CreateObject(const std::string& name, Transform* parent = nullptr);
  void Destroy(SceneObject* object, float delaySeconds = 0);
  void Destroy(Component* component);
  void DestroyImmediate(SceneObject* object);
  // True once Destroy was called for the component or an object above it, though the
  // destruction itself waits for the end of the frame: callbacks skip such components.
  bool IsDestroyQueued(const Component* component) const;
  void DontDestroyOnLoad(SceneObject* object);
  SceneObject* Find(const std::string& name) const;
  SceneObject* FindWithTag(const std::string& tag) const;
  std::vector<SceneObject*> FindAllWithTag(const std::string& tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  size_t componentCount() const;
  // Changes whenever a component is attached or destroyed, so a cache of look-ups can tell it
  // is out of date.
  uint64_t componentsVersion() const { return componentsVersion_; }
  size_t objectCount() const;

  // While a build scope is open, new components wait to wake until the outermost scope closes,
  // so a builder can wire references before any Awake runs.
  void BeginBuild();
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }

  // Internal hooks used by SceneObject, Component and SceneManager.
  void OnComponentAttached(Component* c);
  void ActivateComponent(Component* c);
  void DeactivateComponent(Component* c);
  void DestroySceneObjects(Scene& scene);
  void DeliverFocus(bool focused);
  void DeliverPause(bool paused);

 private:
  template <class F>
  void ForEachSystem(F&& f);
  void FlushStarts();
  void RunFixedSteps();
  void RunUpdateCalls(std::vector<Component*>& list, void (Component::*call)(), uint8_t idle);
  void ProcessDestroys();
  void DestroyTree(SceneObject* object);
  void FinishComponent(Component* c);  // stops its routines and calls OnDestroy once
  static std::vector<SceneObject*> CollectTree(SceneObject* root);
  void RemoveFromScene(SceneObject* object);
  void NullFinished();
  void DropNulls();
  // Puts a component taken off update lists while inactive back in its place among them.
  void Unpark(Component* c);

  EngineConfig config_;
  bool renderSkipped_ = false;
  TimeState time_;
  RoutineScheduler routines_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  static size_t NextSystemSlot() {
    static size_t next = 0;
    return next++;
  }
  template <class T>
  static size_t SystemSlot() {
    static const size_t slot = NextSystemSlot();
    return slot;
  }
  mutable std::vector<EngineSystem*> systemCache_;  // by SystemSlot<T>()
  std::vector<Component*> components_;  // creation order; null where destroyed
  // The same, only those that want the update calls: one list per call, each left by the
  // components whose type turns out not to override it.
  std::vector<Component*> fixedUpdaters_, updaters_, lateUpdaters_;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Component>> pendingAwake_;
  struct DelayedDestroy {
    Ref<SceneObject> object;
    double at;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<Ref<SceneObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  int buildDepth_ = 0;
  unsigned long long nextOrder_ = 0;
  uint64_t componentsVersion_ = 0;
  bool shuttingDown_ = false;
  bool nullsLeft_ = false;  // components_ or an update list holds a null that DropNulls has not taken out
  // The update list being run, where, and up to where (Unpark shifts them).
  std::vector<Component*>* running_ = nullptr;
  size_t runningAt_ = 0, runningEnd_ = 0;
  Engine* previous_ = nullptr;
};

// RAII build scope.
class BuildScope {
 public:
  BuildScope() { Engine::Current().BeginBuild(); }
  ~BuildScope() { Engine::Current().EndBuild(); }
  BuildScope(const BuildScope&) = delete;
};

// Shorthands for the current engine.
SceneObject* CreateObject(const std::string& name, Transform* parent = nullptr);
void Destroy(SceneObject* object, float delaySeconds = 0);
void Destroy(Component* component);
void DontDestroyOnLoad(SceneObject* object);

}  // namespace engine

#include "engine/core/Component.h"

namespace engine {
template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
  for (Component* c : components_)
    if (c && !c->destroyed() && (includeInactive || c->isActiveAndEnabled()))
      if (auto* t = ComponentCast<T>(c)) return t;
  return nullptr;
}
template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (Component* c : components_)
    if (c && !c->destroyed() && (includeInactive || c->isActiveAndEnabled()))
      if (auto* t = ComponentCast<T>(c)) out.push_back(t);
  return out;
}
}  // namespace engine
