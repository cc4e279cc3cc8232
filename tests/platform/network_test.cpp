// The network's interfaces and change notices: the Linux reader, its polling, and the double.
#include <gtest/gtest.h>

#include "platform/headless/doubles.h"
#include "platform/sdl/network_linux.h"

namespace {

using display::NetworkInterface;
using sdl::InterfaceList;

// getifaddrs gives an entry for each address, so an interface with both IPv4 and IPv6 comes up
// more than once; the set's insert fails on a name already seen, which catches a reader that
// doesn't merge them.
TEST(LinuxNetwork, ReadsTheInterfacesOnceEachWithoutLoopback) {
    InterfaceList list = sdl::readInterfaces();
    ASSERT_TRUE(list);  // getifaddrs works on any Linux machine
    std::set<std::string> names;
    for (auto& i : *list) {
        EXPECT_NE(i.name, "lo");
        EXPECT_TRUE(names.insert(i.name).second) << i.name << " listed twice";
    }
}

TEST(LinuxNetwork, PollTellsOfAChangeOnceNotMoreOftenThanEveryTwoSeconds) {
    InterfaceList now = std::vector<NetworkInterface>{{"eth0", true}, {"wlan0", false}};
    int reads = 0, changes = 0;
    // The reader captures now by reference, so assigning to now below changes what the next read
    // returns.
    sdl::LinuxNetwork net([&] {
        ++reads;
        return now;
    });
    auto watch = net.onChange([&] { ++changes; });
    net.poll(1000);
    now = std::vector<NetworkInterface>{{"eth0", false}, {"wlan0", false}};
    // This is 1999 ms after the poll at 1000, one short of the interval; the poll at 3000 is
    // exactly 2000 ms after it and must read.
    net.poll(2999);
    EXPECT_EQ(changes, 0);  // not read yet
    // Counting from here leaves open how many reads came before.
    int readsBefore = reads;
    net.poll(3000);
    EXPECT_EQ(reads, readsBefore + 1);
    EXPECT_EQ(changes, 1);
    net.poll(5000);
    EXPECT_EQ(changes, 1);  // unchanged since

    // Each step is compared with the list of the step before, so their order matters; changes is
    // the running total, starting from the 1 counted above.
    struct Step {
        InterfaceList list;
        int changes;
    } steps[] = {
        {std::vector<NetworkInterface>{{"wlan0", false}, {"eth0", false}}, 1},  // same, other order
        {std::nullopt, 2},                                                     // the list is gone
        {std::nullopt, 2},
        {std::vector<NetworkInterface>{}, 3},                                  // an empty list is a list
        {std::vector<NetworkInterface>{{"usb0", true}}, 4},
        {std::vector<NetworkInterface>{{"usb1", true}}, 5},                    // renamed
    };
    std::int64_t t = 5000;
    for (auto& s : steps) {
        now = s.list;
        // t grows before the call, so the polls run from 7000 to 17000, each just far enough from
        // the last to be due.
        net.poll(t += 2000);
        EXPECT_EQ(changes, s.changes) << "at " << t;
    }
    EXPECT_TRUE(sdl::sameInterfaces(net.interfaces(), now));
}

TEST(ScriptedNetwork, SetsOnOffOrNoneAndTellsOnlyOfChanges) {
    using State = headless::ScriptedNetwork::State;
    headless::ScriptedNetwork net(State::On);
    int changes = 0;
    auto watch = net.onChange([&] { ++changes; });
    ASSERT_TRUE(net.interfaces());
    EXPECT_TRUE(net.interfaces()->at(0).active);
    net.set(State::On);
    EXPECT_EQ(changes, 0);
    net.set(State::Off);
    EXPECT_EQ(changes, 1);
    ASSERT_TRUE(net.interfaces());
    EXPECT_FALSE(net.interfaces()->at(0).active);
    // None gives no list at all, unlike Off, which still lists an interface that is not active.
    net.set(State::None);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(net.interfaces(), std::nullopt);
}

}  // namespace
