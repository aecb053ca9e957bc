#pragma once
// A game test driven by a scripted finger, as a player drives the game: the finger is installed
// for each case, and scene changes are waited for until the loading curtain has opened.
#include <memory>
#include <string>

#include "engine/input/ScriptedInput.h"
#include "game/progression/LoadingUIView.h"
#include "support/GameFixture.h"

namespace netkick::testing {

class TapTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    finger = engine::ScriptedInput::Install();
  }
  void TearDown() override {
    finger.reset();
    GameTest::TearDown();
  }
  // Steps until `scene` is the active one and the curtain has opened over it.
  bool SceneOpened(const std::string& scene, float seconds) {
    return engine().StepUntil(
        [&] {
          return engine().scenes().GetActiveScene().name() == scene && LoadingUIView::instance &&
                 !LoadingUIView::instance->curtainClosed();
        },
        seconds);
  }

  std::shared_ptr<engine::ScriptedInput> finger;
};

}  // namespace netkick::testing
