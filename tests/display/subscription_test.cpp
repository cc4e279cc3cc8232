// A callback a service keeps lasts as long as its subscription is held: it ends with its holder,
// with a subscription moved over it, and harmlessly after the service.
#include "display/subscription.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using display::Listeners;
using display::Subscription;

TEST(Subscription, TheCallbackEndsWithItsHolder) {
    Listeners<const std::string&> service;
    std::vector<std::string> heard;
    struct Holder {
        Subscription watch;
    };
    auto holder = std::make_unique<Holder>();
    holder->watch = service.add([&](const std::string& e) { heard.push_back("first " + e); });
    {
        Subscription other = service.add([&](const std::string& e) { heard.push_back("second " + e); });
        service.notify("a");
    }
    service.notify("b");
    holder.reset();
    EXPECT_TRUE(service.empty());
    service.notify("c");
    EXPECT_EQ(heard, (std::vector<std::string>{"first a", "second a", "first b"}));
}

TEST(Subscription, AnotherMovedOverItEndsTheOldCallback) {
    Listeners<> service;
    int old = 0, fresh = 0;
    Subscription watch = service.add([&] { ++old; });
    watch = service.add([&] { ++fresh; });  // as a game that registers again on each level start
    service.notify();
    EXPECT_EQ(old, 0);
    EXPECT_EQ(fresh, 1);
    Subscription moved = std::move(watch);
    watch = Subscription();  // the moved-from one holds nothing: the callback stays
    service.notify();
    EXPECT_EQ(fresh, 2);
}

TEST(Subscription, ACallbackMayEndItselfOrAnotherWhileCalled) {
    Listeners<> service;
    std::vector<int> calls;
    std::optional<Subscription> first, second;
    first = service.add([&] {
        calls.push_back(1);
        first.reset();   // ends the callback being called
        second.reset();  // and the next one, before its turn
    });
    second = service.add([&] { calls.push_back(2); });
    service.notify();
    service.notify();
    EXPECT_EQ(calls, (std::vector<int>{1}));
}

TEST(Subscription, OutlivingTheServiceIsHarmless) {
    Subscription watch;
    {
        Listeners<> service;
        watch = service.add([] {});
    }
    watch.end();
    EXPECT_FALSE(watch);
}

}  // namespace
