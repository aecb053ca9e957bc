/*
 * Drives the input system from a script and checks what game code reads through Input in each
 * frame. Actions are queued on the script between steps, and each Step turns them into touch
 * phases, buttons and keys for that frame.
 */
#include <gtest/gtest.h>

#include "engine/input/ScriptedInput.h"
#include "support/EngineFixture.h"

using namespace engine;
using netkick::testing::EngineTest;

class ScriptedInputTest : public EngineTest {};

TEST_F(ScriptedInputTest, TouchPhasesFollowPressMoveRelease) {
  auto script = ScriptedInput::Install();
  script->Press({100, 200});
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  script->MoveTo({110, 230});
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // (110, 230) - (100, 200) = (10, 30), measured from the last frame's position.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 30));
  script->Release();
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(ScriptedInputTest, PressAndReleaseInOneFrameStillShowBothPhases) {
  auto script = ScriptedInput::Install();
  script->Press({5, 5});
  script->Release();
  script->MouseDown({1, 1});
  script->MouseUp({1, 1});
  // Both actions wait in the queue, yet one frame shows the press and the next the release, so a
  // tap shorter than a frame is not lost.
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(ScriptedInputTest, TimedSwipeArrivesOverFramesAndKeysPressOnce) {
  auto script = ScriptedInput::Install();
  script->Swipe({0, 0}, {0, 300}, 0.25f);
  script->KeyPress(KeyCode::Escape, 0.1f);
  int downs = 0;
  Vector2 last(0);
  // Forty frames are about 0.67 s, well past the 0.25 s swipe; `last` keeps the final position
  // seen after the touch is gone.
  for (int i = 0; i < 40; ++i) {
    Step();
    if (Input::GetKeyDown(KeyCode::Escape)) ++downs;
    if (Input::touchCount() > 0) last = Input::GetTouch(0).position;
  }
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(last, Vector2(0, 300));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(script->Idle());
}
