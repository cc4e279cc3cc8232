/*
 * Reads the game's save from localStorage and its durable copy, and writes it back as one numbered
 * JSON document. At construction a scan judges the shape of both texts, the one with the higher
 * number is chosen, and its fields go to `loaded_`; opening a store copies its part into a
 * WebStore. Values set later wait in the store's `staged_` and move to `saved_` only after a write
 * of the whole document has succeeded. `fromDurable_` tells which of the two places holds the
 * document in use, and `copyIsCurrent_` whether a copy kept aside already matches it.
 */
#include "platform/web/web_store.h"

#include "display/stored_value.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace web {

using display::Value;

namespace {

// Written as the first key of a document and looked for again on reading, where only its presence
// counts, not its value. Saves written under another mark are refused as not the game's.
constexpr const char* kMark = "twelvedoors";
// Far deeper than any save (stores, fields, then values of at most stored::kMaxDepth).
constexpr int kDocumentDepth = 64;

// Bytes that are not valid UTF-8 become U+FFFD. The JSON library's default is to throw on them,
// and one bad string would then stop the whole save.
std::string toText(const Value& v) { return v.dump(-1, ' ', false, Value::error_handler_t::replace); }

// A stored document read for its shape only: each field's value stays the text it was written as,
// to be read as the desktop reads a value, on its own (so one number JSON cannot hold, 1e400,
// costs that field alone, not the save).
struct Document {
    bool ours = false;  // the game's mark is there
    long long seq = 0;  // 0 for a document written before saves were numbered
    std::map<std::string, std::map<std::string, std::string>> fields;  // store -> field -> value text
};

// Walks the text with one index, `i_`. Calls nest only for the document, its stores and a store's
// fields; a value is skipped in a loop, so its nesting costs no call stack. The text is held by
// reference and must outlive the scanner.
class Scanner {
public:
    explicit Scanner(const std::string& text) : s_(text) {}

    // Why the text is not a document of this shape; "" when `doc` holds it.
    std::string read(Document& doc) {
        bool sawStores = false;
        bool ok = object([&](const std::string& key) {
            if (key == "stores") {
                sawStores = true;
                return object([&](const std::string& store) {
                    // A store named twice adds to the same map, and a field given twice keeps its
                    // last text.
                    auto& fields = doc.fields[store];
                    if (peek() != '{') return notFields_ = store, false;
                    return object([&](const std::string& field) { return value(fields[field]); });
                });
            }
            std::string v;
            if (!value(v)) return false;
            if (key == kMark) doc.ours = true;
            if (key == "seq") {
                Value n = Value::parse(v, nullptr, false);
                // A negative number counts as 0. One that is not whole, such as 2.5 or "7", is
                // passed over and `seq` keeps its 0, so such a document loses to a numbered one.
                if (n.is_number_integer() || n.is_number_unsigned()) doc.seq = std::max<long long>(0, n.get<long long>());
            }
            return true;
        });
        skipSpace();
        // A store of the wrong type also makes `ok` false, so it is asked about first to give the
        // more exact reason. Text after the closing brace leaves `i_` short of the end and is
        // refused below.
        if (!notFields_.empty()) return "store " + notFields_ + " is not an object of fields";
        if (!ok || i_ != s_.size()) return tooDeep_ ? "it nests too deep" : "it is not JSON";
        if (!doc.ours || !sawStores) return "it is not a save of the game";
        return "";
    }

private:
    char peek() {
        skipSpace();
        return i_ < s_.size() ? s_[i_] : '\0';
    }
    void skipSpace() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
    }
    // A string token from i_; its end in `end`.
    bool stringEnd(std::size_t& end) {
        // The character after a backslash is stepped over, so the middle quote of "a\"b" does not
        // end the string. Whether an escape is valid is not judged here.
        for (std::size_t j = i_ + 1; j < s_.size(); ++j) {
            if (s_[j] == '\\') ++j;
            else if (s_[j] == '"') return end = j + 1, true;
        }
        return false;
    }
    bool key(std::string& out) {
        std::size_t end = 0;
        if (peek() != '"' || !stringEnd(end)) return false;
        Value k = Value::parse(s_.substr(i_, end - i_), nullptr, false);
        if (!k.is_string()) return false;
        out = k.get<std::string>();
        i_ = end;
        return true;
    }
    // {"key": ..., ...}, each member read by `member` with i_ at its value.
    template <class Member>
    bool object(Member member) {
        if (peek() != '{') return false;
        ++i_;
        if (peek() == '}') return ++i_, true;
        for (;;) {
            std::string k;
            if (!key(k) || peek() != ':') return false;
            ++i_;
            // Brings `i_` to the value's first character: `value` cuts from where it stands and
            // skips no space.
            peek();
            if (!member(k)) return false;
            // At the end of the text `peek` gives '\0', neither '}' nor ',', so a document cut
            // short fails here.
            char c = peek();
            ++i_;
            if (c == '}') return true;
            if (c != ',') return false;
        }
    }
    // One value's text, unread: a string, a nest of brackets (strings inside skipped), or a bare
    // word up to the next separator.
    bool value(std::string& out) {
        const std::size_t begin = i_;
        if (i_ >= s_.size()) return false;
        char c = s_[i_];
        if (c == '"') {
            std::size_t end = 0;
            if (!stringEnd(end)) return false;
            i_ = end;
        } else if (c == '[' || c == '{') {
            // The brackets still open, innermost last. In `[1}` the '}' meets '[' and the value is
            // refused; a 64th open bracket is accepted, a 65th sets `tooDeep_`. What stands
            // between the brackets is not checked.
            std::string open;
            while (i_ < s_.size()) {
                char d = s_[i_];
                if (d == '"') {
                    std::size_t end = 0;
                    if (!stringEnd(end)) return false;
                    i_ = end;
                    continue;
                }
                if (d == '[' || d == '{') {
                    open.push_back(d);
                    if (int(open.size()) > kDocumentDepth) return tooDeep_ = true, false;
                } else if (d == ']' || d == '}') {
                    if (open.empty() || (d == ']') != (open.back() == '[')) return false;
                    open.pop_back();
                }
                ++i_;
                if (open.empty()) break;
            }
            if (!open.empty()) return false;
        } else {
            while (i_ < s_.size() && std::string_view(",}] \t\r\n").find(s_[i_]) == std::string_view::npos) ++i_;
            // Nothing before the separator, as in `{"a":}`, is no value. A word that is there
            // passes unjudged, 1e400 included.
            if (i_ == begin) return false;
        }
        out = s_.substr(begin, i_ - begin);
        return true;
    }

    const std::string& s_;
    std::size_t i_ = 0;
    bool tooDeep_ = false;
    std::string notFields_;
};

}  // namespace

WebStoreProvider::WebStoreProvider(KeyValueStorage& storage, std::string key, std::function<std::string()> stamp,
                                   ProblemSink sink)
    : storage_(storage), key_(std::move(key)), stamp_(std::move(stamp)), sink_(std::move(sink)) {
    // localStorage's document and the durable copy: the newer readable one is used; one that cannot
    // be read as a save is kept aside.
    struct Candidate {
        bool durable = false;
        std::optional<std::string> text;
        Document doc;
        std::string why;
    };
    // Index 0 is localStorage and 1 the durable copy; the loops below rely on that order.
    std::vector<Candidate> candidates(2);
    candidates[0].text = storage_.get(key_);
    candidates[1].durable = true;
    candidates[1].text = storage_.getDurable(key_);
    Candidate* chosen = nullptr;
    for (Candidate& c : candidates) {
        if (!c.text) continue;
        c.why = Scanner(*c.text).read(c.doc);
        if (!c.why.empty()) continue;
        // On equal numbers localStorage wins, being first. With 7 there and 9 in the durable copy,
        // the durable one is chosen and `seq_` becomes 9, so the next write is 10 and outranks
        // both.
        if (!chosen || c.doc.seq > chosen->doc.seq) chosen = &c;
        seq_ = std::max(seq_, c.doc.seq);
    }
    for (Candidate& c : candidates) {
        // A durable copy equal to localStorage's adds nothing to tell.
        if (!c.text || c.why.empty() || (c.durable && candidates[0].text == c.text)) continue;
        const std::string which = c.durable ? key_ + " (its copy in IndexedDB)" : key_;
        // A failed copy is reported by `keepCopy` itself, so this message is sent only when there
        // is a kept name to give.
        if (keepCopy(c.durable, c.why))
            sink_("the save in " + which + " cannot be read (" + c.why + "); it was kept as " + keptAside_ +
                  (chosen ? " and the game goes on from the other copy" : " and the game starts afresh"));
    }
    if (!chosen) return;
    fromDurable_ = chosen->durable;
    // A copy made above was of the other document, not of the chosen one, so it must not count for
    // the fields read below.
    copyIsCurrent_ = false;
    bool copied = false;
    for (auto& [store, fields] : chosen->doc.fields)
        for (auto& [field, text] : fields) {
            Value parsed;
            std::string bad = display::stored::read(text, parsed);
            if (bad.empty()) {
                loaded_[store][field] = std::move(parsed);
                continue;
            }
            // One copy serves all the bad fields that follow. While none has succeeded, each bad
            // field tries again, and its raw text goes to `leftInPlace_` so that the next write
            // puts it back.
            if (!copied) copied = keepCopy(fromDurable_, store + "." + field + " " + bad);
            if (copied) {
                sink_("the value of " + store + "." + field + " in " + key_ + ": " + bad + "; it was dropped (the save was kept as " +
                      keptAside_ + ")");
            } else {
                leftInPlace_[store][field] = text;
                sink_("the value of " + store + "." + field + " in " + key_ + ": " + bad +
                      "; it could not be kept aside, so it is left in place");
            }
        }
}

// Defined here, where WebStore is a complete type, because destroying `stores_` deletes the
// stores.
WebStoreProvider::~WebStoreProvider() = default;

// The first call builds the store from a copy of its loaded fields, and later calls return the
// same object. The map holds pointers and its entries are not erased, so the reference stays good
// as long as the provider lives.
display::Store& WebStoreProvider::open(const std::string& name) {
    auto it = stores_.find(name);
    if (it != stores_.end()) return *it->second;
    auto found = loaded_.find(name);
    auto store = std::make_unique<WebStore>(*this, name, found == loaded_.end() ? std::map<std::string, Value>{} : found->second);
    return *(stores_[name] = std::move(store));
}

std::string WebStoreProvider::document(const std::vector<WebStore*>& staged, long long seq) const {
    // Field texts by store; written by hand so that a value left in place goes back as it was.
    std::map<std::string, std::map<std::string, std::string>> stores;
    // Stores loaded but never opened this run are kept as they were.
    for (auto& [name, fields] : loaded_)
        if (!stores_.count(name))
            for (auto& [f, v] : fields) stores[name][f] = toText(v);
    // Fields staged in a store that was not passed in are left out; they wait for that store's own
    // flush.
    for (auto& [name, store] : stores_) {
        for (auto& [f, v] : store->saved_) stores[name][f] = toText(v);
        if (std::find(staged.begin(), staged.end(), store.get()) != staged.end())
            for (auto& [f, v] : store->staged_) stores[name][f] = toText(v);
    }
    for (auto& [name, fields] : leftInPlace_)
        for (auto& [f, text] : fields) stores[name].emplace(f, text);  // a value written since wins
    std::string out = std::string("{\"") + kMark + "\":1,\"seq\":" + std::to_string(seq) + ",\"stores\":{";
    bool firstStore = true;
    for (auto& [name, fields] : stores) {
        // A store without fields is not written at all, so a cleared store vanishes from the
        // document.
        if (fields.empty()) continue;
        out += (firstStore ? "" : ",") + toText(name) + ":{";
        firstStore = false;
        bool firstField = true;
        for (auto& [f, text] : fields) {
            out += (firstField ? "" : ",") + toText(f) + ":" + text;
            firstField = false;
        }
        out += "}";
    }
    return out + "}}";
}

bool WebStoreProvider::write(const std::vector<WebStore*>& staged) {
    if (frozen_) return false;
    // The number is used before it is taken: if the write fails, `seq_` stands and the next try
    // carries the same number.
    const std::string doc = document(staged, seq_ + 1);
    writeFailed_ = !storage_.set(key_, doc);
    if (writeFailed_) {
        sink_("the game could not be saved: the browser's storage refused the write (full or turned off)");
        return false;
    }
    ++seq_;
    // Only after localStorage took the text, so the durable copy cannot get ahead of it with a
    // save that was reported as failed.
    storage_.setDurable(key_, doc);
    copyIsCurrent_ = false;
    fromDurable_ = false;
    return true;
}

void WebStoreProvider::flushTogether(const std::vector<display::Store*>& stores) {
    std::vector<WebStore*> ours;
    // A store given twice is kept once, and one that is not a WebStore is passed over.
    for (display::Store* s : stores)
        if (auto* w = dynamic_cast<WebStore*>(s); w && std::find(ours.begin(), ours.end(), w) == ours.end()) ours.push_back(w);
    if (!write(ours)) return;
    for (WebStore* w : ours) {
        // The document already held these values over the saved ones; this brings memory in line
        // with it.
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
        // Emptied before the write, because `document` builds its text from `saved_`. The old
        // fields are held here to be put back if the write fails.
        before.emplace_back(w, std::move(w->saved_));
        w->saved_.clear();
        w->staged_.clear();
        leftInPlace_.erase(w->name_);
    }
    if (!write({}))
        for (auto& [w, saved] : before) w->saved_ = std::move(saved);
}

display::SetAside WebStoreProvider::setAside() {
    display::SetAside result;
    bool saved = !loaded_.empty() || !leftInPlace_.empty();
    for (auto& [name, store] : stores_) saved = saved || !store->saved_.empty();
    // With nothing saved, or nothing under the key, there is no copy to make: only memory is
    // cleared, and `where` stays empty.
    if (saved && (fromDurable_ ? storage_.getDurable(key_) : storage_.get(key_))) {
        std::string base = key_ + ".reset-" + stamp_();
        std::string name = base;
        for (int n = 2; storage_.get(name); ++n) name = base + "-" + std::to_string(n);
        if (!storage_.copy(key_, name, fromDurable_)) {
            result.problem = "the browser's storage refused to keep the save aside (full or turned off)";
            return result;
        }
        // The empty save is numbered after the one set aside, in both places: the durable copy of
        // the old game must not come back as the newer one.
        const std::string empty = std::string("{\"") + kMark + "\":1,\"seq\":" + std::to_string(seq_ + 1) + ",\"stores\":{}}";
        if (!storage_.set(key_, empty)) {
            result.problem = "the browser's storage refused to start a new save (full or turned off)";
            return result;
        }
        ++seq_;
        storage_.setDurable(key_, empty);
        fromDurable_ = false;
        result.where = name;
    }
    loaded_.clear();
    leftInPlace_.clear();
    for (auto& [name, store] : stores_) {
        store->saved_.clear();
        store->staged_.clear();
    }
    // A field refused in the old game may be refused, copied and reported again in the new one.
    refusedFields_.clear();
    keptAside_.clear();
    copyIsCurrent_ = false;
    result.done = true;
    return result;
}

void WebStoreProvider::keepAsideUntouched(const std::string& why) {
    for (auto& [name, store] : stores_) {
        store->saved_.clear();
        store->staged_.clear();
    }
    loaded_.clear();
    leftInPlace_.clear();
    const std::string problem = "the save in " + key_ + " cannot be read by this version of the game: " + why;
    if (!(fromDurable_ ? storage_.getDurable(key_) : storage_.get(key_))) {
        sink_(problem);
        return;
    }
    std::string base = key_ + ".newer-" + stamp_();
    std::string name = base;
    for (int n = 2; storage_.get(name); ++n) name = base + "-" + std::to_string(n);
    if (!storage_.copy(key_, name, fromDurable_)) {
        // From here `write` returns false at once, so the document that could not be copied is not
        // replaced by a save.
        frozen_ = true;
        sink_(problem + "; it could not be copied aside, so it is left as it is and progress will not be kept this time");
        return;
    }
    keptAside_ = name;
    copyIsCurrent_ = false;
    sink_(problem + "; it was kept, untouched, as " + name + " and the game starts afresh");
}

bool WebStoreProvider::keepCopy(bool durable, const std::string& why) {
    std::string base = key_ + ".damaged-" + stamp_();
    std::string name = base;
    // Takes the first free name: with "-T" in use it tries "-T-2", then "-T-3". Two copies made
    // under one stamp thus do not overwrite each other.
    for (int n = 2; storage_.get(name); ++n) name = base + "-" + std::to_string(n);
    if (!storage_.copy(key_, name, durable)) {
        sink_("the save in " + key_ + " could not be kept aside (" + why + "): the browser's storage refused it");
        return false;
    }
    keptAside_ = name;
    copyIsCurrent_ = true;
    return true;
}

void WebStoreProvider::refused(const std::string& store, const std::string& field, const std::string& why) {
    std::string id = store + "." + field;
    // A field is reported once, however often the game reads and refuses it.
    if (std::find(refusedFields_.begin(), refusedFields_.end(), id) != refusedFields_.end()) return;
    refusedFields_.push_back(id);
    // Copies only if the stored document has changed since the last copy, or none was made, and
    // only if there is something to copy. Several fields refused between two saves share one copy.
    if (!copyIsCurrent_ && (fromDurable_ ? storage_.getDurable(key_) : storage_.get(key_))) keepCopy(fromDurable_, id + " " + why);
    sink_("the value of " + id + " in " + key_ + " " + why + "; the game uses its default" +
          (keptAside_.empty() ? std::string() : " (the save was kept as " + keptAside_ + ")"));
}

std::optional<Value> WebStore::get(const std::string& field) const {
    // Staged values come first, so the game reads back what it has just set, before any flush.
    if (auto it = staged_.find(field); it != staged_.end()) return it->second;
    if (auto it = saved_.find(field); it != saved_.end()) return it->second;
    return std::nullopt;
}

void WebStore::clear() { owner_.clearTogether({this}); }

std::size_t WebStore::size() const {
    // A field both saved and staged counts once: saved a and b with staged b and c give 3.
    std::set<std::string> fields;
    for (auto& [f, v] : saved_) fields.insert(f);
    for (auto& [f, v] : staged_) fields.insert(f);
    return fields.size();
}

}  // namespace web
