/*
 * Pins down the contract of the Events list: the order of calls, what happens to listeners whose
 * owner is gone, and changes made to the list while it is being triggered. Sub components act as
 * listeners and write "id:value" into a shared log, which the tests compare with the expected
 * sequence. The log is global, so SetUp empties it before a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/match/Events.h"
#include "support/EngineFixture.h"

using netkick::testing::EngineTest;

namespace {
std::vector<std::string> g_order;

// A listener that can also change the list from inside its own call, by removing itself or by
// subscribing another one at priority -10.
class Sub : public engine::Component {
 public:
  std::string id;
  Events<int>* event = nullptr;
  bool removeSelf = false;
  bool subscribeAnother = false;
  Sub* other = nullptr;
  void On(int v) {
    // Logged before the list is touched, so the log shows the call even when the listener then
    // removes itself.
    g_order.push_back(id + ":" + std::to_string(v));
    if (removeSelf) event->Remove(Action());
    if (subscribeAnother && other) event->Insert(other->Action(), other, -10);
  }
  // Builds a new Action at each call. Removal works because two Actions bound to the same method
  // and object count as equal.
  Events<int>::Action Action() { return Events<int>::Action::Bind<&Sub::On>(this); }
};

class EventsTest : public EngineTest {
 protected:
  Sub* Make(const std::string& id) {
    // Each listener gets an object of its own, so one can be destroyed without touching the
    // others.
    auto* s = engine::CreateObject(id)->AddComponent<Sub>();
    s->id = id;
    s->event = &event;
    return s;
  }
  void SetUp() override {
    EngineTest::SetUp();
    g_order.clear();
  }
  Events<int> event;
};
}  // namespace

TEST_F(EventsTest, TriggerWithoutListenersDoesNothing) {
  Events<> none;
  none.Trigger();
  event.Trigger(1);
  EXPECT_TRUE(g_order.empty());
}

TEST_F(EventsTest, HigherPriorityFirstAndEqualPrioritiesInInsertionOrder) {
  Sub* a = Make("first0");
  Sub* b = Make("minus500");
  Sub* c = Make("second0");
  event.Insert(a->Action(), a, 0);
  event.Insert(b->Action(), b, -500);
  event.Insert(c->Action(), c, 0);
  event.Trigger(7);
  EXPECT_EQ(g_order, (std::vector<std::string>{"first0:7", "second0:7", "minus500:7"}));
}

TEST_F(EventsTest, DeadOwnerIsDroppedAndTheNextListenerStillRuns) {
  Sub* a = Make("a");
  Sub* dead = Make("dead");
  Sub* c = Make("c");
  event.Insert(a->Action(), a, 0);
  event.Insert(dead->Action(), dead, 0);
  event.Insert(c->Action(), c, 0);
  engine().DestroyImmediate(&dead->Object());
  event.Trigger(1);
  EXPECT_EQ(g_order, (std::vector<std::string>{"a:1", "c:1"}));
  // The trigger does not merely skip the dead entry, it takes it out: three were inserted, two
  // remain.
  EXPECT_EQ(event.Count(), 2u);
}

// One action subscribed twice, under a live owner and under one that died: only the dead
// owner's subscription goes, whichever of the two comes first.
TEST_F(EventsTest, ADeadOwnersTwinLeavesTheLiveSubscriptionInPlace) {
  for (bool liveFirst : {true, false}) {
    SCOPED_TRACE(liveFirst);
    Events<int> twins;
    g_order.clear();
    Sub* a = Make("a");
    Sub* dead = Make("dead");
    if (liveFirst) twins.Insert(a->Action(), a, 0);
    twins.Insert(a->Action(), dead, 0);
    if (!liveFirst) twins.Insert(a->Action(), a, 0);
    engine().DestroyImmediate(&dead->Object());
    twins.Trigger(1);
    // The first trigger drops the dead entry; the second shows that the live one, with an equal
    // action, was not removed in its place.
    twins.Trigger(2);
    EXPECT_EQ(g_order, (std::vector<std::string>{"a:1", "a:2"}));
    EXPECT_EQ(twins.Count(), 1u);
  }
}

TEST_F(EventsTest, ListenerWithoutOwnerCountsAsDead) {
  Sub* a = Make("a");
  event.Insert(a->Action(), nullptr, 0);
  event.Trigger(1);
  EXPECT_TRUE(g_order.empty());
  EXPECT_EQ(event.Count(), 0u);
}

TEST_F(EventsTest, SelfRemovalDuringTriggerDoesNotSkipTheNext) {
  Sub* a = Make("a");
  Sub* b = Make("b");
  a->removeSelf = true;
  event.Insert(a->Action(), a, 0);
  event.Insert(b->Action(), b, 0);
  event.Trigger(2);
  // If the loop simply moved on after "a" had left, "b" would have slid into its position and been
  // missed.
  EXPECT_EQ(g_order, (std::vector<std::string>{"a:2", "b:2"}));
  EXPECT_EQ(event.Count(), 1u);
}

TEST_F(EventsTest, ListenerAddedBehindDuringTriggerRunsOnceAndTheTriggerEnds) {
  Sub* a = Make("a");
  Sub* late = Make("late");
  a->subscribeAnother = true;
  a->other = late;
  event.Insert(a->Action(), a, 0);
  event.Trigger(3);
  // Priority -10 places "late" behind "a" (0), where the running trigger still reaches it, with
  // the same value and just once.
  EXPECT_EQ(g_order, (std::vector<std::string>{"a:3", "late:3"}));
}

TEST_F(EventsTest, RemoveTakesTheFirstOfTwinsAndRemoveAllTakesBoth) {
  Sub* a = Make("a");
  Sub* other = Make("other");
  event.Insert(a->Action(), a, 0);
  event.Insert(a->Action(), a, 0);
  event.Trigger(1);
  EXPECT_EQ(g_order.size(), 2u);  // no guard against double subscription
  event.Remove(other->Action());  // never inserted: nothing changes
  EXPECT_EQ(event.Count(), 2u);
  // Takes out one entry per call, although both hold the same action.
  event.Remove(a->Action());
  EXPECT_EQ(event.Count(), 1u);
  // The remaining twin has priority 0 and this one 5: RemoveAllInstances goes by the action and
  // ignores the priority.
  event.Insert(a->Action(), a, 5);
  event.RemoveAllInstances(a->Action());
  EXPECT_EQ(event.Count(), 0u);
}
