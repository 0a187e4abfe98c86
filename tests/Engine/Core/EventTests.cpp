#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Event.h"

namespace {

// Handlers are called in place, not copied for each call: one that subscribes many more while
// it runs (growing the list under it) still finishes with its own state whole, the new ones
// are called from the next raise on, and one that unsubscribes itself is not called again.
// (Under the sanitizers, a handler moved away under its own feet is caught here.)
TEST(EventTest, HandlersThatSubscribeOrLeaveWhileRaisedAreSafe) {
    struct Books {
        Engine::Event<int> event;
        std::vector<std::string> calls;
        int added = 0;
    } books;
    Engine::Event<int>& event = books.event;
    std::vector<std::string>& calls = books.calls;
    int& added = books.added;
    const std::string name = "first";
    // Small enough to be kept inside the handler list itself: a copy moved away by the list
    // growing would take the captured pointer with it.
    event.Subscribe([b = &books](int value) {
        for (int i = 0; i < 100; ++i) b->event.Subscribe([b](int) { ++b->added; });
        b->calls.push_back("first " + std::to_string(value));
    });
    Engine::SubscriptionId leaver = 0;
    leaver = event.Subscribe([&](int) {
        calls.push_back("leaver");
        event.Unsubscribe(leaver);
    });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{name + " 1", "leaver"}));
    EXPECT_EQ(added, 0) << "handlers added during a raise wait for the next";
    event.Invoke(2);
    EXPECT_EQ(calls.back(), name + " 2");
    EXPECT_EQ(calls.size(), 3u) << "the leaver is gone";
    EXPECT_EQ(added, 100);
    EXPECT_EQ(event.SubscriberCount(), 201u);
}

}  // namespace
