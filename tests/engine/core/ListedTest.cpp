// The live list of a type answers as the search of every component it replaces: the same
// components in the same order, none destroyed, none of another engine.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Listed.h"
#include "support/EngineFixture.h"

using namespace engine;
using netkick::testing::EngineTest;

namespace listed_test {

struct Tracked : Component, Listed<Tracked> {
  bool WantsUpdate() const override { return false; }
};
struct Other : Component {};

class ListedTest : public EngineTest {
 protected:
  std::vector<Tracked*> Searched() { return engine().FindObjectsOfType<Tracked>(true); }
};

TEST_F(ListedTest, TheLiveListIsWhatASearchOfEveryComponentFinds) {
  SceneObject* a = CreateObject("a");
  SceneObject* b = CreateObject("b", &a->transform());
  b->SetActive(false);
  Tracked* first = b->AddComponent<Tracked>();
  a->AddComponent<Other>();
  Tracked* second = a->AddComponent<Tracked>();
  Tracked* third = CreateObject("c")->AddComponent<Tracked>();
  EXPECT_EQ(Tracked::Live(), (std::vector<Tracked*>{first, second, third}));
  EXPECT_EQ(Tracked::Live(), Searched());

  Destroy(second);
  EXPECT_EQ(Tracked::Live(), Searched());  // queued, not yet destroyed: both still find it
  Step();
  EXPECT_EQ(Tracked::Live(), (std::vector<Tracked*>{first, third}));
  EXPECT_EQ(Tracked::Live(), Searched());
  {
    // Another engine's components are its own.
    Engine nested;
    Tracked* inner = CreateObject("inner")->AddComponent<Tracked>();
    EXPECT_EQ(Tracked::Live(), std::vector<Tracked*>{inner});
  }
  Destroy(a);
  Step();
  EXPECT_EQ(Tracked::Live(), std::vector<Tracked*>{third});
  EXPECT_EQ(Tracked::Live(), Searched());
}

}  // namespace listed_test
