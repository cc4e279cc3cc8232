#include "platform/web/web_store.h"

#include "display/stored_value.h"

#include <algorithm>
#include <set>

namespace web {

using display::Value;

namespace {

constexpr const char* kMark = "twelvedoors";

std::string toText(const Value& v) { return v.dump(-1, ' ', false, Value::error_handler_t::replace); }

}  // namespace

WebStoreProvider::WebStoreProvider(KeyValueStorage& storage, std::string key, std::function<std::string()> stamp,
                                   ProblemSink sink)
    : storage_(storage), key_(std::move(key)), stamp_(std::move(stamp)), sink_(std::move(sink)) {
    std::optional<std::string> text = storage_.get(key_);
    if (!text) return;
    // Far deeper than any save (stores, fields, then values of at most stored::kMaxDepth): such a
    // text is not parsed at all, since parsing recurses once per level.
    const int documentDepth = 64;
    Value doc = display::stored::nestingDepth(*text) > documentDepth ? Value() : Value::parse(*text, nullptr, false);
    std::string why;
    if (doc.is_discarded() || doc.is_null())
        why = "it is not JSON or nests too deep";
    else if (!doc.is_object() || !doc.contains(kMark) || !doc.contains("stores") || !doc["stores"].is_object())
        why = "it is not a save of the game";
    else
        for (auto& [store, fields] : doc["stores"].items())
            if (!fields.is_object()) why = "store " + store + " is not an object of fields";
    if (!why.empty()) {
        keepCopy(*text, why);
        sink_("the save in " + key_ + " cannot be read (" + why + "); it was kept as " + keptAside_ +
              " and the game starts afresh");
        return;
    }
    bool dropped = false;
    for (auto& [store, fields] : doc["stores"].items())
        for (auto& [field, value] : fields.items()) {
            // Read as the desktop reads a value, from its text.
            Value parsed;
            std::string bad = display::stored::read(toText(value), parsed);
            if (bad.empty()) {
                loaded_[store][field] = std::move(parsed);
                continue;
            }
            if (!dropped) keepCopy(*text, store + "." + field + " " + bad);
            dropped = true;
            sink_("the value of " + store + "." + field + " in " + key_ + ": " + bad + "; it was dropped (the save was kept as " +
                  keptAside_ + ")");
        }
}

WebStoreProvider::~WebStoreProvider() = default;

display::Store& WebStoreProvider::open(const std::string& name) {
    auto it = stores_.find(name);
    if (it != stores_.end()) return *it->second;
    auto found = loaded_.find(name);
    auto store = std::make_unique<WebStore>(*this, name, found == loaded_.end() ? std::map<std::string, Value>{} : found->second);
    return *(stores_[name] = std::move(store));
}

std::string WebStoreProvider::document(const std::vector<WebStore*>& staged) const {
    Value stores = Value::object();
    // Stores loaded but never opened this run are kept as they were.
    for (auto& [name, fields] : loaded_)
        if (!stores_.count(name)) stores[name] = Value(fields);
    for (auto& [name, store] : stores_) {
        Value fields = Value::object();
        for (auto& [f, v] : store->saved_) fields[f] = v;
        if (std::find(staged.begin(), staged.end(), store.get()) != staged.end())
            for (auto& [f, v] : store->staged_) fields[f] = v;
        if (!fields.empty()) stores[name] = std::move(fields);
    }
    Value doc = Value::object();
    doc[kMark] = 1;
    doc["stores"] = std::move(stores);
    return toText(doc);
}

bool WebStoreProvider::write(const std::vector<WebStore*>& staged) {
    if (frozen_) return false;
    writeFailed_ = !storage_.set(key_, document(staged));
    if (writeFailed_) {
        sink_("the game could not be saved: the browser's storage refused the write (full or turned off)");
        return false;
    }
    copyIsCurrent_ = false;
    return true;
}

void WebStoreProvider::flushTogether(const std::vector<display::Store*>& stores) {
    std::vector<WebStore*> ours;
    for (display::Store* s : stores)
        if (auto* w = dynamic_cast<WebStore*>(s); w && std::find(ours.begin(), ours.end(), w) == ours.end()) ours.push_back(w);
    if (!write(ours)) return;
    for (WebStore* w : ours) {
        for (auto& [f, v] : w->staged_) w->saved_[f] = v;
        w->staged_.clear();
    }
}

void WebStoreProvider::clearTogether(const std::vector<display::Store*>& stores) {
    std::vector<std::pair<WebStore*, std::map<std::string, Value>>> before;
    for (display::Store* s : stores) {
        auto* w = dynamic_cast<WebStore*>(s);
        if (!w) {
            s->clear();
            continue;
        }
        before.emplace_back(w, std::move(w->saved_));
        w->saved_.clear();
        w->staged_.clear();
    }
    if (!write({}))
        for (auto& [w, saved] : before) w->saved_ = std::move(saved);
}

void WebStoreProvider::keepAsideUntouched(const std::string& why) {
    for (auto& [name, store] : stores_) {
        store->saved_.clear();
        store->staged_.clear();
    }
    loaded_.clear();
    const std::string problem = "the save in " + key_ + " cannot be read by this version of the game: " + why;
    std::optional<std::string> text = storage_.get(key_);
    if (!text) {
        sink_(problem);
        return;
    }
    std::string base = key_ + ".newer-" + stamp_();
    std::string name = base;
    for (int n = 2; storage_.get(name); ++n) name = base + "-" + std::to_string(n);
    if (!storage_.set(name, *text)) {
        frozen_ = true;
        sink_(problem + "; it could not be copied aside, so it is left as it is and progress will not be kept this time");
        return;
    }
    keptAside_ = name;
    copyIsCurrent_ = false;
    sink_(problem + "; it was kept, untouched, as " + name + " and the game starts afresh");
}

void WebStoreProvider::keepCopy(const std::string& text, const std::string& why) {
    std::string base = key_ + ".damaged-" + stamp_();
    std::string name = base;
    for (int n = 2; storage_.get(name); ++n) name = base + "-" + std::to_string(n);
    if (!storage_.set(name, text)) {
        sink_("the save in " + key_ + " could not be kept aside (" + why + "): the browser's storage refused it");
        return;
    }
    keptAside_ = name;
    copyIsCurrent_ = true;
}

void WebStoreProvider::refused(const std::string& store, const std::string& field, const std::string& why) {
    std::string id = store + "." + field;
    if (std::find(refusedFields_.begin(), refusedFields_.end(), id) != refusedFields_.end()) return;
    refusedFields_.push_back(id);
    if (!copyIsCurrent_)
        if (std::optional<std::string> text = storage_.get(key_)) keepCopy(*text, id + " " + why);
    sink_("the value of " + id + " in " + key_ + " " + why + "; the game uses its default" +
          (keptAside_.empty() ? std::string() : " (the save was kept as " + keptAside_ + ")"));
}

std::optional<Value> WebStore::get(const std::string& field) const {
    if (auto it = staged_.find(field); it != staged_.end()) return it->second;
    if (auto it = saved_.find(field); it != saved_.end()) return it->second;
    return std::nullopt;
}

void WebStore::clear() { owner_.clearTogether({this}); }

std::size_t WebStore::size() const {
    std::set<std::string> fields;
    for (auto& [f, v] : saved_) fields.insert(f);
    for (auto& [f, v] : staged_) fields.insert(f);
    return fields.size();
}

}  // namespace web
