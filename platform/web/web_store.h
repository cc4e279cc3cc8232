// The game's stores in the browser: every named store is kept in one value of the page's storage
// (localStorage), one JSON document {"twelvedoors": 1, "seq": N, "stores": {store: {field: value}}}.
// A save writes that whole document with one storage write, so a closed tab, a reload or a killed
// browser leaves the new save or the previous one, whole, and the records never disagree. One
// write is also synchronous: a save started on `pagehide` is complete before the page goes. The
// browser may keep that write in memory for seconds, so each save is also written, with its
// sequence number N, to IndexedDB in one transaction of strict durability; at start the newer of
// the two is read.
//
// Plain C++: the storage itself is an interface (web_main.cpp hands it localStorage), so the
// rules here are tested natively.
//
// A saved document that cannot be read as ours (not JSON, not of this shape) is never destroyed:
// it is kept aside under "<key>.damaged-<time>" and the game starts afresh. A field whose value
// nests deeper or is longer than any value the game stores is dropped after such a copy is kept,
// and a value the game refuses later (Store::refuse) gets a copy before the next save.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/services.h"

namespace web {

// The page's key-value storage: localStorage, written at once, and a durable copy of each save in
// IndexedDB (see runtime.js).
class KeyValueStorage {
public:
    virtual ~KeyValueStorage() = default;
    virtual std::optional<std::string> get(const std::string& key) const = 0;
    // False when the value was not written (storage full or refused); the old value then stands.
    virtual bool set(const std::string& key, const std::string& value) = 0;
    // The durable copy of a key's value, as read before the game started; nullopt when none.
    virtual std::optional<std::string> getDurable(const std::string& /*key*/) const { return std::nullopt; }
    // Writes the durable copy: one transaction of its own that completes after the call returns.
    virtual void setDurable(const std::string& /*key*/, const std::string& /*value*/) {}
    // Copies the value of `from` (its durable copy when `durable`) to the key `to`, exactly as it is
    // stored (the page copies it itself); false when it could not.
    virtual bool copy(const std::string& from, const std::string& to, bool durable) {
        std::optional<std::string> v = durable ? getDurable(from) : get(from);
        return v && set(to, *v);
    }
};

class WebStore;

class WebStoreProvider : public display::StoreProvider {
public:
    using ProblemSink = std::function<void(const std::string&)>;
    // `stamp` gives the time text of names kept aside ("20260101-120000").
    WebStoreProvider(KeyValueStorage& storage, std::string key, std::function<std::string()> stamp, ProblemSink sink);
    ~WebStoreProvider() override;

    display::Store& open(const std::string& name) override;
    // One storage write for the staged fields of all the given stores (each one of ours).
    void flushTogether(const std::vector<display::Store*>& stores) override;
    // One storage write that empties the given stores.
    void clearTogether(const std::vector<display::Store*>& stores) override;
    // Copies the stored document to "<key>.newer-<time>" and goes on with empty stores; when the
    // copy cannot be made, nothing is written over the document this run.
    void keepAsideUntouched(const std::string& why) override;

    bool saving() const override { return !frozen_ && !writeFailed_; }

    // The saved document is kept under "<key>.reset-<time>" and an empty one takes its place (two
    // storage writes: the copy first, so a failure between them loses nothing). When the copy
    // cannot be written, nothing changes.
    display::SetAside setAside() override;

    // The key under which an unreadable or damaged save was kept at start; empty if none.
    const std::string& keptAside() const { return keptAside_; }

private:
    friend class WebStore;
    // The document with the saved fields of every store, and `staged` over them for those given.
    std::string document(const std::vector<WebStore*>& staged, long long seq) const;
    bool write(const std::vector<WebStore*>& staged);
    // Keeps the stored document (localStorage's, or the durable copy) as "<key>.damaged-<time>".
    bool keepCopy(bool durable, const std::string& why);
    void refused(const std::string& store, const std::string& field, const std::string& why);

    KeyValueStorage& storage_;
    std::string key_;
    std::function<std::string()> stamp_;
    ProblemSink sink_;
    std::string keptAside_;
    bool copyIsCurrent_ = false;  // a copy kept aside holds the stored document as it is now
    bool frozen_ = false;
    bool writeFailed_ = false;         // a newer game's save that could not be copied: never written over
    std::map<std::string, std::map<std::string, display::Value>> loaded_;
    // Values that cannot be read and could not be kept aside: written back as they are.
    std::map<std::string, std::map<std::string, std::string>> leftInPlace_;
    long long seq_ = 0;          // the number of the last save written (or read)
    bool fromDurable_ = false;   // the document in use was the durable copy
    std::map<std::string, std::unique_ptr<WebStore>> stores_;
    std::vector<std::string> refusedFields_;
};

class WebStore : public display::Store {
public:
    WebStore(WebStoreProvider& owner, std::string name, std::map<std::string, display::Value> saved)
        : owner_(owner), name_(std::move(name)), saved_(std::move(saved)) {}
    void set(const std::string& field, const display::Value& v) override { staged_[field] = v; }
    std::optional<display::Value> get(const std::string& field) const override;
    // On a failed write nothing is saved, the fields stay staged (a later flush tries again) and
    // the provider's sink is told.
    void flush() override { owner_.flushTogether({this}); }
    void clear() override;
    std::size_t size() const override;
    void refuse(const std::string& field, const std::string& why) override { owner_.refused(name_, field, why); }

private:
    friend class WebStoreProvider;
    WebStoreProvider& owner_;
    std::string name_;
    std::map<std::string, display::Value> saved_, staged_;
};

}  // namespace web
