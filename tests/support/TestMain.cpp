#include <gtest/gtest.h>

#include "engine/core/Console.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Tests assert on log lines through the console history; keep stderr for failures.
  engine::Console::SetEchoLevel(engine::LogType::Error);
  return RUN_ALL_TESTS();
}
