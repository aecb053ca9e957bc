#pragma once
// A player's finger on a fresh device: from the title into the first match, and the swipes a
// player makes there (serve, return, a tap on the court), all through the scripted input.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/match/BallBehaviour.h"
#include "game/match/RallyWatchdog.h"
#include "game/progression/LoadingUIView.h"
#include "support/GameFixture.h"

namespace netkick::testing {

// Runs `f` when the scope ends, however it ends: test handlers leave the hub's events even when
// an assertion returns early, so no later frame calls into a finished test's locals.
template <class F>
struct OnScopeExit {
  F f;
  ~OnScopeExit() { f(); }
};
template <class F>
OnScopeExit(F) -> OnScopeExit<F>;

class FirstMatchTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    finger = engine::ScriptedInput::Install();
  }
  void TearDown() override {
    finger.reset();
    GameTest::TearDown();
  }

  bool StepUntil(const std::function<bool()>& done, float seconds) { return engine().StepUntil(done, seconds); }

  // A tap on the middle of the named button, once it is on screen and pressable.
  bool TapButton(const std::string& name, float seconds = 10) {
    engine::Button* button = nullptr;
    const bool shown = StepUntil(
        [&] {
          engine::SceneObject* o = engine().Find(name);
          button = o ? o->GetComponent<engine::Button>() : nullptr;
          return button && o->activeInHierarchy() && button->IsInteractable() &&
                 (!LoadingUIView::instance || !LoadingUIView::instance->curtainClosed());
        },
        seconds);
    if (!shown) return false;
    Step(30);  // the screen is looked at for a moment
    finger->Tap(engine::RectTransform::Of(button->Object())->screenRect().center());
    Step(8);
    return true;
  }

  // Title -> the first match, up to the user's first serve.
  bool ReachFirstServe() {
    engine().scenes().LoadScene("Loader");
    Step(2);
    if (!TapButton("StartButton")) return false;
    if (!StepUntil([&] { return engine().scenes().GetActiveScene().name() == "NewMatchScene"; }, 10)) return false;
    if (!TapButton("PlayButton")) return false;
    return WaitForServe(15);
  }

  bool WaitForServe(float seconds) { return StepUntil([] { return RallyWatchdog::UserMayServe(); }, seconds); }

  // A swipe up from the lower part of the screen: length in screen heights, sideways in widths.
  void SwipeUp(float length, float sideways = 0, float seconds = 0.2f) {
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    const engine::Vector2 from(0.5f * w, 0.22f * h);
    finger->Swipe(from, from + engine::Vector2(sideways * w, length * h), seconds);
  }
  void Serve() { SwipeUp(0.31f, 0, 0.3f); }
  // A good return, the way the autoplay bot's hand makes it.
  void Return() { SwipeUp(0.3f, 0, 0.15f); }

  // Steps until the finger has done all it was told.
  void FinishGesture() { StepUntil([&] { return finger->Idle(); }, 3); Step(2); }

  std::shared_ptr<engine::ScriptedInput> finger;
};

}  // namespace netkick::testing
