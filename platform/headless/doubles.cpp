/*
 * Plays the outside world for a game without a real network, browser, advert service or disk. What
 * the game asks for is added to lists in call order, and what the world does reaches it through
 * listener lists when a script says so. Each memory store keeps staged and saved fields in two
 * maps, and its provider copies or moves the saved ones for a restart or a save kept aside.
 */
#include "platform/headless/doubles.h"

#include <sstream>
#include <utility>


namespace headless {

std::optional<std::vector<display::NetworkInterface>> ScriptedNetwork::listFor(State s) {
    switch (s) {
        case State::On: return std::vector<display::NetworkInterface>{{"eth0", true}};
        case State::Off: return std::vector<display::NetworkInterface>{{"eth0", false}};
        case State::None: break;
    }
    return std::nullopt;
}

void ScriptedNetwork::setInterfaces(std::optional<std::vector<display::NetworkInterface>> list) {
    if (display::sameInterfaces(list, list_)) return;
    list_ = std::move(list);
    ++changesSent_;
    onChange_.notify();
}

bool RecordingBrowser::open(const std::string& target) {
    std::optional<std::string> address = address_(target);
    if (!address) {
        refused_.push_back(target);
        return false;
    }
    if (working_) {
        opened_.push_back(*address);
    } else {
        failed_.push_back(*address);
        pending_.push_back(target);
    }
    return true;
}

std::string RecordingBrowser::location(const std::string& target) const {
    std::optional<std::string> address = address_(target);
    return address ? *address : target;
}

void RecordingBrowser::deliverFailures() {
    // The list is emptied before anyone is told: a listener that opens another page adds to the
    // new list, not to the one being walked, and hears of that failure at the next delivery.
    std::vector<std::string> now = std::exchange(pending_, {});
    for (const std::string& target : now) failures_.notify(target);
}

void RecordingAds::placeBanner(double x, double y) {
    std::ostringstream line;
    line << "placeBanner " << x << " " << y;
    calls_.push_back(line.str());
}

bool RecordingAds::fire(const std::string& event) {
    if (onEvent_.empty()) return false;
    onEvent_.notify(event);
    return true;
}

std::optional<Value> MemoryStore::get(const std::string& field) const {
    if (auto it = staged_.find(field); it != staged_.end()) return it->second;
    if (auto it = saved_.find(field); it != saved_.end()) return it->second;
    return std::nullopt;
}

void MemoryStore::flush() {
    ++flushes_;
    for (auto& [field, v] : staged_) saved_[field] = std::move(v);
    staged_.clear();
}

void MemoryStore::clear() {
    saved_.clear();
    staged_.clear();
}

std::size_t MemoryStore::size() const {
    std::size_t n = saved_.size();
    // A field both saved and staged counts once: saved a and b with staged b and c make 3.
    for (auto& [field, v] : staged_) n += saved_.count(field) ? 0 : 1;
    return n;
}

MemoryStore& MemoryStoreProvider::open(const std::string& name) {
    auto& slot = stores_[name];
    if (!slot) slot = std::make_unique<MemoryStore>();
    return *slot;
}

std::unique_ptr<MemoryStoreProvider> MemoryStoreProvider::restarted() const {
    auto next = std::make_unique<MemoryStoreProvider>();
    // Staged values are left behind, as a restart loses what was not flushed.
    for (auto& [name, store] : stores_) next->open(name).saved_ = store->saved_;
    next->asides_ = asides_;
    return next;
}

void MemoryStoreProvider::keepAsideUntouched(const std::string& why) {
    keptAsideWhy_ = why;
    for (auto& [name, store] : stores_) {
        // A store with nothing saved gets no entry. clear() follows because a moved-from map has
        // no promised content, and staged values must go too.
        if (!store->saved_.empty()) keptAside_[name] = std::move(store->saved_);
        store->clear();
    }
}

display::SetAside MemoryStoreProvider::setAside() {
    display::SetAside result{true, "", ""};
    std::map<std::string, std::map<std::string, Value>> saved;
    for (auto& [name, store] : stores_)
        if (!store->saved_.empty()) saved[name] = store->saved_;
    // With nothing saved the result still counts as done, but its place stays empty and no number
    // is used up.
    if (!saved.empty()) {
        asides_.push_back(std::move(saved));
        result.where = "memory #" + std::to_string(asides_.size());
    }
    for (auto& [name, store] : stores_) store->clear();
    return result;
}

}  // namespace headless
