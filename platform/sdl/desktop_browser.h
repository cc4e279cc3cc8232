// Opening the game's pages in the desktop's browser through xdg-open: web addresses, and the pages
// shipped with the game in the art folder's pages folder.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "display/services.h"

namespace sdl {

// An address we agree to hand to another program: http:// or https:// (any case), a host part,
// and no blanks or control characters anywhere (nothing that could split into more arguments or
// turn into an option).
bool isWebAddress(const std::string& url);

// What the game asked to open, as the one address the opener is given: a web address as it is; a
// page shipped with the game, named by a path relative to the art folder, as the file:// address
// of that file, when the file, after `..` and links are resolved, is a file inside the art
// folder's pages folder. nullopt for anything else (an absolute path, a file elsewhere, a folder,
// a missing file, other kinds of address).
std::optional<std::string> browserAddress(const std::string& target, const std::string& artRoot);

class DesktopBrowser : public display::Browser {
public:
    // `wake` is called, from another thread, when a failure has come in for poll() to tell: the
    // window loop may be asleep.
    explicit DesktopBrowser(std::string artRoot, std::function<void()> wake = {});
    // Starts xdg-open on the address of `target` (browserAddress) without waiting for it, with
    // that address as its one argument and no shell in between. False, with a line on stderr,
    // when the target is refused, when there is no xdg-open on the PATH or no process can be
    // made; when xdg-open itself fails, a line on stderr says so once it has ended, and the
    // failure is told to onFailure's callbacks at the next poll().
    bool open(const std::string& target) override;
    std::string location(const std::string& target) const override;
    // Tells the failures that came in since the last call, on the caller's thread.
    void poll();

private:
    // The failures heard by the threads that wait for each xdg-open, until poll() takes them.
    struct Heard {
        std::mutex m;
        std::vector<std::string> failed;  // targets
        std::function<void()> wake;
    };
    std::string artRoot_;
    std::shared_ptr<Heard> heard_;
};

}  // namespace sdl
