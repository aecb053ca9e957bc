// The caches behind the per-frame look-ups: the active-in-hierarchy flag, component look-up by
// type and the transform's change marks must answer as the walks they replace would.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "support/EngineFixture.h"

using namespace engine;
using netkick::testing::EngineTest;

namespace hierarchy_cache_test {

// The answer the cached flag replaces: every ancestor active.
bool Walked(const SceneObject& o) {
  for (const Transform* t = &o.transform(); t; t = t->Parent())
    if (!t->Object().activeSelf()) return false;
  return true;
}

struct Counter : Component {
  int enables = 0, disables = 0;
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

struct Marker {
  virtual ~Marker() = default;
  virtual int mark() const { return 7; }
};
struct Base : Component {};
struct Derived : Base {};
// A second base before the marker, so the marker lives at an offset inside the object.
struct Mixed : Base, Marker {
  int payload = 42;
};

using HierarchyCacheTest = EngineTest;

TEST_F(HierarchyCacheTest, ActiveFlagFollowsActivationAndParentChanges) {
  SceneObject* root = CreateObject("root");
  SceneObject* mid = CreateObject("mid", &root->transform());
  SceneObject* leaf = CreateObject("leaf", &mid->transform());
  SceneObject* other = CreateObject("other");
  auto* counter = leaf->AddComponent<Counter>();
  const std::vector<SceneObject*> all{root, mid, leaf, other};
  auto agree = [&](const std::string& step) {
    for (SceneObject* o : all) EXPECT_EQ(o->activeInHierarchy(), Walked(*o)) << o->name() << " after " << step;
  };
  struct Change {
    std::string step;
    std::function<void()> apply;
  };
  const std::vector<Change> changes = {
      {"root off", [&] { root->SetActive(false); }},
      {"leaf off under an inactive root", [&] { leaf->SetActive(false); }},
      {"root on, leaf still off", [&] { root->SetActive(true); }},
      {"leaf on", [&] { leaf->SetActive(true); }},
      {"other off", [&] { other->SetActive(false); }},
      {"mid moved under the inactive other", [&] { mid->transform().SetParent(&other->transform()); }},
      {"other on", [&] { other->SetActive(true); }},
      {"mid back under root, root off", [&] {
         mid->transform().SetParent(&root->transform());
         root->SetActive(false);
       }},
      {"a child made under the inactive root", [&] { CreateObject("late", &root->transform()); }},
      {"mid detached", [&] { mid->transform().SetParent(nullptr); }},
  };
  for (const Change& c : changes) {
    c.apply();
    agree(c.step);
  }
  SceneObject* late = root->FindChild("late");
  ASSERT_NE(late, nullptr);
  EXPECT_FALSE(late->activeInHierarchy());
  // The leaf went off and on with each change that reached it, never twice in a row.
  EXPECT_EQ(counter->enables, counter->disables + (leaf->activeInHierarchy() ? 1 : 0));
}

TEST_F(HierarchyCacheTest, LookUpByTypeMatchesDynamicCast) {
  SceneObject* o = CreateObject("o");
  auto* derived = o->AddComponent<Derived>();
  auto* mixed = o->AddComponent<Mixed>();
  // Asked twice each: the first answer fills the table, the second comes from it.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(o->GetComponent<Derived>(), derived);
    EXPECT_EQ(o->GetComponent<Base>(), static_cast<Base*>(derived));
    EXPECT_EQ(o->GetComponent<Mixed>(), mixed);
    Marker* marker = o->GetComponent<Marker>();
    ASSERT_EQ(marker, dynamic_cast<Marker*>(static_cast<Component*>(mixed)));
    EXPECT_EQ(marker->mark(), 7);
    EXPECT_EQ(o->GetComponents<Base>().size(), 2u);
    EXPECT_EQ(engine().FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(o->GetComponent<Counter>(), nullptr);
  }
}

TEST_F(HierarchyCacheTest, RepeatedMovesAreSeenByEveryReader) {
  SceneObject* parent = CreateObject("parent");
  SceneObject* child = CreateObject("child", &parent->transform());
  SceneObject* grandchild = CreateObject("grandchild", &child->transform());
  grandchild->transform().SetLocalPosition(Vector3(0, 1, 0));
  // Moves with nothing read in between, then reads, then more moves: each read sees the last move.
  for (int i = 1; i <= 4; ++i) {
    const unsigned long long before = grandchild->transform().version();
    parent->transform().SetLocalPosition(Vector3(static_cast<float>(i), 0, 0));
    child->transform().SetLocalPosition(Vector3(0, 0, static_cast<float>(i)));
    parent->transform().SetLocalPosition(Vector3(static_cast<float>(10 * i), 0, 0));
    EXPECT_NE(grandchild->transform().version(), before) << "move " << i;
    const Vector3 p = grandchild->transform().position();
    EXPECT_FLOAT_EQ(p.x, 10.0f * i);
    EXPECT_FLOAT_EQ(p.y, 1.0f);
    EXPECT_FLOAT_EQ(p.z, static_cast<float>(i));
  }
  // A child added under a parent whose subtree was just marked is marked by the next move too.
  SceneObject* late = CreateObject("late", &parent->transform());
  EXPECT_FLOAT_EQ(late->transform().position().x, 40.0f);
  parent->transform().SetLocalPosition(Vector3(-5, 0, 0));
  EXPECT_FLOAT_EQ(late->transform().position().x, -5.0f);
}

}  // namespace hierarchy_cache_test
