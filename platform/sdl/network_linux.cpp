/*
 * Reads the interface list from the system and turns repeated readings into change notifications.
 * The constructor takes the first list as the baseline, and poll replaces it when a later reading
 * differs. interfaces() reads afresh without touching the baseline, so asking for the list never
 * hides a change from poll.
 */
#include "platform/sdl/network_linux.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <string>
#include <utility>

namespace sdl {

InterfaceList readInterfaces() {
    ifaddrs* all = nullptr;
    if (getifaddrs(&all) != 0) return std::nullopt;
    // getifaddrs gives one entry per address (IPv4, IPv6, link layer): keep one per interface name.
    std::vector<display::NetworkInterface> list;
    for (ifaddrs* a = all; a; a = a->ifa_next) {
        if (!a->ifa_name || (a->ifa_flags & IFF_LOOPBACK)) continue;
        std::string name = a->ifa_name;
        if (std::any_of(list.begin(), list.end(), [&](auto& i) { return i.name == name; })) continue;
        list.push_back({name, (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING)});
    }
    freeifaddrs(all);
    return list;
}

LinuxNetwork::LinuxNetwork(std::function<InterfaceList()> reader) : reader_(std::move(reader)) { last_ = reader_(); }

InterfaceList LinuxNetwork::interfaces() { return reader_(); }

display::Subscription LinuxNetwork::onChange(std::function<void()> fn) { return onChange_.add(std::move(fn)); }

void LinuxNetwork::poll(std::int64_t nowMs) {
    if (!lastReadMs_) {
        lastReadMs_ = nowMs;  // the clock's first reading starts the interval
        return;
    }
    // After a first call at 5000, the list is next read by a call at 7000 or later.
    if (nowMs - *lastReadMs_ < kPollIntervalMs) return;
    lastReadMs_ = nowMs;
    InterfaceList now = reader_();
    if (sameInterfaces(now, last_)) return;
    // Stored before notifying, so that the callbacks run with the new baseline in place.
    last_ = std::move(now);
    onChange_.notify();
}

}  // namespace sdl
