/*
 * Pins down when and in what order the engine calls a component's callbacks. Probe components
 * append a line to one shared log for each call; a test builds its objects, clears the log, steps
 * a frame and compares the whole log, so an extra, lost or misplaced call fails it. Other tests
 * check that references to destroyed objects turn empty, even after new objects are made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace engine;
using netkick::testing::EngineTest;

namespace {
// The order of the entries is the order of the calls. It outlives each test, so the fixture
// empties it during set-up.
std::vector<std::string> g_calls;

class Probe : public Component {
 public:
  // Read at the time of each call, so a changed id shows in every later entry.
  std::string id;
  explicit Probe(std::string i = "p") : id(std::move(i)) {}
  void Awake() override { g_calls.push_back(id + ".Awake"); }
  void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
  void Start() override { g_calls.push_back(id + ".Start"); }
  void Update() override { g_calls.push_back(id + ".Update"); }
  void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
  void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

// Each overrides one per-frame call only.
class LateOnly : public Component {
 public:
  void LateUpdate() override { g_calls.push_back("late.LateUpdate"); }
};
class FixedOnly : public Component {
 public:
  void FixedUpdate() override { g_calls.push_back("fixed.FixedUpdate"); }
};

// Shows or hides an object from its own Update when asked to.
class LifecycleSwitch : public Component {
 public:
  SceneObject* target = nullptr;
  int show = -1;  // 1: show it at the next Update, 0: hide it, -1: leave it
  void Update() override {
    // Logged before the switch, so the target's OnEnable or OnDisable appears after this entry.
    g_calls.push_back(name() + ".Update");
    if (show >= 0 && target) target->SetActive(show == 1);
    // Each request is used up by one Update; later frames leave the target alone until show is set
    // again.
    show = -1;
  }
};

class LifecycleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_calls.clear();
  }
};
}  // namespace

TEST_F(LifecycleTest, CallbacksRunInFrameOrderAndCreationOrder) {
  auto* a = CreateObject("a")->AddComponent<Probe>("a");
  auto* b = CreateObject("b")->AddComponent<Probe>("b");
  (void)a;
  (void)b;
  // Awake and OnEnable run while the component is being added, so a finishes both before b exists.
  // Start waits for the next frame.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  g_calls.clear();
  Step();
  // Each phase runs over all components before the next phase begins, so b.Start comes ahead of
  // a.Update.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, BuildScopeDefersAwakeUntilWiringIsDone) {
  Probe* p = nullptr;
  {
    // Waking is held back until this scope ends at the closing brace. The id is changed before
    // that, and the log shows Awake already seeing the new value.
    BuildScope scope;
    p = CreateObject("x")->AddComponent<Probe>("x");
    EXPECT_TRUE(g_calls.empty());
    p->id = "wired";
  }
  EXPECT_EQ(g_calls, (std::vector<std::string>{"wired.Awake", "wired.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationAndDisablesChildren) {
  SceneObject* parent = CreateObject("parent");
  // Switched off before the child is made, so the probe is added under an inactive parent and is
  // not woken yet.
  parent->SetActive(false);
  SceneObject* child = CreateObject("child", &parent->transform());
  child->AddComponent<Probe>("c");
  EXPECT_TRUE(g_calls.empty());
  parent->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  g_calls.clear();
  parent->SetActive(false);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable"}));
  g_calls.clear();
  // The probe was enabled and disabled again without a frame in between, so its Start was still
  // due and must not run now.
  Step();
  EXPECT_TRUE(g_calls.empty());  // no Start or Update while inactive
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrameAndRefsTurnEmpty) {
  SceneObject* o = CreateObject("o");
  auto* p = o->AddComponent<Probe>("o");
  SceneObject* child = CreateObject("child", &o->transform());
  child->AddComponent<Probe>("k");
  Ref<Probe> ref(p);
  Ref<SceneObject> childRef(child);
  // Gets Start out of the way, so the log compared below begins with Update.
  Step();
  g_calls.clear();
  Destroy(o);
  EXPECT_TRUE(ref);  // still there until the end of the frame
  Step();
  EXPECT_FALSE(ref);
  // The child was never passed to Destroy; it goes with its parent.
  EXPECT_FALSE(childRef);
  // It lives out the frame, then every component is disabled before any is destroyed.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"o.Update", "k.Update", "o.LateUpdate", "k.LateUpdate", "o.OnDisable",
                                               "k.OnDisable", "o.OnDestroy", "k.OnDestroy"}));
}

TEST_F(LifecycleTest, StaleRefToAReusedSlotStaysEmpty) {
  SceneObject* o = CreateObject("first");
  Ref<SceneObject> stale(o);
  engine().DestroyImmediate(o);
  SceneObject* again = CreateObject("second");  // likely reuses the freed slot
  // If a reference looked only at the slot, it would now lead to the second object.
  EXPECT_FALSE(stale);
  EXPECT_EQ(Ref<SceneObject>(again).Get(), again);
}

TEST_F(LifecycleTest, DisablingAComponentStopsItsUpdates) {
  auto* p = CreateObject("o")->AddComponent<Probe>("o");
  Step();
  p->SetEnabled(false);
  // Drops the OnDisable entry that disabling has just logged, leaving only what the frame adds.
  g_calls.clear();
  Step();
  EXPECT_TRUE(g_calls.empty());
  p->SetEnabled(true);
  Step();
  // No second Start: the component already had it in the first frame, and enabling it again
  // repeats only OnEnable.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"o.OnEnable", "o.Update", "o.LateUpdate"}));
}

// The engine stops making the calls a type leaves empty; the ones it overrides keep coming, in
// creation order, frame after frame and after a disable.
TEST_F(LifecycleTest, ATypeKeepsTheCallsItOverridesAmongThoseItDoesNot) {
  CreateObject("a")->AddComponent<Probe>("a");
  auto* late = CreateObject("late")->AddComponent<LateOnly>();
  CreateObject("fixed")->AddComponent<FixedOnly>();
  CreateObject("b")->AddComponent<Probe>("b");
  Step();
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    // Frame 0 runs with the component on, frame 1 without it, and frame 2 with it back between a
    // and b.
    if (frame == 1) late->SetEnabled(false);
    if (frame == 2) late->SetEnabled(true);
    g_calls.clear();
    // A frame as long as the fixed step makes one FixedUpdate due each time.
    Step(1, Time::fixedDeltaTime());
    std::vector<std::string> expected{"fixed.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate"};
    if (frame != 1) expected.push_back("late.LateUpdate");
    expected.push_back("b.LateUpdate");
    EXPECT_EQ(g_calls, expected);
  }
}

// A hidden component comes back in its place in creation order. Shown by a component updated
// before it, it is updated that same frame; shown by one after it, only from its LateUpdate on.
TEST_F(LifecycleTest, AHiddenComponentComesBackInItsPlace) {
  auto* before = CreateObject("before")->AddComponent<LifecycleSwitch>();
  SceneObject* hidden = CreateObject("b");
  hidden->AddComponent<Probe>("b");
  CreateObject("c")->AddComponent<Probe>("c");
  auto* after = CreateObject("after")->AddComponent<LifecycleSwitch>();
  // Both switches act on the same object, one from before its place in the update order and one
  // from after it.
  before->target = after->target = hidden;
  Step();
  struct Case {
    LifecycleSwitch* by;
    int show;
    std::vector<std::string> calls;
  };
  // The cases form one sequence, each starting from the state the last one left, so they cannot be
  // reordered or run alone. Hidden by the later switch, b has already had its Update and loses
  // only LateUpdate; hidden by the earlier one, it loses both.
  const Case cases[] = {
      {nullptr, -1, {"before.Update", "b.Update", "c.Update", "after.Update", "b.LateUpdate", "c.LateUpdate"}},
      {after, 0, {"before.Update", "b.Update", "c.Update", "after.Update", "b.OnDisable", "c.LateUpdate"}},
      {nullptr, -1, {"before.Update", "c.Update", "after.Update", "c.LateUpdate"}},
      {before, 1, {"before.Update", "b.OnEnable", "b.Update", "c.Update", "after.Update", "b.LateUpdate", "c.LateUpdate"}},
      {before, 0, {"before.Update", "b.OnDisable", "c.Update", "after.Update", "c.LateUpdate"}},
      {after, 1, {"before.Update", "c.Update", "after.Update", "b.OnEnable", "b.LateUpdate", "c.LateUpdate"}},
      {nullptr, -1, {"before.Update", "b.Update", "c.Update", "after.Update", "b.LateUpdate", "c.LateUpdate"}},
  };
  int frame = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(frame++);
    // A case without a switch checks that the previous state holds through a quiet frame.
    if (c.by) c.by->show = c.show;
    g_calls.clear();
    Step();
    EXPECT_EQ(g_calls, c.calls);
  }
}
