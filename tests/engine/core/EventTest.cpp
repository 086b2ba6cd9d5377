/*
 * Checks the order of event delivery, the lifetime of listeners and what happens when a handler
 * changes the event that is calling it. Handlers are subscribed under an owner together with a
 * member function or a name, and that pair is what Unsubscribe looks for. The handlers append to a
 * log local to the test, and comparing it with the expected strings proves both who was called and
 * in which order. Component listeners live in a World, which the tests use to destroy them without
 * unsubscribing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/World.h"

using engine::Event;

namespace {
// A listener that is no component, so no World ends its life. The log is borrowed and has to
// outlive every call.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnValue(int v) { log->push_back(name + ":" + std::to_string(v)); }
    void OnOther(int v) { log->push_back(name + "-other:" + std::to_string(v)); }
};
}  // namespace

TEST(EventTest, DeliversInSubscriptionOrderAndUnsubscribesByIdentity) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Event<int> e;
    e.Invoke(1);  // no listener: nothing happens
    // b goes first although a is declared first, so the expected log can only come from the order
    // of subscription.
    e.Subscribe(&b, &Listener::OnValue);
    e.Subscribe(&a, &Listener::OnValue);
    e.Subscribe(&a, &Listener::OnOther);
    e.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"b:2", "a:2", "a-other:2"}));

    log.clear();
    e.Unsubscribe(&a, &Listener::OnValue);  // only that pair goes
    e.Unsubscribe(&b, &Listener::OnOther);  // never subscribed: no effect
    e.Invoke(3);
    EXPECT_EQ(log, (std::vector<std::string>{"b:3", "a-other:3"}));
}

TEST(EventTest, DeliveryWorksOnASnapshot) {
    Event<> e;
    std::vector<std::string> log;
    // These serve only as distinct owner addresses; their values are never read.
    int owner1 = 0, owner2 = 0, owner3 = 0;
    e.Subscribe(&owner1, "first", [&] {
        log.push_back("first");
        e.Unsubscribe(&owner2, "second");  // removed during delivery: still gets this one
        e.Subscribe(&owner3, "third", [&] { log.push_back("third"); });  // added: only the next one
    });
    e.Subscribe(&owner2, "second", [&] { log.push_back("second"); });
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    log.clear();
    // "first" runs again and subscribes "third" once more, yet the log shows "third" once, from
    // the subscription made in the first delivery.
    e.Invoke();
    // The listener added during this delivery is not in its snapshot.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
}

namespace {
// OnValue reads its node's name, so a call after the node is destroyed would reach into a dead
// object.
struct Hearer : engine::Component {
    std::vector<std::string>* log = nullptr;
    void OnValue(int v) { log->push_back(node().name + ":" + std::to_string(v)); }
};
}  // namespace

TEST(EventTest, ADestroyedComponentThatNeverUnsubscribedIsNotCalled) {
    engine::World world;
    std::vector<std::string> log;
    Event<int> e;
    auto* kept = world.PersistentScene().CreateRoot("kept")->AddComponent<Hearer>();
    auto* gone = world.PersistentScene().CreateRoot("gone")->AddComponent<Hearer>();
    kept->log = gone->log = &log;
    e.Subscribe(gone, &Hearer::OnValue);
    // The same owner holds two subscriptions, one by name and one by member function, and both
    // stay live side by side.
    e.Subscribe(kept, "lambda", [&log](int v) { log.push_back("lambda:" + std::to_string(v)); });
    e.Subscribe(kept, &Hearer::OnValue);
    world.DestroyImmediate(&gone->node());
    e.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"lambda:1", "kept:1"}));
    EXPECT_EQ(e.Count(), 2u);  // the gone listener's slot was dropped
}

TEST(EventTest, AListenerDestroyedDuringADeliveryIsNotCalledAfterwards) {
    engine::World world;
    std::vector<std::string> log;
    Event<int> e;
    auto* victim = world.PersistentScene().CreateRoot("victim")->AddComponent<Hearer>();
    victim->log = &log;
    // The killer is subscribed first, so the victim is still alive when delivery begins.
    // Destruction thus differs from Unsubscribe during a delivery: an unsubscribed handler still
    // gets the running call, a destroyed owner does not.
    e.Subscribe(&world, "killer", [&](int) { world.DestroyImmediate(&victim->node()); });
    e.Subscribe(victim, &Hearer::OnValue);
    e.Invoke(1);
    EXPECT_TRUE(log.empty());
}

TEST(EventTest, ADeliveryInsideADeliverySkipsWhatWasRemovedBeforeItStartedAndGetsWhatWasAdded) {
    Event<int> e;
    std::vector<std::string> log;
    int a = 0, b = 0, c = 0;
    e.Subscribe(&a, "a", [&](int v) {
        log.push_back("a" + std::to_string(v));
        // Ends the recursion: the nested Invoke(2) comes back into this handler, which logs "a2"
        // and leaves before it could invoke again.
        if (v != 1) return;
        e.Unsubscribe(&b, "b");                                            // the outer one still calls it
        e.Subscribe(&c, "c", [&](int w) { log.push_back("c" + std::to_string(w)); });  // the inner one calls it
        e.Invoke(2);
    });
    e.Subscribe(&b, "b", [&](int v) { log.push_back("b" + std::to_string(v)); });
    e.Invoke(1);
    // The outer delivery holds a and b. It logs a1, then the nested one runs over a and c and logs
    // a2 and c2, and only then does the outer one go on to b1.
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "c2", "b1"}));
    EXPECT_EQ(e.Count(), 2u);
}

// Slots are reused: a listener that leaves and one that comes take each other's slot, and
// nothing of the one that left (its handler, its owner, its life) stays with the slot.
TEST(EventTest, AReusedSlotCarriesNothingOfItsLastListener) {
    engine::World world;
    std::vector<std::string> log;
    Event<int> e;
    auto* first = world.PersistentScene().CreateRoot("first")->AddComponent<Hearer>();
    auto* second = world.PersistentScene().CreateRoot("second")->AddComponent<Hearer>();
    first->log = second->log = &log;
    Listener plain{&log, "plain"};
    for (int round = 0; round < 3; ++round) {
        log.clear();
        e.Subscribe(first, &Hearer::OnValue);
        e.Subscribe(&plain, &Listener::OnValue);
        // Frees a place ahead of plain's. "named" must still be called after "plain", since order
        // follows subscription and not the slot a listener lands in.
        e.Unsubscribe(first, &Hearer::OnValue);
        e.Subscribe(second, "named", [&log](int v) { log.push_back("named:" + std::to_string(v)); });
        e.Subscribe(&plain, &Listener::OnOther);
        e.Invoke(round);
        const std::string r = std::to_string(round);
        EXPECT_EQ(log, (std::vector<std::string>{"plain:" + r, "named:" + r, "plain-other:" + r})) << round;
        // Empties the event so the next round starts from no listeners, on slots that have already
        // been used.
        e.Clear();
        EXPECT_EQ(e.Count(), 0u);
    }
    // A tracked owner's slot reused by an untracked one is not dropped when the first dies.
    e.Subscribe(first, &Hearer::OnValue);
    e.Unsubscribe(first, &Hearer::OnValue);
    e.Subscribe(&plain, &Listener::OnValue);
    // plain was subscribed after first had left, so the death of first must not take plain's
    // subscription along.
    world.DestroyImmediate(&first->node());
    log.clear();
    e.Invoke(7);
    EXPECT_EQ(log, (std::vector<std::string>{"plain:7"}));
}

TEST(EventTest, AnEventDestroyedByItsListenerStopsItsDelivery) {
    std::vector<std::string> log;
    auto e = std::make_unique<Event<>>();
    int a = 0, b = 0;
    e->Subscribe(&a, "a", [&] {
        log.push_back("a");
        // The handler destroys the event that is calling it, so it logs beforehand and touches
        // none of its captures afterwards. The delivery must then end without reaching "b".
        e.reset();
    });
    e->Subscribe(&b, "b", [&] { log.push_back("b"); });
    e->Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_EQ(e, nullptr);
}
