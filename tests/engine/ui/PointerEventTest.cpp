/*
 * Sends simulated taps, drags and mouse moves through the UI and counts what the targets under
 * them hear. Input is queued on the fixture's input object and takes effect during the following
 * Step calls, so the checks come after enough frames for the gesture. Positions go through Px,
 * with the origin at the screen's centre. The tests cover which target wins (sibling order, sort
 * order, groups, masks) and how buttons, sliders and toggles answer.
 */
#include <gtest/gtest.h>

#include "UITestFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace netkick::testing {
namespace {

// What a target heard.
struct Counts {
  int enter = 0, exit = 0, down = 0, up = 0, click = 0;
};

class PointerEventTest : public UITest {
 protected:
  // Makes an image that counts its own pointer events. The image is what a ray can hit; the
  // EventTrigger beside it passes the events to the handlers, which write to the Counts returned
  // here.
  Counts* Target(const std::string& name, RectTransform* parent, Vector2 pos, Vector2 size) {
    auto* relay = MakeImage(name, parent, pos, size)->Object().AddComponent<EventTrigger>();
    counts_.push_back(std::make_unique<Counts>());
    Counts* c = counts_.back().get();
    using H = Delegate<void(PointerEventData&)>;
    relay->onPointerEnter += H::FromCallable([c](PointerEventData&) { ++c->enter; });
    relay->onPointerExit += H::FromCallable([c](PointerEventData&) { ++c->exit; });
    relay->onPointerDown += H::FromCallable([c](PointerEventData&) { ++c->down; });
    relay->onPointerUp += H::FromCallable([c](PointerEventData&) { ++c->up; });
    relay->onPointerClick += H::FromCallable([c](PointerEventData&) { ++c->click; });
    return c;
  }
  // Held by pointer so the addresses captured in the handlers stay valid when the vector grows.
  std::vector<std::unique_ptr<Counts>> counts_;
};

TEST_F(PointerEventTest, TheTopmostTargetGetsThePressAcrossSiblingsAndCanvases) {
  Canvas* low = MakeCanvas("Low", 0);
  Counts* back = Target("Back", &low->rectTransform(), {0, 0}, {400, 400});
  Counts* front = Target("Front", &low->rectTransform(), {100, 0}, {200, 200});  // later sibling: on top
  Step();
  // Both targets cover this point: Back spans -200 to 200 in x, Front 0 to 200.
  input->Tap(Px(100, 0));
  Step(5);
  EXPECT_EQ(front->click, 1);
  EXPECT_EQ(back->click, 0);
  input->Tap(Px(-150, 0));  // only the back one there
  Step(5);
  EXPECT_EQ(back->click, 1);

  // A canvas with a higher sort order covers both, even though it was made first... or last.
  Canvas* high = MakeCanvas("High", 10);
  Counts* popup = Target("Popup", &high->rectTransform(), {0, 0}, {300, 300});
  Step();
  input->Tap(Px(100, 0));
  Step(5);
  EXPECT_EQ(popup->click, 1);
  EXPECT_EQ(front->click, 1);
  EXPECT_TRUE(EventSystem::IsPointerOverUI(Px(0, 0)));
  EXPECT_FALSE(EventSystem::IsPointerOverUI(Px(500, 900)));
}

TEST_F(PointerEventTest, ANestedCanvasDrawsItsSubtreeOnceAtItsOwnOrder) {
  Canvas* outer = MakeCanvas("Outer", 0);
  auto* popupRt = MakeRect("Popup", &outer->rectTransform(), {0, 0}, {300, 300});
  Canvas* popup = popupRt->Object().AddComponent<Canvas>();
  popup->SetSortOrder(5);
  Counts* inPopup = Target("Inside", popupRt, {0, 0}, {300, 300});
  Canvas* middle = MakeCanvas("Middle", 2);  // between the two
  Counts* cover = Target("Cover", &middle->rectTransform(), {0, 0}, {1000, 1000});
  Step();
  // The outer canvas has no graphic left of its own, since Inside belongs to the nested one; its
  // single quad must not appear in both lists.
  EXPECT_TRUE(outer->drawList().vertices.empty());
  EXPECT_EQ(popup->drawList().vertices.size(), 4u);
  input->Tap(Px(0, 0));
  Step(5);
  // Order 5 beats order 2, although the popup sits under a canvas of order 0.
  EXPECT_EQ(inPopup->click, 1);
  EXPECT_EQ(cover->click, 0);
}

TEST_F(PointerEventTest, CanvasGroupThatDoesNotBlockLetsTouchesThrough) {
  Canvas* canvas = MakeCanvas();
  Counts* below = Target("Below", &canvas->rectTransform(), {0, 0}, {400, 400});
  auto* overlayRt = MakeRect("Overlay", &canvas->rectTransform(), {0, 0}, {400, 400});
  auto* group = overlayRt->Object().AddComponent<CanvasGroup>();
  Counts* above = Target("Above", overlayRt, {0, 0}, {400, 400});
  Step();
  input->Tap(Px(0, 0));
  Step(5);
  EXPECT_EQ(above->click, 1);
  // Touches now fall through to Below; Above keeps the count from the first tap.
  group->SetBlocksRaycasts(false);
  input->Tap(Px(0, 0));
  Step(5);
  EXPECT_EQ(above->click, 1);
  EXPECT_EQ(below->click, 1);
  // A non-interactable group still blocks, but its buttons do nothing.
  group->SetBlocksRaycasts(true);
  group->SetInteractable(false);
  // Added after Above under the same parent, so it is on top and would take the click if the group
  // allowed it.
  auto* button = MakeImage("Button", overlayRt, {0, 0}, {100, 100})->Object().AddComponent<Button>();
  int clicks = 0;
  button->onClick += Delegate<void()>::FromCallable([&] { ++clicks; });
  Step();
  input->Tap(Px(0, 0));
  Step(5);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(below->click, 1);
}

TEST_F(PointerEventTest, ClickNeedsDownAndUpOnTheSameTarget) {
  Canvas* canvas = MakeCanvas();
  Counts* a = Target("A", &canvas->rectTransform(), {-200, 0}, {200, 200});
  Counts* b = Target("B", &canvas->rectTransform(), {200, 0}, {200, 200});
  Step();
  // Press on A, slide to B, lift there: A hears down and up, nobody clicks.
  input->Press(Px(-200, 0));
  // The increasing delays put the move and the lift in later frames, so B sees the finger arrive
  // before it goes.
  input->MoveTo(Px(200, 0), 0, 2 / 60.0f);
  input->Release(Px(200, 0), 0, 4 / 60.0f);
  Step(8);
  EXPECT_EQ(a->down, 1);
  EXPECT_EQ(a->up, 1);
  EXPECT_EQ(a->click + b->click, 0);
  EXPECT_EQ(b->down, 0);
  EXPECT_EQ(b->enter, 1);
  EXPECT_EQ(b->exit, 1);  // a finger that lifts leaves
  // The mouse works the same, and keeps hovering after the release.
  input->MouseMove(Px(200, 0));
  input->MouseDown(Px(200, 0), 0, 1 / 60.0f);
  input->MouseUp(Px(200, 0), 0, 3 / 60.0f);
  Step(6);
  EXPECT_EQ(b->click, 1);
  // Still the one exit from the finger: the mouse button going up adds none.
  EXPECT_EQ(b->exit, 1);
  EXPECT_TRUE(EventSystem::IsPointerOverUI(kMousePointerId));
}

TEST_F(PointerEventTest, DisabledButtonIgnoresTapsAndShowsTheDisabledTint) {
  Canvas* canvas = MakeCanvas();
  auto* img = MakeImage("Button", &canvas->rectTransform(), {0, 0}, {300, 120});
  auto* button = img->Object().AddComponent<Button>();
  int clicks = 0;
  button->onClick += Delegate<void()>::FromCallable([&] { ++clicks; });
  Step();
  input->Tap(Px(0, 0));
  Step(5);
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(false);
  input->Tap(Px(0, 0));
  Step(10);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button->currentState(), SelectionState::Disabled);
  EXPECT_EQ(img->tint(), button->colors.disabled);
}

TEST_F(PointerEventTest, SliderFollowsADragInWholeNumbers) {
  Canvas* canvas = MakeCanvas();
  auto* track = MakeImage("Slider", &canvas->rectTransform(), {0, 0}, {800, 60});
  auto* fillArea = RectTransform::Create("Fill Area", &track->rectTransform());
  fillArea->Stretch();
  auto* fill = RectTransform::Create("Fill", fillArea);
  fill->Stretch();
  auto* slider = track->Object().AddComponent<Slider>();
  slider->fillRect = fill;
  slider->SetRange(0, 10);
  slider->SetWholeNumbers(true);
  std::vector<float> heard;
  // Keeps each reported value, so the last loop can show that no fraction was sent during the
  // drag.
  slider->onValueChanged += Delegate<void(float)>::FromCallable([&](float v) { heard.push_back(v); });
  Step();
  // Press at a quarter, drag to three quarters, then far past the end.
  input->Press(Px(-200, 0));
  Step(2);
  EXPECT_FLOAT_EQ(slider->value(), 3);  // 2.5 rounds half away from zero
  input->DragTo(Px(-200, 0), Px(200, 0), 0.1f);
  Step(10);
  EXPECT_FLOAT_EQ(slider->value(), 8);  // 7.5 rounds up
  // 900 is beyond the track's right end at 400, so the value has to stop at the maximum.
  input->DragTo(Px(200, 0), Px(900, 0), 0.1f);
  input->Release(Px(900, 0), 0, 0.15f);
  Step(12);
  EXPECT_FLOAT_EQ(slider->value(), 10);
  // The slider shows its value by moving the fill's right anchor: 10 on a range of 0 to 10 is 1.
  EXPECT_NEAR(fill->anchorMax().x, 1.0f, 1e-5f);
  EXPECT_EQ(heard.back(), 10);
  for (float v : heard) EXPECT_EQ(v, std::round(v));
}

TEST_F(PointerEventTest, ToggleGroupKeepsOneOn) {
  Canvas* canvas = MakeCanvas();
  auto* group = canvas->Object().AddComponent<ToggleGroup>();
  Toggle* toggles[3];
  for (int i = 0; i < 3; ++i) {
    toggles[i] = MakeImage("T" + std::to_string(i), &canvas->rectTransform(), {-300.0f + 300 * i, 0}, {200, 200})
                     ->Object()
                     .AddComponent<Toggle>();
    toggles[i]->SetGroup(group);
  }
  toggles[0]->SetIsOn(true);
  Step();
  // x = 300 is the third toggle, at -300 + 300 * 2; turning it on must turn the first one off
  // through the group.
  input->Tap(Px(300, 0));
  Step(5);
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[2]->isOn());
  input->Tap(Px(300, 0));  // tapping the one that is on keeps it on
  Step(5);
  EXPECT_TRUE(toggles[2]->isOn());
  EXPECT_EQ(group->ActiveToggles().size(), 1u);
}

TEST_F(PointerEventTest, MaskedChildrenAreClippedForDrawingAndTouches) {
  Canvas* canvas = MakeCanvas();
  auto* viewport = MakeImage("Viewport", &canvas->rectTransform(), {0, 0}, {200, 200});
  viewport->Object().AddComponent<Mask>();
  // Spans y from 50 to 250, while the mask ends at 100: of the two taps, 180 is only in the child
  // and 90 is in both.
  Counts* inner = Target("Inner", &viewport->rectTransform(), {0, 150}, {100, 200});  // pokes out above
  Step();
  input->Tap(Px(0, 180));  // outside the mask, inside the child
  Step(5);
  EXPECT_EQ(inner->click, 0);
  input->Tap(Px(0, 90));
  Step(5);
  EXPECT_EQ(inner->click, 1);
  const DrawList2D& list = canvas->drawList();
  ASSERT_EQ(list.commands.size(), 2u);  // the viewport unclipped, the child clipped
  // The mask's rectangle in screen pixels: centre (540, 960) less half of 200 gives the corner
  // (440, 860).
  EXPECT_EQ(list.commands[1].clip, Rect(440, 860, 200, 200));
}

}  // namespace
}  // namespace netkick::testing
