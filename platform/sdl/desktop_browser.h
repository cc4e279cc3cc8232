// Opening web addresses in the desktop's browser through xdg-open.
#pragma once

#include <string>

#include "display/services.h"

namespace sdl {

// An address we agree to hand to another program: http:// or https:// (any case), a host part,
// and no blanks or control characters anywhere (nothing that could split into more arguments or
// turn into an option).
bool isWebAddress(const std::string& url);

class DesktopBrowser : public display::Browser {
public:
    // Starts xdg-open on a web address without waiting for it (no shell in between); false, and
    // nothing started, for anything that is not a web address or when no process can be made.
    bool open(const std::string& url) override;
};

}  // namespace sdl
