// Stand-ins for the platform services in headless runs and tests. Each records what the game asked
// of it, faithfully (a test must be able to catch a game that starts the music twice), and lets a
// script play the part of the outside world (the network going down, an advert closing).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "display/services.h"

namespace headless {

using display::Value;

class RecordingSound : public display::SoundPlayer {
public:
    void play(const std::string& name) override { played_.push_back(name); }
    // Every call adds a playing copy, even of a loop already playing.
    void playLoop(const std::string& name) override { loops_.push_back(name); }
    void stopAll() override {
        loops_.clear();
        ++stops_;
    }
    int loopsPlaying() const override { return int(loops_.size()); }

    const std::vector<std::string>& played() const { return played_; }  // effects, in order
    const std::vector<std::string>& loops() const { return loops_; }    // loops playing now
    int stops() const { return stops_; }                                // stopAll calls

private:
    std::vector<std::string> played_;
    std::vector<std::string> loops_;
    int stops_ = 0;
};

class ScriptedNetwork : public display::Network {
public:
    enum class State { On, Off, None };  // one active interface, one inactive, no list at all

    explicit ScriptedNetwork(State initial = State::On) { list_ = listFor(initial); }
    static std::optional<std::vector<display::NetworkInterface>> listFor(State s);

    std::optional<std::vector<display::NetworkInterface>> interfaces() override { return list_; }
    display::Subscription onChange(std::function<void()> fn) override { return onChange_.add(std::move(fn)); }
    bool listened() const { return !onChange_.empty(); }
    // The process that listened has ended: the machine keeps its network, not its callbacks.
    void forgetListeners() { onChange_.clear(); }

    // Changes the list and, as the real network does, calls onChange only if it differs.
    void set(State s) { setInterfaces(listFor(s)); }
    void setInterfaces(std::optional<std::vector<display::NetworkInterface>> list);
    int changesSent() const { return changesSent_; }

private:
    std::optional<std::vector<display::NetworkInterface>> list_;
    display::Listeners<> onChange_;
    int changesSent_ = 0;
};

// Accepts what a platform's browser accepts and opens nothing. opened() holds the addresses the
// opener would have been given, refused() the targets it refused.
class RecordingBrowser : public display::Browser {
public:
    // The address a target opens at; nullopt when the platform refuses it.
    using AddressRule = std::function<std::optional<std::string>(const std::string& target)>;
    explicit RecordingBrowser(AddressRule address) : address_(std::move(address)) {}
    // As the desktop browser (sdl::browserAddress: web addresses, and the pages in the pages
    // folder of `artRoot`; without one, web addresses only). Defined in desktop_platform.cpp.
    explicit RecordingBrowser(std::string artRoot = "");
    bool open(const std::string& target) override;
    std::string location(const std::string& target) const override;
    const std::vector<std::string>& opened() const { return opened_; }
    const std::vector<std::string>& refused() const { return refused_; }

    // Off: the browser does not start. An open is handed over (true) and then fails, as when
    // xdg-open cannot start one: the game hears of it at deliverFailures(), not inside open().
    void setWorking(bool on) { working_ = on; }
    void deliverFailures();
    const std::vector<std::string>& failed() const { return failed_; }  // addresses, in order

private:
    AddressRule address_;
    std::vector<std::string> opened_, refused_, failed_;
    std::vector<std::string> pending_;  // targets whose failure the game has not heard of yet
    bool working_ = true;
};

// Records every call as one line of text ("loadBanner <unit>", "showInterstitial"); fire() plays
// the service sending a notification.
class RecordingAds : public display::Ads {
public:
    void start(const std::string& appId) override { calls_.push_back("start " + appId); }
    void loadBanner(const std::string& unitId) override { calls_.push_back("loadBanner " + unitId); }
    void showBanner() override { calls_.push_back("showBanner"); }
    void removeBanner() override { calls_.push_back("removeBanner"); }
    double bannerHeight() const override { return bannerHeight_; }
    // "placeBanner 0 430"
    void placeBanner(double x, double y) override;
    void loadInterstitial(const std::string& unitId) override { calls_.push_back("loadInterstitial " + unitId); }
    void showInterstitial() override { calls_.push_back("showInterstitial"); }
    display::Subscription onEvent(std::function<void(const std::string&)> fn) override {
        return onEvent_.add(std::move(fn));
    }

    // Sends a notification ("interstitial-closed", ...); false when the game listens for none.
    bool fire(const std::string& event);
    const std::vector<std::string>& calls() const { return calls_; }

private:
    std::vector<std::string> calls_;
    display::Listeners<const std::string&> onEvent_;
    double bannerHeight_ = 50;  // a standard phone banner
};

class FakeApp : public display::App {
public:
    // `proportions` is the device's preference; a run shares one across its restarts, as a
    // device keeps it across starts.
    explicit FakeApp(std::string os = "linux", std::shared_ptr<bool> proportions = std::make_shared<bool>(false))
        : os_(std::move(os)), proportions_(std::move(proportions)) {}
    std::string os() const override { return os_; }
    void quit() override { ++quits_; }
    void keepAwake(bool on) override { keepAwakeCalls_.push_back(on); }
    bool keepsProportions() const override { return *proportions_; }
    void keepProportions(bool on) override { *proportions_ = on; }

    int quits() const { return quits_; }
    const std::vector<bool>& keepAwakeCalls() const { return keepAwakeCalls_; }
    bool keepingAwake() const { return !keepAwakeCalls_.empty() && keepAwakeCalls_.back(); }

private:
    std::string os_;
    std::shared_ptr<bool> proportions_;
    int quits_ = 0;
    std::vector<bool> keepAwakeCalls_;
};

// A store in memory with the same staging as the SQLite one: set() stages, get() sees staged
// values, flush() makes them "saved", clear() drops everything saved and staged.
class MemoryStore : public display::Store {
public:
    void set(const std::string& field, const Value& v) override { staged_[field] = v; }
    std::optional<Value> get(const std::string& field) const override;
    void flush() override;
    void clear() override;
    std::size_t size() const override;
    void refuse(const std::string& field, const std::string&) override { refused_.push_back(field); }

    // What a restart would find: flushed fields only.
    const std::map<std::string, Value>& saved() const { return saved_; }
    int flushes() const { return flushes_; }
    // The fields the game refused, in the order it said so.
    const std::vector<std::string>& refusedFields() const { return refused_; }

private:
    friend class MemoryStoreProvider;
    std::map<std::string, Value> saved_, staged_;
    int flushes_ = 0;
    std::vector<std::string> refused_;
};

class MemoryStoreProvider : public display::StoreProvider {
public:
    MemoryStore& open(const std::string& name) override;
    // A provider holding what was flushed here, as the game finds its stores after a restart.
    std::unique_ptr<MemoryStoreProvider> restarted() const;
    // Moves what was flushed into keptAside() and empties every store.
    void keepAsideUntouched(const std::string& why) override;
    const std::map<std::string, std::map<std::string, Value>>& keptAside() const { return keptAside_; }
    const std::string& keptAsideWhy() const { return keptAsideWhy_; }
    // What was saved moves to asides() ("memory #N"); every store is empty from here.
    display::SetAside setAside() override;
    // The saves set aside, in order: each is every store's saved fields.
    const std::vector<std::map<std::string, std::map<std::string, Value>>>& asides() const { return asides_; }

private:
    std::map<std::string, std::unique_ptr<MemoryStore>> stores_;
    std::map<std::string, std::map<std::string, Value>> keptAside_;
    std::string keptAsideWhy_;
    std::vector<std::map<std::string, std::map<std::string, Value>>> asides_;
};

}  // namespace headless
