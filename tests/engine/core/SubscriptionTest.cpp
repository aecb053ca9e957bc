/*
 * Exercises the tokens that Event::Subscribe returns, each tying one handler's subscription to the
 * token's lifetime. The tests bind Counter::Hit to a local counter, invoke the event before and
 * after a token ends, and read from the sum of calls which subscriptions were still in place. No
 * engine is needed, as events and tokens work on their own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Delegate.h"

using engine::Delegate;
using engine::Event;
using engine::Subscription;
using engine::Subscriptions;

namespace {

struct Counter {
  int calls = 0;
  void Hit(int n) { calls += n; }
};

using Handler = Delegate<void(int)>;

}  // namespace

TEST(SubscriptionTest, ATokenKeepsItsHandlerSubscribedUntilItEnds) {
  struct Case {
    const char* what;
    // Gets the live token and an empty slot; a case that moves the token parks it in the slot,
    // which outlives the call, so the caller can see whether the subscription went along.
    void (*end)(Subscription& token, std::unique_ptr<Subscription>& moved);
    int callsAfter;  // calls of one Invoke(1) after the end
  } cases[] = {
      {"reset", [](Subscription& t, std::unique_ptr<Subscription>&) { t.Reset(); }, 0},
      {"destroyed", [](Subscription& t, std::unique_ptr<Subscription>& m) {
         m = std::make_unique<Subscription>(std::move(t));
         m.reset();
       }, 0},
      {"moved and kept", [](Subscription& t, std::unique_ptr<Subscription>& m) {
         m = std::make_unique<Subscription>(std::move(t));
         t.Reset();  // the emptied token ends nothing
       }, 1},
      {"overwritten", [](Subscription& t, std::unique_ptr<Subscription>&) { t = Subscription(); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Event<int> event;
    Counter counter;
    Subscription token = event.Subscribe(Handler::Bind<&Counter::Hit>(&counter));
    EXPECT_TRUE(token.active());
    event.Invoke(1);
    EXPECT_EQ(counter.calls, 1);
    // Declared after the event and the counter, so it is destroyed before them and a parked token
    // ends while both still exist.
    std::unique_ptr<Subscription> moved;
    c.end(token, moved);
    event.Invoke(1);
    EXPECT_EQ(counter.calls, 1 + c.callsAfter);
    EXPECT_EQ(event.Count(), static_cast<size_t>(c.callsAfter));
  }
}

// Two tokens of equal handlers end their own subscription each, and a plain += of the same
// handler is left alone.
TEST(SubscriptionTest, EachTokenEndsOnlyItsOwnSubscription) {
  Event<int> event;
  Counter counter;
  const Handler h = Handler::Bind<&Counter::Hit>(&counter);
  event += h;
  Subscription first = event.Subscribe(h);
  Subscription second = event.Subscribe(h);
  first.Reset();
  event.Invoke(1);
  // Three equal handlers were subscribed and one token has ended, so one Invoke(1) adds 2. After
  // the second token ends, the plain += alone adds 1, which makes 3.
  EXPECT_EQ(counter.calls, 2);
  second.Reset();
  event.Invoke(1);
  EXPECT_EQ(counter.calls, 3);
  EXPECT_TRUE(event.Contains(h));
}

TEST(SubscriptionTest, ATokenThatOutlivesItsEventOrEndsDuringAnInvokeIsHarmless) {
  Counter counter;
  Subscription token;
  {
    Event<int> event;
    token = event.Subscribe(Handler::Bind<&Counter::Hit>(&counter));
  }
  EXPECT_FALSE(token.active());
  token.Reset();

  // A handler that ends a later subscription: that one is not called in the same Invoke.
  Event<int> event;
  Subscription later;
  Subscription ender = event.Subscribe(Delegate<void(int)>::FromCallable([&](int) { later.Reset(); }));
  // Subscribed after the ender because handlers run in order of subscription; the other way round,
  // the counter would be hit before its token was reset.
  later = event.Subscribe(Handler::Bind<&Counter::Hit>(&counter));
  event.Invoke(1);
  EXPECT_EQ(counter.calls, 0);

  // A copy of an event starts with no tokens of its own.
  Event<int> copy = event;
  Counter other;
  Subscription onCopy = copy.Subscribe(Handler::Bind<&Counter::Hit>(&other));
  event.Invoke(1);
  EXPECT_EQ(other.calls, 0);
  copy.Invoke(1);
  EXPECT_EQ(other.calls, 1);
}

TEST(SubscriptionTest, HeldTogetherTheyEndTogether) {
  Event<int> a, b;
  Counter counter;
  // Held by pointer so that the group can be ended at a chosen point while both events live on.
  auto holder = std::make_unique<Subscriptions>();
  *holder += a.Subscribe(Handler::Bind<&Counter::Hit>(&counter));
  *holder += b.Subscribe(Handler::Bind<&Counter::Hit>(&counter));
  EXPECT_EQ(holder->size(), 2u);
  a.Invoke(1);
  b.Invoke(1);
  EXPECT_EQ(counter.calls, 2);
  holder.reset();
  a.Invoke(1);
  b.Invoke(1);
  EXPECT_EQ(counter.calls, 2);
  EXPECT_FALSE(a.HasSubscribers());
  EXPECT_FALSE(b.HasSubscribers());
}
