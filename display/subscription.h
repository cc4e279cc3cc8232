// A callback that a service keeps (a network change, an advertising notification) stays with the
// service only while the one who registered it holds its Subscription: destroying the subscription,
// or moving another into it, removes the callback. A game that ends takes its callbacks with it, so
// a service that outlives the game never calls into it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace display {

class Subscription {
public:
    Subscription() = default;  // holds nothing
    explicit Subscription(std::function<void()> remove) : remove_(std::move(remove)) {}
    Subscription(Subscription&& other) noexcept : remove_(std::exchange(other.remove_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            end();
            remove_ = std::exchange(other.remove_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { end(); }

    // Removes the callback now; nothing when it holds none.
    void end() {
        if (auto remove = std::exchange(remove_, nullptr)) remove();
    }
    explicit operator bool() const { return bool(remove_); }

private:
    std::function<void()> remove_;
};

// The callbacks one notification of a service has, for the services' implementations. A
// subscription that outlives the service removes nothing and is harmless.
template <class... Args>
class Listeners {
public:
    using Fn = std::function<void(Args...)>;

    Listeners() = default;
    Listeners(const Listeners&) = delete;
    Listeners& operator=(const Listeners&) = delete;

    [[nodiscard]] Subscription add(Fn fn) {
        std::uint64_t id = next_++;
        table_->emplace(id, std::move(fn));
        std::weak_ptr<Table> table = table_;
        return Subscription([table, id] {
            if (auto t = table.lock()) t->erase(id);
        });
    }

    // Calls every callback, in the order they were added. One removed by an earlier one's call is
    // not called; each is called through a copy, so a callback may end its own subscription.
    void notify(Args... args) const {
        std::vector<std::uint64_t> ids;
        for (auto& [id, fn] : *table_) ids.push_back(id);
        for (std::uint64_t id : ids) {
            auto it = table_->find(id);
            if (it == table_->end()) continue;
            Fn fn = it->second;
            fn(args...);
        }
    }

    bool empty() const { return table_->empty(); }
    // Forgets every callback: their holders have ended without saying so (a process that quit).
    void clear() { table_->clear(); }

private:
    using Table = std::map<std::uint64_t, Fn>;
    std::shared_ptr<Table> table_ = std::make_shared<Table>();
    std::uint64_t next_ = 0;
};

}  // namespace display
