#pragma once
// A fresh engine per test with the game's designer data loaded and every scene registered, on a
// portrait 1080x1920 screen; the run-wide state starts over before and after each case.
#include "engine/core/Screen.h"
#include "engine/prefs/PreferenceStore.h"
#include "scenes/GameAssets.h"
#include "support/EngineFixture.h"
#include "support/RunState.h"
#include "scenes/SceneRegistry.h"


namespace netkick::testing {

class GameTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetRunState();
    engine::Screen::Set(1080, 1920);
    GameAssets::LoadAll();
    netkick::scenes::RegisterAllScenes();
  }
  void TearDown() override {
    engine_.reset();
    GameAssets::Unload();
    engine::PreferenceStore::Close();
    ResetRunState();
    EngineTest::TearDown();
  }
};

}  // namespace netkick::testing
