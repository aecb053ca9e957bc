#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Console.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {
Engine* g_current = nullptr;

// The object lists holding the empty slots of freed objects, and whether closing them waits
// (for a whole scene's tear-down).
std::vector<std::vector<std::unique_ptr<SceneObject>>*> g_gappy;
int g_gapsHeld = 0;

void CloseGaps() {
  for (auto* objects : g_gappy) std::erase_if(*objects, [](const std::unique_ptr<SceneObject>& o) { return !o; });
  g_gappy.clear();
}
}  // namespace

Engine& Engine::Current() { return *g_current; }
bool Engine::HasCurrent() { return g_current != nullptr; }

Engine::Engine(EngineConfig config) : config_(config) {
  previous_ = g_current;
  g_current = this;
  time_.fixedDeltaTime = config.fixedDeltaTime;
  scenes_ = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
  shuttingDown_ = true;
  g_current = this;
  scenes_->DestroyAll();
  routines_.StopAll();
  systems_.clear();
  scenes_.reset();
  g_current = previous_;
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> system) { systems_.push_back(std::move(system)); }

// ---------------------------------------------------------------- frame

// By index: a system may be added while the others run (the first UI object made by a contact
// callback, say); it takes part from the next hook on.
template <class F>
void Engine::ForEachSystem(F&& f) {
  for (size_t i = 0; i < systems_.size(); ++i) f(*systems_[i]);
}

void Engine::Step(float dt) {
  g_current = this;
  ++time_.frameCount;
  if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;
  time_.unscaledDeltaTime = dt;
  time_.unscaledTime += dt;
  float capped = std::min(dt, time_.maximumDeltaTime);
  time_.deltaTime = capped * time_.timeScale;
  time_.time += time_.deltaTime;

  // 1. input, scene loads, starts
  ForEachSystem([&](EngineSystem& s) { s.FrameBegin(); });
  scenes_->ProcessPending();
  FlushStarts();

  // 2. fixed steps
  RunFixedSteps();
  FlushStarts();

  // 3. Update
  RunUpdateCalls(updaters_, &Component::Update, Component::kIdleUpdate);
  // 4. routines that are due
  routines_.ResumeDue(time_.frameCount, time_.time, time_.unscaledTime);
  ForEachSystem([&](EngineSystem& s) { s.AfterUpdate(); });

  // 5. LateUpdate and end-of-frame routines
  RunUpdateCalls(lateUpdaters_, &Component::LateUpdate, Component::kIdleLateUpdate);
  ForEachSystem([&](EngineSystem& s) { s.AfterLateUpdate(); });
  routines_.ResumeEndOfFrame();

  // 6. deferred destruction
  ProcessDestroys();

  // 7. render
  if (!config_.headless && !renderSkipped_)
    ForEachSystem([&](EngineSystem& s) { s.Render(); });
  ForEachSystem([&](EngineSystem& s) { s.FrameEnd(); });
}

void Engine::StepFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

bool Engine::StepUntil(const std::function<bool()>& predicate, float maxSeconds, float dt) {
  double end = time_.unscaledTime + maxSeconds;
  while (time_.unscaledTime < end) {
    if (predicate()) return true;
    Step(dt);
  }
  return predicate();
}

void Engine::RunUpdateCalls(std::vector<Component*>& list, void (Component::*call)(), uint8_t idle) {
  // Components added meanwhile wait for the next frame. An inactive one leaves the list until
  // it wakes (Unpark): hidden screens are not passed over every frame.
  std::vector<Component*>* outer = running_;
  const size_t outerAt = runningAt_, outerEnd = runningEnd_;
  running_ = &list;
  for (runningAt_ = 0, runningEnd_ = list.size(); runningAt_ < runningEnd_; ++runningAt_) {
    Component* c = list[runningAt_];
    if (!c) continue;
    if (!c->isActiveAndEnabled()) {
      if (!c->destroyPending_) c->parked_ |= idle;
      list[runningAt_] = nullptr;
      nullsLeft_ = true;
      continue;
    }
    if (!c->started_) continue;
    (c->*call)();
    // Still listed means still alive: a call can destroy what it belongs to.
    if (list[runningAt_] == c && (c->idleCalls_ & idle)) {
      list[runningAt_] = nullptr;
      nullsLeft_ = true;
    }
  }
  running_ = outer;
  runningAt_ = outerAt;
  runningEnd_ = outerEnd;
}

void Engine::Unpark(Component* c) {
  const uint8_t parked = c->parked_;
  c->parked_ = 0;
  const std::pair<std::vector<Component*>*, uint8_t> lists[] = {
      {&fixedUpdaters_, Component::kIdleFixedUpdate}, {&updaters_, Component::kIdleUpdate}, {&lateUpdaters_, Component::kIdleLateUpdate}};
  for (auto [list, bit] : lists) {
    if (!(parked & bit)) continue;
    // Lists keep creation order (nulls aside): after the last one made before it.
    size_t at = list->size();
    while (at > 0 && (!(*list)[at - 1] || (*list)[at - 1]->order_ > c->order_)) --at;
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(at), c);
    if (running_ == list) {
      if (at <= runningAt_) ++runningAt_;
      if (at <= runningEnd_) ++runningEnd_;
    }
  }
}

void Engine::RunFixedSteps() {
  time_.accumulator += time_.deltaTime;
  const double step = time_.fixedDeltaTime;
  // Guard against float residue leaving a step hanging just below the threshold.
  while (time_.accumulator + step * 1e-4 >= step) {
    time_.accumulator -= step;
    time_.inFixedStep = true;
    RunUpdateCalls(fixedUpdaters_, &Component::FixedUpdate, Component::kIdleFixedUpdate);
    ForEachSystem([&](EngineSystem& s) { s.FixedStep(static_cast<float>(step)); });
    time_.fixedTime += step;
    time_.inFixedStep = false;
    routines_.ResumeAfterFixedStep();
  }
  if (time_.accumulator < 0) time_.accumulator = 0;
}

void Engine::FlushStarts() {
  // Starts may create components that need their own Start this frame.
  for (int guard = 0; guard < 16 && !pendingStart_.empty(); ++guard) {
    std::vector<Ref<Component>> refs;
    refs.swap(pendingStart_);
    for (auto& r : refs) {
      Component* c = r.Get();
      if (!c) continue;
      c->startQueued_ = false;
      if (c->started_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

// ---------------------------------------------------------------- lifecycle

void Engine::OnComponentAttached(Component* c) {
  c->order_ = ++nextOrder_;
  ++componentsVersion_;
  components_.push_back(c);
  // Asked once: the type's answer does not change.
  c->wantsUpdate_ = c->WantsUpdate();
  if (c->wantsUpdate_) {
    fixedUpdaters_.push_back(c);
    updaters_.push_back(c);
    lateUpdaters_.push_back(c);
  }
  if (buildDepth_ > 0)
    pendingAwake_.push_back(Ref<Component>(c));
  else
    ActivateComponent(c);
}

void Engine::BeginBuild() { ++buildDepth_; }

void Engine::EndBuild() {
  if (--buildDepth_ > 0) return;
  while (!pendingAwake_.empty()) {
    std::vector<Ref<Component>> refs;
    refs.swap(pendingAwake_);
    for (auto& r : refs)
      if (Component* c = r.Get()) ActivateComponent(c);
  }
}

void Engine::ActivateComponent(Component* c) {
  if (c->destroyPending_ || !c->object_->activeInHierarchy()) return;
  if (c->parked_ && c->enabled_) Unpark(c);
  if (buildDepth_ > 0 && !c->awoken_) {
    Ref<Component> r(c);
    if (std::find(pendingAwake_.begin(), pendingAwake_.end(), r) == pendingAwake_.end()) pendingAwake_.push_back(r);
    return;
  }
  Ref<Component> self(c);
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
    if (!self || c->destroyPending_ || !c->object_->activeInHierarchy()) return;
  }
  if (c->enabled_ && !c->enableCalled_) {
    c->enableCalled_ = true;
    c->OnEnable();
    if (!self || c->destroyPending_) return;
  }
  if (c->enabled_ && c->enableCalled_ && !c->started_ && !c->startQueued_) {
    c->startQueued_ = true;
    pendingStart_.push_back(Ref<Component>(c));
  }
}

void Engine::DeactivateComponent(Component* c) {
  if (!c->enableCalled_) return;
  c->enableCalled_ = false;
  routines_.StopAllOf(c);
  c->OnDisable();
}

void Engine::Destroy(SceneObject* object, float delaySeconds) {
  if (!object || object->destroyPending_) return;
  if (delaySeconds > 0) {
    delayedDestroys_.push_back({Ref<SceneObject>(object), time_.time + delaySeconds});
    return;
  }
  destroyQueue_.push_back(Ref<SceneObject>(object));
}

void Engine::Destroy(Component* component) {
  if (!component || component->destroyPending_) return;
  componentDestroyQueue_.push_back(Ref<Component>(component));
}

void Engine::DestroyImmediate(SceneObject* object) {
  if (!object) return;
  DestroyTree(object);
}

bool Engine::IsDestroyQueued(const Component* c) const {
  if (!c || c->destroyPending_) return true;
  for (const auto& r : componentDestroyQueue_)
    if (r.Get() == c) return true;
  for (const auto& r : destroyQueue_)
    if (SceneObject* o = r.Get())
      if (c->object_->transform().IsChildOf(&o->transform())) return true;
  return false;
}

void Engine::ProcessDestroys() {
  for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
    if (!it->object) {
      it = delayedDestroys_.erase(it);
    } else if (time_.time >= it->at) {
      destroyQueue_.push_back(it->object);
      it = delayedDestroys_.erase(it);
    } else {
      ++it;
    }
  }
  // OnDestroy handlers may destroy more; loop until quiet.
  for (int guard = 0; guard < 16 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++guard) {
    std::vector<Ref<Component>> comps;
    comps.swap(componentDestroyQueue_);
    for (auto& r : comps) {
      Component* c = r.Get();
      if (!c || c->destroyPending_) continue;
      DeactivateComponent(c);
      FinishComponent(c);
      std::replace(components_.begin(), components_.end(), c, static_cast<Component*>(nullptr));
      nullsLeft_ = true;
      if (c->wantsUpdate_)
        for (auto* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_})
          std::replace(list->begin(), list->end(), c, static_cast<Component*>(nullptr));
      if (c->object_->rectCache_ == c) c->object_->rectCache_ = nullptr;
      auto& list = c->object_->components_;
      for (auto i = list.begin(); i != list.end(); ++i)
        if (i->get() == c) {
          list.erase(i);
          break;
        }
    }
    std::vector<Ref<SceneObject>> objs;
    objs.swap(destroyQueue_);
    for (auto& r : objs)
      if (SceneObject* o = r.Get()) DestroyTree(o);
  }
  DropNulls();
}

void Engine::NullFinished() {
  // Every finished component goes in one pass (one search per component made tearing down a
  // scene quadratic).
  auto finished = [](Component* c) { return c && c->destroyPending_; };
  std::replace_if(components_.begin(), components_.end(), finished, nullptr);
  for (auto* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_}) std::replace_if(list->begin(), list->end(), finished, nullptr);
  nullsLeft_ = true;
}

void Engine::DropNulls() {
  // A pass over every component and each update list: only when something was destroyed or
  // left a list, not every frame.
  if (!nullsLeft_) return;
  nullsLeft_ = false;
  components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
  for (auto* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_})
    list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
}

std::vector<SceneObject*> Engine::CollectTree(SceneObject* root) {
  std::vector<SceneObject*> tree;
  std::vector<SceneObject*> stack{root};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    tree.push_back(o);
    for (Transform* c : o->transform().Children()) stack.push_back(&c->Object());
  }
  return tree;
}

void Engine::FinishComponent(Component* c) {
  c->destroyPending_ = true;
  ++componentsVersion_;
  routines_.StopAllOf(c);
  if (c->awoken_ && !c->destroyedCalled_) {
    c->destroyedCalled_ = true;
    c->OnDestroy();
  }
  ForEachSystem([&](EngineSystem& s) { s.OnComponentDestroyed(c); });
}

void Engine::DestroyTree(SceneObject* root) {
  std::vector<SceneObject*> tree = CollectTree(root);
  std::vector<Ref<SceneObject>> refs(tree.begin(), tree.end());
  // Index loops: a callback may add components to an object that is going away.
  for (auto& r : refs) {
    SceneObject* o = r.Get();
    if (!o) continue;
    o->destroyPending_ = true;
    for (size_t i = 0; i < o->components_.size(); ++i) DeactivateComponent(o->components_[i].get());
  }
  for (auto& r : refs) {
    SceneObject* o = r.Get();
    if (!o) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) FinishComponent(o->components_[i].get());
  }
  NullFinished();
  if (SceneObject* o = refs.front().Get()) {
    o->transform().DetachFromParent();
    o->RefreshActiveInHierarchy();
  }
  // Free children before parents so no transform points at a freed parent.
  for (auto it = refs.rbegin(); it != refs.rend(); ++it)
    if (SceneObject* o = it->Get()) RemoveFromScene(o);
  if (g_gapsHeld == 0) CloseGaps();
}

// The object is freed where it stands and its slot left empty until CloseGaps: erasing each one
// moved every later object of the scene, a tree at a time, the whole scene at a load.
void Engine::RemoveFromScene(SceneObject* object) {
  Scene* scene = object->scene_;
  object->transform_.children_.clear();
  object->transform_.parent_ = nullptr;
  if (!scene) return;
  auto& v = scene->objects_;
  // A tree is freed children first, and was made parents first: the next object to go is near
  // the last one's slot, after it or (a parent) a few before. The search goes outwards from there.
  static size_t hint = 0;
  const size_t n = v.size(), start = std::min(hint, n);
  for (size_t d = 0; d < n; ++d) {
    const bool up = start + d < n, down = d < start;
    if (!up && !down) break;
    const size_t i = up && v[start + d].get() == object ? start + d : down && v[start - 1 - d].get() == object ? start - 1 - d : n;
    if (i == n) continue;
    hint = i + 1;
    if (std::find(g_gappy.begin(), g_gappy.end(), &v) == g_gappy.end()) g_gappy.push_back(&v);
    v[i].reset();
    return;
  }
}

void Engine::DestroySceneObjects(Scene& scene) {
  std::vector<Ref<SceneObject>> roots;
  for (SceneObject* o : scene.GetRootObjects()) roots.push_back(o);
  ++g_gapsHeld;  // closed once for the whole scene
  for (auto& r : roots)
    if (SceneObject* o = r.Get()) DestroyTree(o);
  --g_gapsHeld;
  CloseGaps();
  // Anything left (objects parented across scenes) goes too.
  while (!scene.objects_.empty()) DestroyTree(scene.objects_.back().get());
  DropNulls();
}

// ---------------------------------------------------------------- objects

SceneObject* Engine::CreateObject(const std::string& name, Transform* parent) {
  Scene& scene = parent ? *parent->Object().scene() : scenes_->TargetScene();
  auto obj = std::make_unique<SceneObject>(name, &scene);
  SceneObject* raw = obj.get();
  scene.objects_.push_back(std::move(obj));
  if (parent) {
    raw->transform_.parent_ = parent;
    parent->Observe();
    parent->children_.push_back(&raw->transform_);
    raw->transform_.MarkDirty();
    raw->RefreshActiveInHierarchy();
  }
  return raw;
}

void Engine::DontDestroyOnLoad(SceneObject* object) {
  if (!object) return;
  SceneObject* root = &object->transform().Root()->Object();
  Scene& target = scenes_->persistentScene();
  if (root->scene_ == &target) return;
  for (SceneObject* o : CollectTree(root)) {
    Scene* from = o->scene_;
    if (!from || from == &target) continue;
    for (auto it = from->objects_.begin(); it != from->objects_.end(); ++it)
      if (it->get() == o) {
        target.objects_.push_back(std::move(*it));
        from->objects_.erase(it);
        break;
      }
    o->scene_ = &target;
  }
}

SceneObject* Engine::Find(const std::string& name) const {
  for (size_t i = 0; i < scenes_->sceneCount(); ++i)
    for (auto& o : scenes_->GetSceneAt(i)->objects())
      if (o && !o->destroyed() && o->name() == name && o->activeInHierarchy()) return o.get();
  for (auto& o : scenes_->persistentScene().objects())
    if (o && !o->destroyed() && o->name() == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<SceneObject*> Engine::FindAllWithTag(const std::string& tag) const {
  std::vector<SceneObject*> out;
  auto scan = [&](const Scene& s) {
    for (auto& o : s.objects())
      if (o && !o->destroyed() && o->tag() == tag && o->activeInHierarchy()) out.push_back(o.get());
  };
  for (size_t i = 0; i < scenes_->sceneCount(); ++i) scan(*scenes_->GetSceneAt(i));
  scan(scenes_->persistentScene());
  return out;
}

SceneObject* Engine::FindWithTag(const std::string& tag) const {
  auto all = FindAllWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

size_t Engine::componentCount() const {
  size_t n = 0;
  for (Component* c : components_)
    if (c) ++n;
  return n;
}

size_t Engine::objectCount() const {
  size_t n = scenes_->persistentScene().objectCount();
  for (size_t i = 0; i < scenes_->sceneCount(); ++i) n += scenes_->GetSceneAt(i)->objectCount();
  return n;
}

void Engine::DeliverFocus(bool focused) {
  std::vector<Ref<Component>> refs(components_.begin(), components_.end());
  for (auto& r : refs)
    if (Component* c = r.Get())
      if (c->isActiveAndEnabled()) c->OnApplicationFocus(focused);
}

void Engine::DeliverPause(bool paused) {
  std::vector<Ref<Component>> refs(components_.begin(), components_.end());
  for (auto& r : refs)
    if (Component* c = r.Get())
      if (c->isActiveAndEnabled()) c->OnApplicationPause(paused);
}

SceneObject* CreateObject(const std::string& name, Transform* parent) { return Engine::Current().CreateObject(name, parent); }
void Destroy(SceneObject* object, float delaySeconds) { Engine::Current().Destroy(object, delaySeconds); }
void Destroy(Component* component) { Engine::Current().Destroy(component); }
void DontDestroyOnLoad(SceneObject* object) { Engine::Current().DontDestroyOnLoad(object); }

}  // namespace engine
