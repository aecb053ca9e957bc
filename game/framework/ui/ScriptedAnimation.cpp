/*
 * Launches a burst of icons and reports to the caller once all have finished. Run builds the icons
 * and gives them a shared countdown in place of the caller's callbacks; each icon's controller
 * flies two legs, StartAnimation then SecondLeg, and Arrive pays its part of the countdown. A
 * scene load makes flying icons arrive early. An icon destroyed in flight leaves its part in the
 * Orphans list, which the scene handlers pay out.
 */
#include "game/framework/ui/ScriptedAnimation.h"

#include <memory>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {
// Rewards of icons that died with an unloading scene. They are paid when the unload is
// announced, in the same frame; an engine shutting down announces nothing, so its orphans
// are dropped instead of calling into a torn-down game.
struct Orphan {
  const Engine* engine;
  long long frame;
  std::function<void()> callback;
};
std::vector<Orphan>& Orphans() {
  static std::vector<Orphan> list;
  return list;
}
void PayOrphans() {
  std::vector<Orphan> due;
  // Emptying the shared list first lets a callback cause new orphans without disturbing this loop.
  due.swap(Orphans());
  for (Orphan& o : due)
    if (Engine::HasCurrent() && o.engine == &Engine::Current() && o.frame == Time::frameCount() && o.callback)
      o.callback();
}
void PayOrphansOnUnload(Scene&) { PayOrphans(); }
void PayOrphansOnLoad(Scene&, LoadSceneMode) { PayOrphans(); }
void ListenForUnloads() {
  // The handlers are free functions that are never removed, so they are attached only once,
  // however many icons fly.
  static bool listening = false;
  if (listening) return;
  listening = true;
  SceneManager::sceneUnloaded += Delegate<void(Scene&)>::FromFunction(&PayOrphansOnUnload);
  SceneManager::sceneLoaded += Delegate<void(Scene&, LoadSceneMode)>::FromFunction(&PayOrphansOnLoad);
}

Vector2 ScreenPositionOf(SceneObject& o) {
  // A RectTransform's own position is preferred; other objects give the x and y of their transform
  // position.
  if (RectTransform* rt = RectTransform::Of(o)) return rt->position();
  return Vector2(o.transform().position());
}
}  // namespace

void ScriptedAnimation::ScreenAnimation(TemplateBuilder iconTemplate, Vector3 sourcePosition, SceneObject* target,
                                        Canvas* canvas, float duration, int quantity, float scale, float spread,
                                        std::function<void()> callback) {
  ScriptedAnimationConfigBuilder b;
  b.SetIconTemplate(std::move(iconTemplate))
      .SetSourcePosition(sourcePosition)
      .SetTarget(target)
      .SetDuration(duration)
      .SetQuantity(quantity)
      .SetScale(scale)
      .SetSpread(spread);
  if (callback) b.AddCallback(std::move(callback));
  Run(b.Build(), canvas);
}

void ScriptedAnimation::Run(const ScriptedAnimationConfig& config, Canvas* canvas) {
  if (config.quantity <= 0) {
    config.RunCallbacks();
    return;
  }
  if (!canvas || !config.iconTemplate) {
    // Nothing can fly, but the reward the caller waits for must still arrive.
    Console::Error("Coin flight has no canvas or icon template; its callback runs at once");
    config.RunCallbacks();
    return;
  }
  canvas->SetSortingLayer(config.layerName);
  canvas->SetSortOrder(config.orderId);
  ScriptedAnimationConfig flight = config;
  // Shared by all icons of this burst: with quantity 3 it goes 3, 2, 1, 0, and only the last step
  // runs the caller's callbacks.
  auto left = std::make_shared<int>(config.quantity);
  // A copy held by the closure, because the caller's config may be gone before the last icon
  // lands.
  auto callers = std::make_shared<ScriptedAnimationConfig>(config);
  flight.callbacks = {[left, callers] {
    if (--*left == 0) callers->RunCallbacks();
  }};
  for (int i = 0; i < config.quantity; ++i) {
    SceneObject* icon = nullptr;
    {
      BuildScope scope;
      icon = flight.iconTemplate(&canvas->transform());
    }
    if (!icon) {
      Console::Error("Coin flight icon template built nothing");
      // A failed icon must still count down, or the total would never reach 0 and the caller would
      // wait forever.
      flight.callbacks.front()();
      continue;
    }
    if (RectTransform* rt = RectTransform::Of(*icon)) rt->SetPosition(Vector2(config.sourcePosition));
    icon->transform().SetLocalScale(Vector3(config.scale));
    auto* controller = icon->GetComponent<ScriptedAnimationController>();
    if (!controller) controller = icon->AddComponent<ScriptedAnimationController>();
    controller->StartAnimation(flight, i);
  }
}

void ScriptedAnimationController::OnEnable() {
  // OnEnable can run again when the object is reactivated; one subscription matches the single
  // removal in OnDestroy.
  if (subscribed_) return;
  SceneManager::sceneLoaded += Delegate<void(Scene&, LoadSceneMode)>::Bind<&ScriptedAnimationController::OnSceneLoaded>(this);
  subscribed_ = true;
}

void ScriptedAnimationController::OnDestroy() {
  SceneManager::sceneLoaded -= Delegate<void(Scene&, LoadSceneMode)>::Bind<&ScriptedAnimationController::OnSceneLoaded>(this);
  // An icon that dies with its scene before the load is announced still pays its part.
  if (flying_) {
    Console::Log("Destruindo no load");
    flying_ = false;
    if (stopSfx) stopSfx();
    if (callback_) Orphans().push_back({&Engine::Current(), Time::frameCount(), callback_});
  }
}

void ScriptedAnimationController::StartAnimation(const ScriptedAnimationConfig& config, int index) {
  ListenForUnloads();
  config_ = config;
  callback_ = config.callbacks.empty() ? nullptr : config.callbacks.front();
  flying_ = true;
  float s = config.spread;
  // Each icon gets its own pace: a duration of 2 becomes 1.5 to 2.5 seconds.
  float d = config.duration * Random::Range(0.75f, 1.25f);
  duration = d;
  Vector3 start = config.sourcePosition - Vector3(Random::Range(-s, s), Random::Range(-s, s), 0);
  // Offset from the start, not from the source, so the middle point can lie up to twice the spread
  // from the source on each axis.
  midPoint_ = start + Vector3(Random::Range(-s, s), Random::Range(-s, s), 0);
  // Staggers the first leg in steps that repeat every ten icons: with d = 2, index 0 takes 1
  // second, index 5 takes 1.5, index 9 takes 1.9 and index 10 takes 1 again.
  float t1 = d / 2 + (static_cast<float>(index % 10) / 10.0f) * d / 2;
  RectTransform* rt = GetComponent<RectTransform>();
  if (rt) {
    rt->SetPosition(Vector2(start));
    move_ = Tween::Move(rt, Vector2(midPoint_), t1).SetEase(Ease::OutQuart);
  }
  // The next leg hangs on the scale tween because the move tween exists only when there is a
  // RectTransform.
  scale_ = Tween::Scale(&transform(), Vector3(config.scale), t1).SetEase(Ease::OutQuart).OnComplete([this] { SecondLeg(); });
}

void ScriptedAnimationController::SecondLeg() {
  if (playSfx) playSfx();
  float half = duration / 2;
  float s = config_.scale;
  SceneObject* target = config_.target.Get();
  // If the target has gone, the icon shrinks where it is and still arrives, so its part is paid.
  if (RectTransform* rt = GetComponent<RectTransform>(); rt && target)
    move_ = Tween::Move(rt, ScreenPositionOf(*target), half).SetEase(Ease::InQuad);
  scale_ = Tween::Scale(&transform(), Vector3(0.7f * s, 0.7f * s, s), half).SetEase(Ease::InQuad).OnComplete([this] {
    Arrive();
  });
}

void ScriptedAnimationController::Arrive() {
  // Guards against a second arrival, since both the scale tween and a scene load can lead here.
  if (!flying_) return;
  flying_ = false;
  // After an early arrival the tweens may still be running, so they are stopped before the object
  // they move is destroyed.
  move_.Kill();
  scale_.Kill();
  if (callback_) callback_();
  if (stopSfx) stopSfx();
  Destroy(&Object());
}

void ScriptedAnimationController::OnSceneLoaded(Scene&, LoadSceneMode) {
  // An icon that has landed, or was never started, has nothing to pay.
  if (!flying_) return;
  Console::Log("Destruindo no load");
  Arrive();
}
