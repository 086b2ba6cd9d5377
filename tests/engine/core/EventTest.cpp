/*
 * Checks who receives an event, in what order, and what happens when subscriptions or listeners
 * disappear. Listeners append to one string log per test, so the order of deliveries across
 * objects can be compared as a list. A subscription is identified by its owner plus a method or a
 * name. Invoke walks a snapshot, but a destroyed component is skipped even when the snapshot still
 * holds it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/World.h"

using engine::Event;

namespace {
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
    // b subscribes before a, so a delivery sorted by name would fail the test.
    e.Subscribe(&b, &Listener::OnValue);
    e.Subscribe(&a, &Listener::OnValue);
    e.Subscribe(&a, &Listener::OnOther);
    e.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"b:2", "a:2", "a-other:2"}));

    log.clear();
    // Owner and method must both match, so a keeps its OnOther subscription.
    e.Unsubscribe(&a, &Listener::OnValue);  // only that pair goes
    e.Unsubscribe(&b, &Listener::OnOther);  // never subscribed: no effect
    e.Invoke(3);
    EXPECT_EQ(log, (std::vector<std::string>{"b:3", "a-other:3"}));
}

TEST(EventTest, DeliveryWorksOnASnapshot) {
    Event<> e;
    std::vector<std::string> log;
    // These integers only lend their addresses as owner identities; their values are not used.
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
    // The first listener runs its body again: removing the already absent second one has no
    // effect.
    e.Invoke();
    // The listener added during this delivery is not in its snapshot.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
}

namespace {
// Being a component lets the event notice its destruction, unlike the plain Listener above.
// OnValue reads the node's name, so a call after destruction would touch freed memory.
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
    e.Subscribe(kept, "lambda", [&log](int v) { log.push_back("lambda:" + std::to_string(v)); });
    e.Subscribe(kept, &Hearer::OnValue);
    // The node takes its component along, so the pointer held in gone must not be used after this
    // line.
    world.DestroyImmediate(&gone->node());
    e.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"lambda:1", "kept:1"}));
    // Both subscriptions of kept remain, the lambda and the method.
    EXPECT_EQ(e.Count(), 2u);  // the gone listener's slot was dropped
}

TEST(EventTest, AListenerDestroyedDuringADeliveryIsNotCalledAfterwards) {
    engine::World world;
    std::vector<std::string> log;
    Event<int> e;
    auto* victim = world.PersistentScene().CreateRoot("victim")->AddComponent<Hearer>();
    victim->log = &log;
    // The killer subscribes first, so the victim dies while its own entry is still waiting in the
    // running snapshot. Unlike a listener that merely unsubscribed, it must not get this delivery.
    e.Subscribe(&world, "killer", [&](int) { world.DestroyImmediate(&victim->node()); });
    e.Subscribe(victim, &Hearer::OnValue);
    e.Invoke(1);
    EXPECT_TRUE(log.empty());
}
