/*
 * Exercises scene loading and unloading, the fixed-step clock and the order in which a scene is
 * torn down. SetUp registers small builder functions under scene names; a load request names one,
 * and its effects are checked after Step has run the frame that carries it out. Objects are then
 * looked up by name through the engine to see which scenes are still there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;
using netkick::testing::EngineTest;

namespace {
int g_awakes = 0;
class Marker : public Component {
 public:
  void Awake() override { ++g_awakes; }
};

class SceneManagerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_awakes = 0;
    SceneManager::Register("TestA", [](Scene&) { CreateObject("fromA")->AddComponent<Marker>(); });
    SceneManager::Register("TestB", [](Scene&) { CreateObject("fromB")->AddComponent<Marker>(); });
  }
};
}  // namespace

TEST_F(SceneManagerTest, SingleLoadReplacesScenesButKeepsPersistentObjects) {
  engine().scenes().LoadScene("TestA");
  Step();
  SceneObject* keep = CreateObject("keep");
  // The object was made while TestA was the active scene and would go with it when TestB replaces
  // that scene.
  DontDestroyOnLoad(keep);
  // The Ref tells whether the object still lives without reading through a pointer that might
  // dangle.
  Ref<SceneObject> keepRef(keep);
  ASSERT_NE(engine().Find("fromA"), nullptr);
  engine().scenes().LoadScene("TestB");
  Step();
  EXPECT_EQ(engine().Find("fromA"), nullptr);
  EXPECT_NE(engine().Find("fromB"), nullptr);
  EXPECT_TRUE(keepRef);
  EXPECT_EQ(engine().scenes().GetActiveScene().name(), "TestB");
}

TEST_F(SceneManagerTest, AdditiveAsyncLoadReportsProgressAndNotifiesOnce) {
  int loaded = 0;
  // The handler is kept in a variable because the -= at the end needs an equal one. It holds
  // references to this test's locals while sceneLoaded is static, so leaving it subscribed would
  // let a later load call into a dead stack frame.
  auto handler = Delegate<void(Scene&, LoadSceneMode)>::FromCallable([&](Scene& s, LoadSceneMode m) {
    ++loaded;
    EXPECT_EQ(m, LoadSceneMode::Additive);
  });
  engine().scenes().LoadScene("TestA");
  Step();
  // Subscribed after TestA is in, so that its single load is neither counted nor held against the
  // Additive check.
  SceneManager::sceneLoaded += handler;
  auto op = engine().scenes().LoadSceneAsync("TestB", LoadSceneMode::Additive);
  // Holding activation back parks the load at 0.9 and not done, however many frames pass; one step
  // after the flag is set again it completes.
  op->allowSceneActivation = false;
  Step(5);
  EXPECT_FALSE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  op->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_NE(engine().Find("fromA"), nullptr);
  EXPECT_NE(engine().Find("fromB"), nullptr);
  EXPECT_EQ(loaded, 1);
  auto unload = engine().scenes().UnloadSceneAsync("TestB");
  Step(4);
  EXPECT_TRUE(unload->isDone());
  EXPECT_EQ(engine().Find("fromB"), nullptr);
  SceneManager::sceneLoaded -= handler;
}

TEST_F(SceneManagerTest, UnknownSceneFailsWithALogLineInsteadOfCrashing) {
  auto op = engine().scenes().LoadSceneAsync("NoSuchScene");
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  EXPECT_TRUE(Console::HistoryContains("NoSuchScene", LogType::Error));
}

TEST_F(SceneManagerTest, FixedStepsFollowTheAccumulatorAndTheFrameCap) {
  struct Counter : Component {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  auto* c = CreateObject("c")->AddComponent<Counter>();
  // Fixed steps are 1/60 s long, so a frame of 1/30 s holds two. The 5 s frame below counts as
  // 0.25 s, giving 0.25 * 60 = 15 steps instead of 300.
  Step(1, 1.0f / 30.0f);
  EXPECT_EQ(c->fixed, 2);
  c->fixed = 0;
  Step(1, 5.0f);  // a stall is capped at a quarter second
  EXPECT_EQ(c->fixed, 15);
  c->fixed = 0;
  Time::SetTimeScale(0);
  Step(10);
  EXPECT_EQ(c->fixed, 0);
  Time::SetTimeScale(1);
}

namespace scene_manager_test {

// Looks, as it goes, for objects freed before it in the same tear-down.
class LooksBackOnDestroy : public Component {
 public:
  // These are static because the components that write them are destroyed before the test reads
  // them.
  static inline bool armed = false;  // during the scene's tear-down
  static inline int looks = 0;
  static inline bool sawFreed = false;
  void OnDestroy() override {
    // The first child is passed over because its own tree is the one being freed, so finding
    // "first" then would prove nothing.
    if (!armed || Object().name() == "firstChild") return;
    ++looks;
    if (Engine::Current().Find("first") || Engine::Current().Find("firstChild")) sawFreed = true;
    // The scene's root list is searched as well as Find, since a freed object could linger in one
    // and not the other.
    for (SceneObject* root : Object().scene()->GetRootObjects())
      if (root->name() == "first") sawFreed = true;
  }
};

// A scene's tear-down frees its objects tree by tree; what runs meanwhile never meets the freed
// ones, and a tree destroyed on its own leaves the rest of the scene's objects in their order.
TEST_F(SceneManagerTest, ATearDownNeverShowsFreedObjectsAndKeepsTheOthersInOrder) {
  LooksBackOnDestroy::looks = 0;
  LooksBackOnDestroy::sawFreed = false;
  LooksBackOnDestroy::armed = false;
  SceneManager::Register("TestTrees", [](Scene&) {
    for (const char* name : {"first", "second", "third", "fourth"}) {
      SceneObject* root = CreateObject(name);
      CreateObject(std::string(name) + "Child", &root->transform())->AddComponent<LooksBackOnDestroy>();
    }
  });
  engine().scenes().LoadScene("TestTrees");
  Step();
  Destroy(engine().Find("second"));
  Step();
  std::vector<std::string> left;
  for (const auto& o : engine().scenes().GetActiveScene().objects()) left.push_back(o->name());
  EXPECT_EQ(left, (std::vector<std::string>{"first", "firstChild", "third", "thirdChild", "fourth", "fourthChild"}));
  // Armed after the lone Destroy of "second", so that tree's child is not counted among the looks.
  LooksBackOnDestroy::armed = true;
  engine().scenes().LoadScene("TestA");
  Step();
  LooksBackOnDestroy::armed = false;
  EXPECT_EQ(LooksBackOnDestroy::looks, 2);  // the third's and the fourth's, after the first went
  EXPECT_FALSE(LooksBackOnDestroy::sawFreed);
  EXPECT_EQ(engine().Find("fourthChild"), nullptr);
  EXPECT_NE(engine().Find("fromA"), nullptr);
}

}  // namespace scene_manager_test
