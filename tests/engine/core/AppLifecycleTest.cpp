// The app's trips to the background as the game hears of them: once per
// trip, to the listeners still there.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/AppLifecycle.h"

namespace {

using engine::AppLifecycle;

// Moves the app in and out of the background by hand and counts the listener calls. The lifecycle
// state is static and outlives a test, so the fixture starts and ends in the foreground and takes
// its listeners away. They hold references to counters local to the test body, which are gone by
// TearDown; a listener left behind would write to a dead variable.
class AppLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { AppLifecycle::SetInBackground(false); }
    void TearDown() override {
        for (AppLifecycle::ListenerId id : ids) AppLifecycle::RemoveBackgroundListener(id);
        AppLifecycle::SetInBackground(false);
    }
    AppLifecycle::ListenerId Listen(int& calls) {
        ids.push_back(AppLifecycle::AddBackgroundListener([&calls] { ++calls; }));
        return ids.back();
    }
    std::vector<AppLifecycle::ListenerId> ids;
};

TEST_F(AppLifecycleTest, EachTripToTheBackgroundIsToldOnce) {
    int calls = 0;
    Listen(calls);
    // The count runs on across tests, so only the difference is compared.
    const auto before = AppLifecycle::BackgroundCount();
    AppLifecycle::SetInBackground(true);
    AppLifecycle::SetInBackground(true);
    EXPECT_TRUE(AppLifecycle::InBackground());
    EXPECT_EQ(calls, 1) << "losing focus, then being minimised, is one trip";
    AppLifecycle::SetInBackground(false);
    EXPECT_EQ(calls, 1) << "coming back tells nobody";
    AppLifecycle::SetInBackground(true);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(AppLifecycle::BackgroundCount(), before + 2);
}

TEST_F(AppLifecycleTest, RemovedListenersAreNotCalledEvenMidCall) {
    int first = 0, second = 0, removed = 0;
    AppLifecycle::ListenerId secondId = 0;
    ids.push_back(AppLifecycle::AddBackgroundListener([&] {
        ++first;
        // A panel closing its scene as it hears: the next listener is gone.
        AppLifecycle::RemoveBackgroundListener(secondId);
    }));
    // The id is filled in after the first listener is registered; that listener captured the
    // variable by reference and sees the final value.
    secondId = Listen(second);
    const AppLifecycle::ListenerId gone = Listen(removed);
    // The id also stays in the fixture's list, so TearDown removes it a second time, which must be
    // harmless.
    AppLifecycle::RemoveBackgroundListener(gone);
    AppLifecycle::SetInBackground(true);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(removed, 0);
}

}  // namespace
