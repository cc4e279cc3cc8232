// The network as Linux reports it: the interfaces from getifaddrs (loopback left out), an interface
// being active when it is up and running. Linux sends no change events we could use portably, so
// the main loop calls poll() and every couple of seconds the list is read again and compared.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "display/services.h"

namespace sdl {

using InterfaceList = std::optional<std::vector<display::NetworkInterface>>;

// The interfaces now, from getifaddrs; nullopt when it fails.
InterfaceList readInterfaces();

class LinuxNetwork : public display::Network {
public:
    static constexpr std::int64_t kPollIntervalMs = 2000;

    // reader is how the list is read; tests give their own.
    explicit LinuxNetwork(std::function<InterfaceList()> reader = readInterfaces);

    InterfaceList interfaces() override;
    display::Subscription onChange(std::function<void()> fn) override;

    // Called by the main loop with its clock; reads the list when kPollIntervalMs have passed since
    // the last read and calls the onChange callbacks (here, on the caller's thread) if it differs.
    void poll(std::int64_t nowMs);

private:
    std::function<InterfaceList()> reader_;
    display::Listeners<> onChange_;
    InterfaceList last_;
    std::optional<std::int64_t> lastReadMs_;
};

using display::sameInterfaces;

}  // namespace sdl
