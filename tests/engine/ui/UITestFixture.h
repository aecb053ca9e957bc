#pragma once
// A headless engine with a portrait 1080x1920 screen, a scripted finger and helpers to build
// small UI trees.
#include "engine/core/Component.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "support/EngineFixture.h"

namespace netkick::testing {

class UITest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::Set(1080, 1920);
    engine::Screen::SetSafeArea(engine::Rect());
    input = engine::ScriptedInput::Install();
  }
  void TearDown() override {
    input.reset();
    EngineTest::TearDown();
    engine::Screen::Set(1080, 1920);
    engine::Screen::SetSafeArea(engine::Rect());
  }

  engine::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
    auto* rt = engine::RectTransform::Create(name);
    auto* c = rt->Object().AddComponent<engine::Canvas>();
    c->SetSortOrder(sortOrder);
    return c;
  }
  // A rectangle of `size` centred at `pos` (canvas units from the parent's centre).
  engine::RectTransform* MakeRect(const std::string& name, engine::RectTransform* parent, engine::Vector2 pos,
                                  engine::Vector2 size) {
    auto* rt = engine::RectTransform::Create(name, parent);
    rt->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    return rt;
  }
  engine::Image* MakeImage(const std::string& name, engine::RectTransform* parent, engine::Vector2 pos,
                           engine::Vector2 size, engine::Color color = {1, 1, 1, 1}) {
    auto* img = MakeRect(name, parent, pos, size)->Object().AddComponent<engine::Image>();
    img->SetColor(color);
    return img;
  }
  // Screen pixel of a canvas point given from the screen centre, on the 1080x1920 screen.
  static engine::Vector2 Px(float x, float y) { return {540 + x, 960 + y}; }

  std::shared_ptr<engine::ScriptedInput> input;
};

}  // namespace netkick::testing
