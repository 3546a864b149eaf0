/*
 * Checks that callbacks compare by what they were bound to, and that Event relies on this to find
 * the subscription to remove and puts off subscribers added while it is being raised.
 */
#include <gtest/gtest.h>

#include "platform/core/Event.h"

namespace {

struct Listener {
    int hits = 0;
    void Hit() { ++hits; }
    void Other() { hits += 100; }
};

TEST(EventTest, BoundCallbacksCompareByObjectAndMethod) {
    Listener a, b;
    auto ah = Callback<>::Bind(&a, &Listener::Hit);
    EXPECT_EQ(ah, Callback<>::Bind(&a, &Listener::Hit));
    EXPECT_FALSE(ah == Callback<>::Bind(&b, &Listener::Hit));
    EXPECT_FALSE(ah == Callback<>::Bind(&a, &Listener::Other));
    auto lambda = Callback<>::From([] {});
    EXPECT_EQ(lambda, lambda);
    // Two lambdas with the same body are still different callbacks.
    EXPECT_FALSE(lambda == Callback<>::From([] {}));
}

TEST(EventTest, UnsubscribeRemovesOneEqualSubscription) {
    Listener a;
    Event<> e;
    e.Subscribe(&a, &Listener::Hit);
    e.Subscribe(&a, &Listener::Hit);
    e.Invoke();
    EXPECT_EQ(a.hits, 2);
    EXPECT_TRUE(e.Unsubscribe(&a, &Listener::Hit));
    e.Invoke();
    // Two hits from the first raise plus one from the subscription that is left.
    EXPECT_EQ(a.hits, 3);
    EXPECT_TRUE(e.Unsubscribe(&a, &Listener::Hit));
    EXPECT_FALSE(e.Unsubscribe(&a, &Listener::Hit));
}

TEST(EventTest, SubscribersAddedDuringARaiseWaitForTheNextOne) {
    Event<int> e;
    int late = 0;
    e.Subscribe(Callback<int>::From([&](int) {
        e.Subscribe(Callback<int>::From([&](int v) { late += v; }));
    }));
    e.Invoke(1);
    EXPECT_EQ(late, 0);
    e.Invoke(2);
    // Only the subscriber added by the first raise ran; the one added by this raise would have
    // made it 4.
    EXPECT_EQ(late, 2);
}

}  // namespace
