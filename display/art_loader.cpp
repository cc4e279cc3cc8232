#include "art_loader.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace display {

std::string ArtError::text() const {
    std::string t = file;
    if (!symbol.empty()) t += ": symbol \"" + symbol + "\"";
    if (!field.empty()) t += ": " + field;
    return t + ": " + message;
}

bool parseColour(const std::string& text, Rgba& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    Rgba v = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0) return false;
        v = v * 16 + Rgba(d);
    }
    out = text.size() == 7 ? (v << 8) | 0xff : v;
    return true;
}

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Where a fault is reported: one file, and within it one symbol (or none).
struct Reporter {
    std::vector<ArtError>& errors;
    std::string file;
    std::string symbol;
    void operator()(const std::string& field, const std::string& message) const {
        errors.push_back({file, symbol, field, message});
    }
};

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }
std::string join(const std::string& prefix, const std::string& key) { return prefix.empty() ? key : prefix + "." + key; }
std::string indexed(const std::string& field, size_t i) { return field + "[" + std::to_string(i) + "]"; }

// --- Reading a file -------------------------------------------------------------------------

// A first pass over the text, before it is made into a document, that notes what the document
// would not show: where and why the parser stops on a fault (nlohmann gives the place of a syntax
// error in its exception, not that of a number too large for a double), and every repeated key
// with the path of the object it is in (nlohmann keeps the last of two equal keys without a word;
// a manifest that names a symbol or a label twice has lost one of them). A pass of its own and not
// nlohmann's parser callback: with a callback, closing an object walks all it holds, so a manifest
// of n symbols took time growing as n * n.
struct TextCheck : nlohmann::json_sax<json> {
    struct Level {
        bool object;
        std::set<std::string> keys;
        std::string key;   // object: the key being read
        size_t index = 0;  // array: the element being read
    };
    std::vector<Level> stack;
    std::vector<std::pair<std::vector<std::string>, std::string>> repeated;  // path of the object, key
    std::optional<size_t> faultAt;  // the byte after the last one read
    std::string why;

    bool value() {
        if (!stack.empty() && !stack.back().object) ++stack.back().index;
        return true;
    }
    bool open(bool object) {
        stack.push_back({object, {}, {}, 0});
        return true;
    }
    bool close() {
        if (!stack.empty()) stack.pop_back();
        return value();
    }
    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return open(true); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& k) override {
        auto& top = stack.back();
        top.key = k;
        if (!top.keys.insert(top.key).second) {
            std::vector<std::string> path;
            for (size_t i = 0; i + 1 < stack.size(); ++i)
                path.push_back(stack[i].object ? stack[i].key : "[" + std::to_string(stack[i].index) + "]");
            repeated.push_back({path, top.key});
        }
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
        faultAt = position;
        why = e.what();
        return false;
    }
};

// The place of byte `offset` of `text` (the byte after the last one the parser read), as
// "line L, column C", both counted from 1.
std::string placeOf(const std::string& text, size_t offset) {
    size_t end = std::min(offset > 0 ? offset - 1 : 0, text.size());
    size_t lineStart = end == 0 ? std::string::npos : text.rfind('\n', end - 1);
    lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
    int line = 1 + int(std::count(text.begin(), text.begin() + long(end), '\n'));
    return "line " + std::to_string(line) + ", column " + std::to_string(end - lineStart + 1);
}

// nlohmann's text without its "[json.exception.parse_error.101] parse error at line L, column C: "
std::string whyOf(const std::string& what) {
    std::string why = what;
    if (why.rfind("[json.exception.", 0) == 0)
        if (auto close = why.find("] "); close != std::string::npos) why = why.substr(close + 2);
    if (why.rfind("parse error", 0) == 0)
        if (auto colon = why.find(": ", why.find("column")); colon != std::string::npos) why = why.substr(colon + 2);
    return why;
}

bool parseJsonText(const std::string& text, json& out, std::string& fault, TextCheck& check) {
    try {
        json::sax_parse(text, &check, json::input_format_t::json, true, /*ignore_comments=*/true);
        if (check.faultAt) {
            fault = placeOf(text, *check.faultAt) + ": " + whyOf(check.why);
        } else {
            out = json::parse(text, nullptr, true, /*ignore_comments=*/true);
            return true;
        }
    } catch (const std::exception& e) {  // the text passed the first pass, so no fault of the text
        fault = std::string("cannot be read: ") + whyOf(e.what());
    }
    out = json();
    return false;
}

}  // namespace

bool parseJson(const std::string& text, json& out, std::string& fault) {
    TextCheck check;
    return parseJsonText(text, out, fault, check);
}

namespace {

// Reads and parses one file; reports a missing file, a fault of the text with its line and
// column, and repeated keys (a repeated symbol under "symbols", or a repeated key inside a symbol).
bool readJson(const fs::path& path, const Reporter& report, json& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        report("", "cannot read the file");
        return false;
    }
    // Read whole in one call (a copy through the stream buffer goes byte by byte: slow in wasm).
    std::string text;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        text.resize(std::size_t(size));
        in.read(text.data(), size);
        text.resize(std::size_t(in.gcount()));
    } else {
        std::stringstream buf;
        buf << in.rdbuf();
        text = buf.str();
    }
    TextCheck check;
    std::string fault;
    if (!parseJsonText(text, out, fault, check)) {
        report("", fault);
        return false;
    }
    for (auto& [path, key] : check.repeated) {
        std::string field;
        for (auto& p : path) field += (p[0] == '[' || field.empty()) ? p : "." + p;
        if (path.size() == 1 && path[0] == "symbols") {
            Reporter{report.errors, report.file, key}("", "defined twice in this file");
        } else if (path.size() >= 2 && path[0] == "symbols") {
            std::string inner;
            for (size_t i = 2; i < path.size(); ++i) inner += (path[i][0] == '[' || inner.empty()) ? path[i] : "." + path[i];
            Reporter{report.errors, report.file, path[1]}(join(inner, key), "given twice");
        } else {
            report(join(field, key), "given twice");
        }
    }
    return true;
}

// --- Typed fields ---------------------------------------------------------------------------

// An object's fields, checked one by one; whatever is left unasked at the end is unknown.
class Fields {
public:
    Fields(const json& obj, std::string prefix, const Reporter& report)
        : obj_(obj), prefix_(std::move(prefix)), report_(report) {}

    bool has(const char* key) const { return obj_.contains(key); }
    std::string field(const std::string& key) const { return join(prefix_, key); }
    const Reporter& report() const { return report_; }

    const json* take(const char* key) {
        asked_.insert(key);
        auto it = obj_.find(key);
        return it == obj_.end() ? nullptr : &*it;
    }
    bool number(const char* key, double& out) {
        const json* v = take(key);
        if (!v) return false;
        if (!v->is_number()) return wrong(key, "must be a number");
        out = v->get<double>();
        return true;
    }
    bool integer(const char* key, int& out) {
        const json* v = take(key);
        if (!v) return false;
        if (!v->is_number_integer()) return wrong(key, "must be a whole number");
        out = v->get<int>();
        return true;
    }
    bool text(const char* key, std::string& out) {
        const json* v = take(key);
        if (!v) return false;
        if (!v->is_string()) return wrong(key, "must be text");
        out = v->get<std::string>();
        return true;
    }
    bool boolean(const char* key, bool& out) {
        const json* v = take(key);
        if (!v) return false;
        if (!v->is_boolean()) return wrong(key, "must be true or false");
        out = v->get<bool>();
        return true;
    }
    bool colour(const char* key, Rgba& out) {
        std::string s;
        if (!text(key, s)) return false;
        if (!parseColour(s, out)) return wrong(key, "bad colour " + inQuotes(s) + ": use #rrggbb or #rrggbbaa");
        return true;
    }
    // [x, y, w, h] with w and h above zero.
    bool box(const char* key, Rect& out) {
        const json* v = take(key);
        if (!v) return false;
        if (!v->is_array() || v->size() != 4 || !std::all_of(v->begin(), v->end(), [](auto& e) { return e.is_number(); }))
            return wrong(key, "must be [x, y, w, h]");
        out = Rect{(*v)[0].get<double>(), (*v)[1].get<double>(), (*v)[2].get<double>(), (*v)[3].get<double>()};
        if (out.w <= 0 || out.h <= 0) return wrong(key, "width and height must be above 0");
        return true;
    }
    bool wrong(const std::string& key, const std::string& message) {
        report_(field(key), message);
        return false;
    }
    // Reports the fields nobody asked for; `what` says what kind of thing the object is.
    void unknown(const std::string& what, const std::set<std::string>& knownElsewhere = {}) {
        for (auto& [key, _] : obj_.items()) {
            if (asked_.count(key)) continue;
            if (knownElsewhere.count(key))
                report_(field(key), "does not belong in " + what);
            else
                report_(field(key), "unknown field in " + what);
        }
    }

private:
    const json& obj_;
    std::string prefix_;
    const Reporter& report_;
    std::set<std::string> asked_;
};

// --- Files ----------------------------------------------------------------------------------

// A file named by the art: relative, inside the folder, present. Pictures, sounds and fonts are
// resolved against the art folder at run time, so a path that leaves it would not ship.
bool artPath(const std::string& rel, const std::string& field, const fs::path& root, const Reporter& report) {
    fs::path p(rel);
    bool leaves = p.is_absolute() || rel.empty() ||
                  std::any_of(p.begin(), p.end(), [](const fs::path& part) { return part == ".."; });
    if (leaves) {
        report(field, "must be a path inside the art folder");
        return false;
    }
    std::error_code ec;
    if (!fs::is_regular_file(root / p, ec)) {
        report(field, "no file " + inQuotes(rel));
        return false;
    }
    return true;
}

bool artFile(Fields& f, const char* key, const fs::path& root, std::string& out) {
    return f.text(key, out) && artPath(out, f.field(key), root, f.report());
}

// --- Symbols --------------------------------------------------------------------------------

// A placement's symbol, checked once every manifest is read; `textField` is the field of the
// text the placement gives its instance (empty when it gives none): only a text field takes one.
struct Ref {
    std::string file, field, target, textField = {};
};

const std::set<std::string> kTimelineKeys = {"frames", "labels", "stops", "layers"};
const std::set<std::string> kLeafKeys = {"picture", "text", "rect", "ellipse", "box"};
const std::set<std::string> kTextKeys = {"size", "color", "align", "bold"};

// --- Ranges ---------------------------------------------------------------------------------

// "m{1..9}" gives m1 .. m9 and "{6,3,9,5}" gives 6, 3, 9, 5: the one brace pair of a name, a
// symbol, a text or a layer's frames, as in expect.jsonc. Text without braces gives itself;
// `ranged` says whether there were braces. False, with `why`, when they are not such a range.
bool expandRange(const std::string& text, std::vector<std::string>& out, bool& ranged, std::string& why) {
    auto open = text.find('{'), close = text.find('}');
    ranged = open != std::string::npos || close != std::string::npos;
    if (!ranged) {
        out = {text};
        return true;
    }
    why = "bad range " + inQuotes(text) + ": use one {first..last} or {a,b,c}";
    if (open == std::string::npos || close == std::string::npos || close < open ||
        text.find('{', open + 1) != std::string::npos || text.find('}', close + 1) != std::string::npos)
        return false;
    std::string before = text.substr(0, open), inner = text.substr(open + 1, close - open - 1), after = text.substr(close + 1);
    out.clear();
    if (auto dots = inner.find(".."); dots != std::string::npos) {
        auto whole = [](const std::string& t, int& v) {
            auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
            return !t.empty() && ec == std::errc() && end == t.data() + t.size();
        };
        int first = 0, last = 0;
        if (!whole(inner.substr(0, dots), first) || !whole(inner.substr(dots + 2), last) || first > last) return false;
        for (int i = first; i <= last; ++i) out.push_back(before + std::to_string(i) + after);
    } else if (inner.find(',') != std::string::npos) {
        std::stringstream items(inner);
        for (std::string item; std::getline(items, item, ',');) out.push_back(before + item + after);
        if (inner.back() == ',') out.push_back(before + after);
    } else {
        return false;
    }
    return true;
}

// The copies a placement stands for: one per item of the range in its name, symbol or text (the
// ranges of one placement count together), each moved on by "dx" and "dy" from the one before.
// A placement without a range is one copy, itself. False when the ranges are faulty (reported).
bool placementCopies(const json& j, const std::string& field, const Reporter& report, std::vector<json>& copies) {
    copies = {j};
    if (!j.is_object()) return true;
    std::map<std::string, std::vector<std::string>> items;  // field -> its copies' values
    std::string countedBy;
    bool ok = true;
    for (const char* key : {"name", "symbol", "text"}) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_string()) continue;
        std::vector<std::string> values;
        bool ranged = false;
        std::string why;
        if (!expandRange(it->get<std::string>(), values, ranged, why)) {
            report(join(field, key), why);
            ok = false;
        } else if (ranged) {
            if (!countedBy.empty() && values.size() != items[countedBy].size()) {
                report(join(field, key), "gives " + std::to_string(values.size()) + " copies where " + countedBy +
                                             " gives " + std::to_string(items[countedBy].size()));
                ok = false;
            } else {
                if (countedBy.empty()) countedBy = key;
                items[key] = std::move(values);
            }
        }
    }
    double step[2] = {0, 0};
    const char* steps[2][2] = {{"dx", "x"}, {"dy", "y"}};
    for (int a = 0; a < 2; ++a) {
        auto it = j.find(steps[a][0]);
        if (it == j.end()) continue;
        if (!it->is_number()) {
            report(join(field, steps[a][0]), "must be a number");
            ok = false;
        } else if (countedBy.empty()) {
            report(join(field, steps[a][0]), "steps the copies of a repeated placement: give its name, symbol or text a {first..last} range");
            ok = false;
        } else {
            step[a] = it->get<double>();
        }
    }
    if (!ok || countedBy.empty()) return ok;
    copies.clear();
    for (size_t i = 0; i < items[countedBy].size(); ++i) {
        json c = j;
        c.erase("dx");
        c.erase("dy");
        for (auto& [key, values] : items) c[key] = values[i];
        for (int a = 0; a < 2; ++a) {
            if (step[a] == 0) continue;
            const char* axis = steps[a][1];
            if (!c.contains(axis)) c[axis] = 0.0;
            if (c[axis].is_number()) c[axis] = c[axis].get<double>() + step[a] * double(i);
            if (c.contains("to") && c["to"].is_object() && c["to"].contains(axis) && c["to"][axis].is_number())
                c["to"][axis] = c["to"][axis].get<double>() + step[a] * double(i);
        }
        copies.push_back(std::move(c));
    }
    return true;
}

// --- Placements and layers ------------------------------------------------------------------

void readPose(Fields& f, Pose& pose) {
    double scale;
    if (f.has("scale") && (f.has("scaleX") || f.has("scaleY")))
        f.wrong("scale", "give either scale or scaleX/scaleY");
    if (f.number("scale", scale)) pose.scaleX = pose.scaleY = scale;
    f.number("x", pose.x);
    f.number("y", pose.y);
    f.number("scaleX", pose.scaleX);
    f.number("scaleY", pose.scaleY);
    f.number("rotation", pose.rotation);
    if (f.number("alpha", pose.alpha) && (pose.alpha < 0 || pose.alpha > 1)) f.wrong("alpha", "must be within 0..1");
}

void readPlacement(const json& j, const std::string& field, const Layer& layer, const Reporter& report, Placement& p,
                   std::vector<Ref>& refs) {
    if (!j.is_object()) {
        report(field, "must be an object");
        return;
    }
    Fields f(j, field, report);
    if (f.text("name", p.name) && p.name.empty()) f.wrong("name", "must not be empty (leave it out for no name)");
    std::string text;
    bool setsText = f.text("text", text);
    if (setsText) p.text = text;
    if (!f.has("symbol"))
        report(f.field("symbol"), "missing: a placement names the symbol it places");
    else if (f.text("symbol", p.symbol))
        refs.push_back({report.file, f.field("symbol"), p.symbol, setsText ? f.field("text") : ""});
    readPose(f, p.pose);
    if (const json* to = f.take("to")) {
        if (!to->is_object()) {
            f.wrong("to", "must be an object");
        } else {
            if (layer.first == layer.last) f.wrong("to", "the layer spans one frame, so there is nothing to move over");
            Fields t(*to, f.field("to"), report);
            Pose end = p.pose;  // fields left out keep their value over the motion
            readPose(t, end);
            t.unknown("a pose", {"name", "symbol", "to", "text", "dx", "dy"});
            p.to = end;
        }
    }
    f.unknown("a placement");
}

// The placements of one layer as the timeline holds them, each with the field it was read from.
struct LayerRead {
    Layer layer;
    std::vector<std::string> fields;  // per placement: "layers[2].place[0]"
};

// Reads a list of placements into `into`, a repeated placement as its copies in turn. In copy
// `copy` of a layer repeated `layerCopies` times, a repeated placement gives only its copy
// `copy`, and must have as many copies as the layer; an unrepeated one is in every copy.
void readPlaceList(const json& list, const std::string& field, const Reporter& report, std::vector<Ref>& refs,
                   LayerRead& into, size_t copy = 0, size_t layerCopies = 1) {
    if (!list.is_array()) {
        report(field, "must be a list");
        return;
    }
    // Faults in a copy are those of the placement: only the first copy reports them.
    std::vector<ArtError> repeatedFaults;
    Reporter quiet{repeatedFaults, report.file, report.symbol};
    for (size_t k = 0; k < list.size(); ++k) {
        std::string at = indexed(field, k);
        std::vector<json> copies;
        if (!placementCopies(list[k], at, copy == 0 ? report : quiet, copies)) continue;
        if (layerCopies > 1 && copies.size() > 1) {
            if (copies.size() != layerCopies) {
                if (copy == 0)
                    report(at, "repeats " + std::to_string(copies.size()) + " times in a layer repeated over " +
                                   std::to_string(layerCopies) + " frames");
                continue;
            }
            copies = {copies[copy]};
        }
        for (size_t c = 0; c < copies.size(); ++c) {
            Placement p;
            readPlacement(copies[c], at, into.layer, c == 0 && copy == 0 ? report : quiet, p, refs);
            into.layer.places.push_back(std::move(p));
            into.fields.push_back(at);
        }
    }
}

// One name on one frame is one instance: the game finds children by name.
void checkInstanceNames(const std::vector<LayerRead>& layers, const Reporter& report) {
    struct Named {
        std::string field;
        int first, last;
    };
    std::map<std::string, std::vector<Named>> byName;
    for (const LayerRead& read : layers) {
        const Layer& L = read.layer;
        for (size_t k = 0; k < L.places.size(); ++k) {
            const std::string& name = L.places[k].name;
            if (name.empty()) continue;
            const std::string& field = read.fields[k];
            for (auto& other : byName[name]) {
                if (other.first <= L.last && L.first <= other.last) {
                    report(field + ".name", "instance " + inQuotes(name) + " is also " + other.field + " over frames " +
                                                std::to_string(other.first) + ".." + std::to_string(other.last));
                    break;
                }
            }
            byName[name].push_back({field, L.first, L.last});
        }
    }
}

void readLayers(Fields& f, Symbol& s, std::vector<Ref>& refs) {
    const json* layers = f.take("layers");
    if (!layers) return;
    if (!layers->is_array()) {
        f.wrong("layers", "must be a list");
        return;
    }
    const Reporter& report = f.report();
    std::vector<LayerRead> read;
    for (size_t i = 0; i < layers->size(); ++i) {
        const json& lj = (*layers)[i];
        std::string field = indexed("layers", i);
        if (!lj.is_object()) {
            report(field, "must be an object");
            continue;
        }
        Fields lf(lj, field, report);
        // The frames the layer spans: [first, last], or a range of frames "{1..6}" for one copy
        // of the layer on each of them.
        std::vector<std::pair<int, int>> spans = {{1, s.frames}};
        if (const json* span = lf.take("frames")) {
            std::vector<std::string> frames;
            bool ranged = false;
            std::string why;
            if (span->is_string()) {
                if (!expandRange(span->get<std::string>(), frames, ranged, why) || !ranged) {
                    lf.wrong("frames", ranged ? why : "must be [first, last] or a range of frames \"{first..last}\"");
                    frames.clear();
                }
                spans.clear();
                for (const std::string& t : frames) {
                    int n = 0;
                    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
                    if (t.empty() || ec != std::errc() || end != t.data() + t.size() || n < 1 || n > s.frames) {
                        lf.wrong("frames", "frame " + inQuotes(t) + " is not within 1.." + std::to_string(s.frames));
                        spans.clear();
                        break;
                    }
                    spans.push_back({n, n});
                }
            } else if (!span->is_array() || span->size() != 2 || !(*span)[0].is_number_integer() ||
                       !(*span)[1].is_number_integer()) {
                lf.wrong("frames", "must be [first, last]");
            } else {
                int first = (*span)[0].get<int>(), last = (*span)[1].get<int>();
                if (first > last || first < 1 || last > s.frames)
                    lf.wrong("frames", "span " + std::to_string(first) + ".." + std::to_string(last) +
                                           " is not within 1.." + std::to_string(s.frames));
                first = std::clamp(first, 1, s.frames);
                spans = {{first, std::clamp(last, first, s.frames)}};
            }
        }
        const json* place = lf.take("place");
        for (size_t c = 0; c < spans.size(); ++c) {
            LayerRead layer;
            layer.layer.first = spans[c].first;
            layer.layer.last = spans[c].second;
            if (place) readPlaceList(*place, lf.field("place"), report, refs, layer, c, spans.size());
            read.push_back(std::move(layer));
        }
        lf.unknown("a layer");
    }
    checkInstanceNames(read, report);
    for (LayerRead& r : read) s.layers.push_back(std::move(r.layer));
}

void readTimeline(Fields& f, Symbol& s, std::vector<Ref>& refs) {
    if (f.integer("frames", s.frames) && s.frames < 1) {
        f.wrong("frames", "must be 1 or more");
        s.frames = 1;
    }
    std::string range = "1.." + std::to_string(s.frames);
    if (const json* labels = f.take("labels")) {
        if (!labels->is_object()) {
            f.wrong("labels", "must be an object of label: frame");
        } else {
            std::map<int, std::string> onFrame;
            for (auto& [label, frame] : labels->items()) {
                std::string field = "labels." + label;
                if (label.empty()) {
                    f.report()("labels", "a label must have a name");
                } else if (!frame.is_number_integer()) {
                    f.report()(field, "must be a whole number");
                } else {
                    int n = frame.get<int>();
                    if (n < 1 || n > s.frames)
                        f.report()(field, "frame " + std::to_string(n) + " is not within " + range);
                    else if (onFrame.count(n))
                        f.report()(field, "frame " + std::to_string(n) + " already has label " + inQuotes(onFrame[n]));
                    else {
                        onFrame[n] = label;
                        s.labels.push_back({label, n});
                    }
                }
            }
            std::sort(s.labels.begin(), s.labels.end(), [](auto& a, auto& b) { return a.second < b.second; });
        }
    }
    if (const json* stops = f.take("stops")) {
        if (!stops->is_array()) {
            f.wrong("stops", "must be a list of frames");
        } else {
            for (size_t i = 0; i < stops->size(); ++i) {
                const json& st = (*stops)[i];
                std::string field = indexed("stops", i);
                if (!st.is_number_integer()) {
                    f.report()(field, "must be a whole number");
                    continue;
                }
                int n = st.get<int>();
                if (n < 1 || n > s.frames)
                    f.report()(field, "frame " + std::to_string(n) + " is not within " + range);
                else if (!s.stops.insert(n).second)
                    f.report()(field, "frame " + std::to_string(n) + " given twice");
            }
        }
    }
    readLayers(f, s, refs);
}

// A hotspot: frame 1 "a1" the long shot, frame 2 "a2" the zoom view, both stopped. "longShot"
// is the mirror placed as instance <name>_2 on frame 1, "closeUp" the close-up content placed as
// <name>_1 on frame 2; "onLongShot" and "onCloseUp" are placements over them on those frames.
void readHotspot(Fields& f, Symbol& s, std::vector<Ref>& refs) {
    const json* h = f.take("hotspot");
    if (!h->is_object()) {
        f.wrong("hotspot", "must be an object");
        return;
    }
    const Reporter& report = f.report();
    Fields hf(*h, "hotspot", report);
    s.frames = 2;
    s.labels = {{"a1", 1}, {"a2", 2}};
    s.stops = {1, 2};
    std::string name;
    hf.text("name", name);
    struct Frame {
        const char* symbolKey;
        const char* suffix;
        const char* placeKey;
        int frame;
    };
    std::vector<LayerRead> read;
    for (const Frame& fr : {Frame{"longShot", "_2", "onLongShot", 1}, Frame{"closeUp", "_1", "onCloseUp", 2}}) {
        LayerRead layer;
        layer.layer.first = layer.layer.last = fr.frame;
        std::string symbol;
        if (hf.text(fr.symbolKey, symbol)) {
            if (name.empty()) {
                hf.wrong(fr.symbolKey, std::string("needs the hotspot's \"name\": the instance is <name>") + fr.suffix);
            } else {
                layer.layer.places.push_back(Placement{name + fr.suffix, symbol, {}, {}, {}});
                layer.fields.push_back(hf.field(fr.symbolKey));
                refs.push_back({report.file, hf.field(fr.symbolKey), symbol});
            }
        }
        if (const json* place = hf.take(fr.placeKey)) readPlaceList(*place, hf.field(fr.placeKey), report, refs, layer);
        if (!layer.layer.places.empty()) read.push_back(std::move(layer));
    }
    if (!name.empty() && !hf.has("longShot") && !hf.has("closeUp"))
        hf.wrong("name", "names the instances of \"longShot\" and \"closeUp\", and there is neither");
    hf.unknown("a hotspot");
    checkInstanceNames(read, report);
    for (LayerRead& r : read) s.layers.push_back(std::move(r.layer));
}

void readShape(Fields& f, const char* key, Leaf& leaf, bool rounded) {
    const json* v = f.take(key);
    if (!v->is_object()) {
        f.wrong(key, "must be an object");
        return;
    }
    Fields shape(*v, f.field(key), f.report());
    shape.colour("fill", leaf.fill);
    shape.colour("stroke", leaf.stroke);
    if (shape.number("width", leaf.strokeWidth) && leaf.strokeWidth < 0) shape.wrong("width", "must not be below 0");
    if (rounded && shape.number("radius", leaf.radius) && leaf.radius < 0) shape.wrong("radius", "must not be below 0");
    shape.unknown(rounded ? "a rect" : "an ellipse", {"radius"});
}

void readLeaf(Fields& f, const std::string& kind, const fs::path& root, Leaf& leaf) {
    if (kind == "picture") {
        leaf.kind = LeafKind::Picture;
        artFile(f, "picture", root, leaf.picture);
    } else if (kind == "text") {
        leaf.kind = LeafKind::Text;
        f.text("text", leaf.text);
        if (f.number("size", leaf.style.size) && leaf.style.size <= 0) f.wrong("size", "must be above 0");
        f.colour("color", leaf.style.color);
        std::string align;
        if (f.text("align", align)) {
            if (align == "left") leaf.style.align = TextStyle::Align::Left;
            else if (align == "center") leaf.style.align = TextStyle::Align::Center;
            else if (align == "right") leaf.style.align = TextStyle::Align::Right;
            else f.wrong("align", "must be \"left\", \"center\" or \"right\", not " + inQuotes(align));
        }
        f.boolean("bold", leaf.style.bold);
    } else if (kind == "rect") {
        leaf.kind = LeafKind::Rect;
        readShape(f, "rect", leaf, true);
    } else {
        leaf.kind = LeafKind::Ellipse;
        readShape(f, "ellipse", leaf, false);
    }
    if (!f.has("box"))
        f.report()("box", "missing: a " + kind + " is drawn into its box [x, y, w, h]");
    else
        f.box("box", leaf.box);
}

void readSymbol(const json& j, const fs::path& root, const Reporter& report, Symbol& s, std::vector<Ref>& refs) {
    if (!j.is_object()) {
        report("", "must be an object");
        return;
    }
    Fields f(j, "", report);
    std::vector<std::string> kinds;
    for (const char* k : {"picture", "text", "rect", "ellipse"})
        if (f.has(k)) kinds.push_back(k);
    if (kinds.size() > 1) {
        report("", "a leaf is one of picture, text, rect or ellipse, not both " + inQuotes(kinds[0]) + " and " +
                       inQuotes(kinds[1]));
        return;
    }
    Rect hit;
    if (f.box("hit", hit)) s.hit = hit;
    Rect mask;
    if (f.box("mask", mask)) s.mask = mask;
    std::set<std::string> elsewhere = kTimelineKeys;
    elsewhere.insert(kLeafKeys.begin(), kLeafKeys.end());
    elsewhere.insert(kTextKeys.begin(), kTextKeys.end());
    elsewhere.insert("hotspot");
    if (kinds.empty() && f.has("hotspot")) {
        readHotspot(f, s, refs);
        f.unknown("a hotspot symbol (it has the frames, labels, stops and layers of a hotspot)", elsewhere);
    } else if (kinds.empty()) {
        readTimeline(f, s, refs);
        f.unknown("a timeline symbol", elsewhere);
    } else {
        readLeaf(f, kinds[0], root, s.leaf);
        f.unknown(kinds[0] == "picture" ? "a picture" : kinds[0] == "text" ? "a text field" : "a " + kinds[0], elsewhere);
    }
}

// --- References -----------------------------------------------------------------------------

// Every placed symbol exists, and a placement that gives a text places a text field.
// When a manifest could not be read, its symbols are unknown: a placement of a symbol that is not
// found may well be of one of them, so that is not reported (the manifest's own fault is).
void checkReferences(const Library& lib, const std::map<std::string, std::vector<Ref>>& refsOf,
                     bool symbolsUnknown, std::vector<ArtError>& errors) {
    for (auto& [name, refs] : refsOf) {
        std::set<std::pair<std::string, std::string>> seen;  // a placement on each frame of a repeated layer: once
        for (const Ref& r : refs) {
            if (!seen.insert({r.field, r.target}).second) continue;
            const Symbol* target = lib.find(r.target);
            if (!target) {
                if (!symbolsUnknown) errors.push_back({r.file, name, r.field, "no symbol " + inQuotes(r.target)});
            } else if (!r.textField.empty() && target->leaf.kind != LeafKind::Text) {
                errors.push_back({r.file, name, r.textField, inQuotes(r.target) + " is not a text field, so it takes no text"});
            }
        }
    }
}

// --- Cycles ---------------------------------------------------------------------------------

// A symbol that contains itself, directly or through others, would be built without end. A depth
// first walk with a stack of its own: a chain of symbols is as long as the art makes it, and each
// symbol and placement is looked at once.
void findCycles(const Library& lib, const std::map<std::string, std::vector<Ref>>& refsOf, std::vector<ArtError>& errors) {
    static const std::vector<Ref> kNoRefs;
    std::set<std::string> done;
    std::map<std::string, size_t> open;  // the symbols on the path being walked: their place on it
    struct Step {
        const std::string* name;
        const std::vector<Ref>* refs;
        size_t next = 0;  // the placement to look at next
    };
    std::vector<Step> path;
    auto enter = [&](const std::string& name) {
        auto it = refsOf.find(name);
        open[name] = path.size();
        path.push_back({&name, it == refsOf.end() ? &kNoRefs : &it->second});
    };
    for (auto& [start, _] : lib.all()) {
        if (done.count(start)) continue;
        enter(start);
        while (!path.empty()) {
            Step& top = path.back();
            if (top.next == top.refs->size()) {
                open.erase(*top.name);
                done.insert(*top.name);
                path.pop_back();
                continue;
            }
            const Ref& r = (*top.refs)[top.next++];
            const Symbol* target = lib.find(r.target);
            if (!target || done.count(r.target)) continue;
            if (auto at = open.find(r.target); at != open.end()) {
                std::string chain;
                for (size_t i = at->second; i < path.size(); ++i) chain += *path[i].name + " -> ";
                errors.push_back({r.file, *top.name, r.field, inQuotes(r.target) + " contains itself: " + chain + r.target});
                continue;
            }
            enter(target->name);
        }
    }
}

std::string folderName(const std::string& root) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::absolute(root), ec);
    if (ec) p = fs::path(root).lexically_normal();
    std::string name = p.filename().string();
    return name.empty() ? p.parent_path().filename().string() : name;
}

// The game's settings document: read and checked as JSON here, its fields are the game's to check.
void readDocument(const fs::path& path, const Reporter& report, Document& out) {
    json doc;
    if (!readJson(path, report, doc)) return;
    if (!doc.is_object()) return report("", "must be an object");
    out = Document{report.file, std::move(doc)};
}

}  // namespace

// One manifest's symbols into the library, each checked on its own; the references between
// manifests are checked once all are read.
struct StagedArt::State {
    fs::path root;
    std::string shown;
    Library* lib = nullptr;
    std::map<std::string, std::vector<Ref>> refsOf;
    bool symbolsUnknown = false;  // a manifest whose symbols could not be read
    std::deque<std::string> later;
    std::vector<ArtError> faults;
    bool reading = false;

    std::string shownFile(const std::string& rel) const { return shown + "/" + rel; }

    void readManifest(const std::string& rel, std::vector<ArtError>& errors) {
        Reporter file{errors, shownFile(rel), ""};
        json doc;
        if (!readJson(root / rel, file, doc)) {
            symbolsUnknown = true;
            return;
        }
        if (!doc.is_object()) {
            file("", "must be an object");
            symbolsUnknown = true;
            return;
        }
        Fields f(doc, "", file);
        const json* symbols = f.take("symbols");
        f.unknown("a manifest");
        if (!symbols) {
            file("symbols", "missing");
            symbolsUnknown = true;
            return;
        }
        if (!symbols->is_object()) {
            file("symbols", "must be an object of name: symbol");
            symbolsUnknown = true;
            return;
        }
        for (auto& [name, sj] : symbols->items()) {
            Reporter at{errors, file.file, name};
            if (const Symbol* before = lib->find(name)) {
                at("", "also defined in " + before->file);
                continue;
            }
            Symbol s;
            s.name = name;
            s.file = file.file;
            std::vector<Ref> refs;
            try {
                readSymbol(sj, root, at, s, refs);
            } catch (const json::exception& e) {
                at("", "cannot be read: " + whyOf(e.what()));  // a field of a type the reading did not check
            }
            refsOf[name] = std::move(refs);
            lib->add(std::move(s));
        }
    }

    // Every placed symbol exists and no symbol contains itself: once every manifest is read.
    void checkAll(std::vector<ArtError>& errors) {
        checkReferences(*lib, refsOf, symbolsUnknown, errors);
        findCycles(*lib, refsOf, errors);
        refsOf.clear();
    }
};

StagedArt::StagedArt() = default;
StagedArt::~StagedArt() = default;

std::vector<ArtError> StagedArt::start(const std::string& rootText, Library& out,
                                       const std::function<bool(const std::string&)>& later) {
    state_ = std::make_unique<State>();
    State& st = *state_;
    std::vector<ArtError> errors;
    Library lib;
    fs::path root(rootText);
    st.root = root;
    st.shown = folderName(rootText);
    st.lib = &lib;
    auto shownFile = [&](const std::string& rel) { return st.shownFile(rel); };

    // art.json: the manifests, sounds and fonts.
    Reporter top{errors, shownFile("art.json"), ""};
    json index;
    std::vector<std::string> manifests;
    if (readJson(root / "art.json", top, index)) {
        if (!index.is_object()) {
            top("", "must be an object");
        } else {
            Fields f(index, "", top);
            if (const json* list = f.take("manifests")) {
                if (!list->is_array()) {
                    f.wrong("manifests", "must be a list of files");
                } else {
                    for (size_t i = 0; i < list->size(); ++i) {
                        const json& m = (*list)[i];
                        std::string field = indexed("manifests", i);
                        if (!m.is_string()) {
                            top(field, "must be text");
                            continue;
                        }
                        std::string rel = m.get<std::string>();
                        if (!artPath(rel, field, root, top)) continue;
                        if (std::find(manifests.begin(), manifests.end(), rel) != manifests.end())
                            top(field, inQuotes(rel) + " is listed twice");
                        else
                            manifests.push_back(rel);
                    }
                }
            } else {
                top("manifests", "missing: the list of symbol manifests");
            }
            if (const json* sounds = f.take("sounds")) {
                if (!sounds->is_object()) {
                    f.wrong("sounds", "must be an object of name: file");
                } else {
                    Fields sf(*sounds, "sounds", top);
                    for (auto& [name, _] : sounds->items()) {
                        std::string rel;
                        if (artFile(sf, name.c_str(), root, rel)) lib.sounds[name] = rel;
                    }
                }
            }
            if (!f.has("font"))
                top("font", "missing: the font of the text fields");
            else
                artFile(f, "font", root, lib.font);
            artFile(f, "boldFont", root, lib.boldFont);
            std::string settingsFile;
            if (f.text("settings", settingsFile) && artPath(settingsFile, "settings", root, top))
                readDocument(root / settingsFile, Reporter{errors, shownFile(settingsFile), ""}, lib.settings);
            f.unknown("art.json");
        }
    }

    for (const std::string& rel : manifests) {
        if (later && later(rel)) st.later.push_back(rel);
        else st.readManifest(rel, errors);
    }
    // A fault of the art.json or of a manifest read now: nothing is left for later (whose symbols
    // stay unknown, so that their placements elsewhere are not reported).
    if (st.later.empty() || !errors.empty()) {
        if (!st.later.empty()) st.symbolsUnknown = true;
        st.later.clear();
        st.checkAll(errors);
    }
    if (errors.empty()) {
        lib.root = rootText;
        out = std::move(lib);
        st.lib = &out;
    } else {
        out = Library();
        state_.reset();
    }
    return errors;
}

bool StagedArt::readNext() {
    if (!state_ || state_->later.empty() || state_->reading) return false;
    State& st = *state_;
    st.reading = true;  // the checks' own look-ups read nothing more
    std::string rel = st.later.front();
    st.later.pop_front();
    st.readManifest(rel, st.faults);
    if (st.later.empty()) st.checkAll(st.faults);
    st.reading = false;
    return true;
}

bool StagedArt::done() const { return !state_ || state_->later.empty(); }

std::vector<ArtError> StagedArt::takeFaults() {
    std::vector<ArtError> f;
    if (state_) f.swap(state_->faults);
    return f;
}

std::vector<ArtError> loadArt(const std::string& rootText, Library& out) {
    StagedArt art;
    return art.start(rootText, out, nullptr);
}

}  // namespace display
