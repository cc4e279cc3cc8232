// The game's stores in the browser: every named store is kept in one value of the page's storage
// (localStorage), one JSON document {"twelvedoors": 1, "stores": {store: {field: value}}}. A save
// writes that whole document with one storage write, so a closed tab, a reload or a killed
// browser leaves the new save or the previous one, whole, and the records never disagree. One
// write is also synchronous: a save started on `pagehide` is complete before the page goes.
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

// The page's key-value storage.
class KeyValueStorage {
public:
    virtual ~KeyValueStorage() = default;
    virtual std::optional<std::string> get(const std::string& key) const = 0;
    // False when the value was not written (storage full or refused); the old value then stands.
    virtual bool set(const std::string& key, const std::string& value) = 0;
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

    // The key under which an unreadable or damaged save was kept at start; empty if none.
    const std::string& keptAside() const { return keptAside_; }

private:
    friend class WebStore;
    // The document with the saved fields of every store, and `staged` over them for those given.
    std::string document(const std::vector<WebStore*>& staged) const;
    bool write(const std::vector<WebStore*>& staged);
    void keepCopy(const std::string& text, const std::string& why);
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
