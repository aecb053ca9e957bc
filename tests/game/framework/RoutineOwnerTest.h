#pragma once
// A fresh engine with one started component to own the routines under test.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "support/EngineFixture.h"

class RoutineOwner : public engine::Component {};

class RoutineOwnerTest : public netkick::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    owner = engine::CreateObject("owner")->AddComponent<RoutineOwner>();
    Step();
  }
  RoutineOwner* owner = nullptr;
};
