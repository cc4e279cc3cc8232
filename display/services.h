// Services the game asks of the platform. Each has a real desktop implementation under
// platform/sdl and a test double (platform/headless, tests). Game code only sees these.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "subscription.h"

namespace display {

using Value = nlohmann::json;  // numbers, texts and nested arrays of them

// One named local store: fields with values. Writes are staged and reach the disk together, in one
// transaction, on flush(): a save is all or nothing.
class Store {
public:
    virtual ~Store() = default;
    virtual void set(const std::string& field, const Value& v) = 0;
    // The field's value as last written (staged or flushed); nullopt when absent.
    virtual std::optional<Value> get(const std::string& field) const = 0;
    virtual void flush() = 0;
    // Removes every field, on disk too.
    virtual void clear() = 0;
    // Number of fields held (0 = nothing saved).
    virtual std::size_t size() const = 0;
    // The game could not use the stored value of field (why says what is wrong with it). A store
    // on disk says so once and keeps a copy of what it holds before a save overwrites the value.
    virtual void refuse(const std::string& /*field*/, const std::string& /*why*/) {}
};

// What became of a save set aside (StoreProvider::setAside).
struct SetAside {
    bool done = false;    // false: nothing changed, the stores hold what they held (problem says why)
    std::string where;    // where the old save is kept; "" when nothing had been saved
    std::string problem;
};

class StoreProvider {
public:
    virtual ~StoreProvider() = default;
    // Starts over without losing anything: what the stores hold is kept aside where the player
    // can get it back (never deleted), and from here every store is empty, nothing staged. A
    // provider that cannot keep a save aside changes nothing and says so.
    virtual SetAside setAside() { return {false, "", "these stores cannot keep a save aside"}; }
    // The store of that name; the provider owns it and returns the same one each time.
    virtual Store& open(const std::string& name) = 0;
    // Writes what the given stores (opened here) have staged, all or nothing: a save of several
    // records is one transaction. Stores that keep nothing on disk may flush them in turn.
    virtual void flushTogether(const std::vector<Store*>& stores) {
        for (Store* s : stores) s->flush();
    }
    // Empties the given stores, on disk too, all or nothing: the reset at the end of the game is one
    // transaction, like a save. Stores that keep nothing on disk may clear them in turn.
    virtual void clearTogether(const std::vector<Store*>& stores) {
        for (Store* s : stores) s->clear();
    }
    // The save was made by a newer version of the game, which this one cannot read: it is kept
    // where no save of this game will ever overwrite it, untouched, the stores go on empty, and
    // the player is told why (`why`). A provider with nothing on disk just empties its stores.
    virtual void keepAsideUntouched(const std::string& why) = 0;
    // False when what is saved now is not kept (the stores live in memory only, or the last save
    // could not be written): the game page says so to the player.
    virtual bool saving() const { return true; }
};

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const std::string& name) = 0;      // once
    virtual void playLoop(const std::string& name) = 0;  // loops until stopAll
    virtual void stopAll() = 0;
    virtual int loopsPlaying() const = 0;
};

struct NetworkInterface {
    std::string name;
    bool active = false;
};

using InterfaceList = std::optional<std::vector<NetworkInterface>>;

// Same interfaces with the same states, in any order: a network tells of a change only then.
inline bool sameInterfaces(const InterfaceList& a, const InterfaceList& b) {
    if (!a || !b) return a.has_value() == b.has_value();
    auto key = [](const std::vector<NetworkInterface>& v) {
        std::vector<std::pair<std::string, bool>> k;
        for (auto& i : v) k.emplace_back(i.name, i.active);
        std::sort(k.begin(), k.end());
        return k;
    };
    return key(*a) == key(*b);
}

class Network {
public:
    virtual ~Network() = default;
    // The interfaces, loopback excluded; nullopt when the platform gives no list.
    virtual std::optional<std::vector<NetworkInterface>> interfaces() = 0;
    // fn is called (on the game's thread) when the list or an active state changes, for as long as
    // the returned subscription is held.
    [[nodiscard]] virtual Subscription onChange(std::function<void()> fn) = 0;
};

class Browser {
public:
    virtual ~Browser() = default;
    // Opens in the external browser an http or https address, or a page shipped with the game: a
    // path relative to the art folder of a file in its pages folder (the platform resolves it;
    // the game never reads the path). Refuses anything else; false when nothing was opened.
    virtual bool open(const std::string& target) = 0;
    // Where the player finds `target` to open it by hand: the address the browser would be given
    // (a web address, a shipped page's file:// or page address); the target itself when it has none.
    virtual std::string location(const std::string& target) const { return target; }
    // fn(target) is called, on the game's thread, when an open that returned true failed after all
    // (the browser did not start), for as long as the returned subscription is held.
    [[nodiscard]] virtual Subscription onFailure(std::function<void(const std::string& target)> fn) {
        return failures_.add(std::move(fn));
    }

protected:
    Listeners<const std::string&> failures_;
};

// The advertising service. On anything but Android every operation does nothing.
class Ads {
public:
    virtual ~Ads() = default;
    virtual void start(const std::string& appId) = 0;
    virtual void loadBanner(const std::string& unitId) = 0;
    virtual void showBanner() = 0;
    virtual void removeBanner() = 0;
    // The loaded banner's height and its placement, in units of the 800 x 480 design area.
    virtual double bannerHeight() const = 0;
    virtual void placeBanner(double x, double y) = 0;
    virtual void loadInterstitial(const std::string& unitId) = 0;
    virtual void showInterstitial() = 0;
    // Notifications: "banner-loaded", "banner-failed", "interstitial-loaded",
    // "interstitial-failed", "interstitial-closed", ...; to fn for as long as the returned
    // subscription is held.
    [[nodiscard]] virtual Subscription onEvent(std::function<void(const std::string&)> fn) = 0;
};

// The app itself: lifecycle calls the game makes of the platform.
class App {
public:
    virtual ~App() = default;
    virtual std::string os() const = 0;  // "linux", "android", ...
    virtual void quit() = 0;
    virtual void keepAwake(bool on) = 0;
    // The device's choice to see the design area in its own proportions, scaled uniformly and
    // centred with bands beside (or above and below) it, rather than stretched over the screen.
    // A preference of the device, not of a game: the platform keeps it across starts and new
    // games, apart from the saves. Off until the player turns it on.
    virtual bool keepsProportions() const { return false; }
    virtual void keepProportions(bool /*on*/) {}
};

}  // namespace display
