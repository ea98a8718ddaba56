// An ad event's handlers: called in the order they subscribed, each raise
// calling the list as it stood when the raise began, whatever a handler
// does to the list or to the event itself meanwhile.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/adsdk/AdEvent.h"

namespace {

using engine::ads::AdEvent;

TEST(AdEvent, CallsHandlersInSubscriptionOrderWithTheArguments) {
    AdEvent<int> event;
    std::string calls;
    event.Raise(1);
    event.Add([&](int n) { calls += "a" + std::to_string(n); });
    event.Add({});  // an empty handler is not subscribed
    event.Add([&](int n) { calls += "b" + std::to_string(n); });
    event.Raise(7);
    EXPECT_EQ(calls, "a7b7");
    EXPECT_EQ(event.Handlers().size(), 2u);
}

// What a handler does during a raise, and what the two raises then call.
TEST(AdEvent, ARaiseCallsTheListAsItStoodWhenItBegan) {
    struct Case {
        const char* what;
        bool adds;
        bool clears;
        const char* expected;
    };
    for (const Case& c : {Case{"adds a handler", true, false, "ab|abn"}, Case{"clears the list", false, true, "ab|"},
                          Case{"adds then clears", true, true, "ab|"}}) {
        SCOPED_TRACE(c.what);
        AdEvent<> event;
        std::string calls;
        event.Add([&] {
            calls += "a";
            if (c.adds) event.Add([&] { calls += "n"; });
            if (c.clears) event.Clear();
        });
        event.Add([&] { calls += "b"; });
        event.Raise();
        calls += "|";
        event.Raise();
        EXPECT_EQ(calls, c.expected);
    }
}

TEST(AdEvent, AHandlerMayDestroyTheEventItWasRaisedBy) {
    auto event = std::make_unique<AdEvent<>>();
    std::string calls;
    event->Add([&] {
        calls += "a";
        event.reset();
    });
    event->Add([&] { calls += "b"; });
    event->Raise();
    EXPECT_EQ(calls, "ab");
    EXPECT_EQ(event, nullptr);
}

}  // namespace
