/*
 * Runs one pop message as a coroutine: it copies the template under the canvas, lifts the copy
 * frame by frame and destroys it. A scene load destroys the copy early, and the loop ends when its
 * reference turns empty. Overlapping calls each move their own copy, while current_ holds only the
 * latest.
 */
#include "game/presentation/feedback/PopText.h"

#include <algorithm>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/text/GenericText.h"
#include "game/framework/ui/UIPositions.h"

engine::Routine PopText::DoPopText(std::string message, float animationDuration,
                                   std::optional<engine::Vector3> initialPosition) {
  engine::Canvas* target = canvas.Get();
  if (!textTemplate || !target) {
    engine::Console::Warning("[PopText] no text template or canvas; \"" + message + "\" is not shown");
    co_return;
  }
  engine::Vector3 start = initialPosition ? *initialPosition : UIPosition(Object());
  engine::SceneObject* copy = textTemplate(&target->transform());
  if (!copy) co_return;
  current_ = copy;
  copy->SetActive(true);
  SetUIPosition(*copy, engine::Vector3(start.x, start.y, 0));
  if (auto* text = copy->GetComponentInChildren<CustomGenericText::GenericText>(true)) text->SetText(message);

  // Held as a Ref, not a raw pointer, so that both the handler and the loop can tell when the copy
  // is gone.
  engine::Ref<engine::SceneObject> ref(copy);
  auto onLoad = engine::Delegate<void(engine::Scene&, engine::LoadSceneMode)>::FromCallable(
      [ref](engine::Scene&, engine::LoadSceneMode) {
        if (ref) engine::Destroy(ref.Get());
      });
  // Detached however the routine ends, also when its owner goes first and stops it.
  struct Detach {
    engine::Delegate<void(engine::Scene&, engine::LoadSceneMode)> handler;
    ~Detach() { engine::SceneManager::sceneLoaded -= handler; }
  } detach{onLoad};
  engine::SceneManager::sceneLoaded += onLoad;

  // Canvas units become pixels here: at a scale factor of 2, a riseAmount of 120 lifts the text
  // 240 pixels.
  const float rise = riseAmount * target->scaleFactor();
  const float y0 = start.y;
  float t = 0;
  while (ref && t < animationDuration) {
    co_await engine::Wait::EndOfFrame{};
    t += engine::Time::deltaTime();
    // The copy may have been destroyed during the wait, so the check at the loop's head is not
    // enough.
    if (!ref) break;
    // The cap keeps a long last frame from overshooting: 1.05 seconds into a 1-second animation
    // still gives k = 1.
    float k = animationDuration > 0 ? std::min(t / animationDuration, 1.0f) : 1.0f;
    SetUIPosition(*ref, engine::Vector3(start.x, y0 + rise * k, 0));
  }
  if (ref) {
    // A duration of zero or less skips the loop, and the copy goes straight to the top and is
    // removed.
    SetUIPosition(*ref, engine::Vector3(start.x, y0 + rise, 0));
    engine::Destroy(ref.Get());
  }
}
