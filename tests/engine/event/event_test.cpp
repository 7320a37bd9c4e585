/*
 * Adds, removes and invokes handlers on one Event<int> and counts the calls that arrive. Handlers
 * come in two kinds: those tied to a component, which can be removed through it and go when it is
 * deleted, and those held by a Connection. Several tests change the list from inside a running
 * invoke, where the order of adding decides what is still called.
 */
#include "engine/event/event.h"
#include "engine/object/world.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Counts calls in one number: onValue adds 1 and onOther adds 100, so a total shows which of them
// ran and how often.
struct Listener : Component {
    int hits = 0;
    int last = 0;
    void onValue(int v) {
        ++hits;
        last = v;
    }
    void onOther(int) { hits += 100; }
};

class EventTest : public ::testing::Test {
protected:
    EventTest() { world.createScene("s"); }
    Listener& listener(const char* name) { return world.createObject(name).addComponent<Listener>(); }
    World world;
    Event<int> event;
};

TEST_F(EventTest, MemberHandlersAreAddedOnceAndRemovedByObjectAndMethod) {
    Listener& a = listener("a");
    event.add(&a, &Listener::onValue);
    event.add(&a, &Listener::onValue);
    event.add(&a, &Listener::onOther);
    event.invoke(7);
    // One call of each handler, 1 + 100; had the repeated add counted, this would be 102.
    EXPECT_EQ(a.hits, 101);
    EXPECT_EQ(a.last, 7);
    event.remove(&a, &Listener::onOther);
    event.invoke(8);
    EXPECT_EQ(a.hits, 102);
    EXPECT_EQ(event.count(), 1);
}

TEST_F(EventTest, RemovingOneObjectsHandlerKeepsTheSameMethodOfAnother) {
    Listener& a = listener("a");
    Listener& b = listener("b");
    event.add(&a, &Listener::onValue);
    event.add(&b, &Listener::onValue);
    event.remove(&a, &Listener::onValue);
    event.invoke(1);
    EXPECT_EQ(a.hits, 0);
    EXPECT_EQ(b.hits, 1);
}

TEST_F(EventTest, HandlersOfADeletedObjectAreDroppedNeverCalled) {
    Listener& a = listener("a");
    int lambdaCalls = 0;
    event.add(&a, &Listener::onValue);
    // The lambda does not use the component, but being added with it ties its life to that object.
    event.add(&a, [&](int) { ++lambdaCalls; });
    world.destroy(a.gameObject());
    world.flushDestroyed();
    event.invoke(3);  // would touch freed memory if the handler were called
    EXPECT_EQ(lambdaCalls, 0);
    EXPECT_EQ(event.count(), 0);
}

TEST_F(EventTest, AHandlerRemovingAnotherDuringInvokeStopsItBeingCalled) {
    Listener& b = listener("b");
    Listener& a = listener("a");
    // Added before b's handler, so it runs first and removes one the same invoke has yet to reach.
    event.add(&a, [&](int) { event.remove(&b, &Listener::onValue); });
    event.add(&b, &Listener::onValue);
    event.invoke(1);
    EXPECT_EQ(b.hits, 0);
}

TEST_F(EventTest, AHandlerAddedDuringInvokeRunsFromTheNextInvoke) {
    Listener& a = listener("a");
    Connection c = event.connect([&](int) { event.add(&a, &Listener::onValue); });
    event.invoke(1);
    EXPECT_EQ(a.hits, 0);
    // The lambda adds the handler again here, but the duplicate is ignored and the hit count stays
    // at one.
    event.invoke(2);
    EXPECT_EQ(a.hits, 1);
    c.disconnect();
}

TEST_F(EventTest, AHandlerRemovingItselfDuringInvokeIsSafe) {
    int calls = 0;
    // Declared ahead of the connect call so that the lambda can capture it by reference and
    // disconnect itself.
    Connection self;
    self = event.connect([&](int) {
        ++calls;
        self.disconnect();
    });
    event.invoke(1);
    event.invoke(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(EventTest, ScopedConnectionsDisconnectAndCopiedEventsStartEmpty) {
    int calls = 0;
    {
        ScopedConnection scoped = event.connect([&](int) { ++calls; });
        Event<int> copy = event;
        copy.invoke(1);
        event.invoke(1);
    }
    event.invoke(2);
    // The single call is the original's inside the block: the copy had no handlers, and the last
    // invoke comes after the scope has ended.
    EXPECT_EQ(calls, 1);
}

TEST_F(EventTest, RemoveAllDropsEveryHandlerOfAnObject) {
    Listener& a = listener("a");
    int calls = 0;
    event.add(&a, &Listener::onValue);
    event.add(&a, [&](int) { ++calls; });
    event.removeAll(&a);
    event.invoke(1);
    EXPECT_EQ(calls + a.hits, 0);
}

}  // namespace
}  // namespace engine
