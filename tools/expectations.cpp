// The expectations of the art: what the game's code looks up in it, checked against a loaded
// library. The format is described at the top of artcheck.cpp and in art/FORMAT.md; the room
// definitions also produce expectations in it (their tests check them on the shipped art).
#include "tools/expectations.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace artcheck {

namespace {

using display::Library;
using display::Symbol;



std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// "m{1..3}" -> m1, m2, m3; anything else stands for itself.
std::vector<std::string> expand(const std::string& name) {
    // Each search starts where the one before ended, and a search from npos finds nothing, so one
    // missing piece makes the ones after it npos too.
    auto open = name.find('{'), dots = name.find("..", open), close = name.find('}', dots);
    if (open == std::string::npos || dots == std::string::npos || close == std::string::npos) return {name};
    // std::stoi throws when a bound is not a number or does not fit an int; the name is then taken
    // literally, braces included.
    try {
        int from = std::stoi(name.substr(open + 1, dots - open - 1));
        int to = std::stoi(name.substr(dots + 2, close - dots - 2));
        std::vector<std::string> out;
        // The text after the braces is expanded in turn, so several ranges combine:
        // "r{1..2}c{1..2}" gives r1c1, r1c2, r2c1, r2c2. Both bounds are included, and a range
        // that runs downwards gives no names.
        for (int i = from; i <= to; ++i)
            for (auto& rest : expand(name.substr(close + 1)))
                out.push_back(name.substr(0, open) + std::to_string(i) + rest);
        return out;
    } catch (const std::exception&) {
        return {name};
    }
}

// The kinds an expectation names, as "kind" gives them.
std::string kindOf(const Symbol& s) {
    // A symbol without a leaf of its own falls out of the switch and counts as a timeline.
    switch (s.leaf.kind) {
        case display::LeafKind::Picture: return "picture";
        case display::LeafKind::Text: return "text";
        case display::LeafKind::Rect: return "rect";
        case display::LeafKind::Ellipse: return "ellipse";
        case display::LeafKind::None: break;
    }
    return "timeline";
}

// Walks one expectations document alongside the library and collects a line for each problem
// instead of stopping at the first. checkFile() finds the symbol of each entry, checkSymbol()
// tests it and hands its children to checkPath(), which finds the symbols behind a child's name
// and passes them back to checkSymbol(). Mistakes in the document go to fault(), art that does not
// fit goes to unmet(), and both raise the same count.
class Checker {
public:
    Checker(const Library& lib, std::string file) : lib_(lib), file_(std::move(file)) {}

    void checkFile(const json& doc) {
        if (!doc.is_object()) return fault("", "must be an object of sections");
        for (auto& [section, entries] : doc.items()) {
            if (!entries.is_array()) {
                fault(section, "a section is a list of entries");
                continue;
            }
            for (size_t i = 0; i < entries.size(); ++i) {
                // unmet() takes the section from this member, so it has to be set before any check
                // of the entry runs. fault() does not use it, because its place text already
                // begins with the section.
                section_ = section;
                std::string where = section + "[" + std::to_string(i) + "]";
                const json& e = entries[i];
                // The order matters: contains() is asked before the const operator[], which must
                // not be used with a key that is absent.
                if (!e.is_object() || !e.contains("symbol") || !e["symbol"].is_string()) {
                    fault(where, "an entry is an object with \"symbol\"");
                    continue;
                }
                // Only well-formed top-level entries count, including those whose symbol turns out
                // not to exist. Children are not counted separately.
                ++count_;
                std::string name = e["symbol"].get<std::string>();
                const Symbol* s = lib_.find(name);
                if (!s) {
                    unmet(name, "no symbol " + inQuotes(name));
                    continue;
                }
                checkSymbol(*s, e, where, name, {"symbol"});
            }
        }
    }

    const std::vector<std::string>& lines() const { return lines_; }
    int unmetCount() const { return unmet_; }
    int expectationCount() const { return count_; }

private:
    // The checks that hold for a symbol, wherever it was reached from.
    void checkSymbol(const Symbol& s, const json& e, const std::string& where, const std::string& path,
                     std::set<std::string> allowed) {
        // The caller passes the keys that belong to its own level, "symbol" for an entry, "on" and
        // "symbol" for a child, and the checks common to both are added here. The set is a copy,
        // so the caller's is unaffected.
        for (const char* k : {"minFrames", "labels", "kind", "children"}) allowed.insert(k);
        // A misspelt key such as "label" would otherwise be passed over and its check never made.
        // The known keys are still checked after the fault.
        for (auto& [key, _] : e.items())
            if (!allowed.count(key)) fault(where + "." + key, "unknown field");

        if (e.contains("minFrames")) {
            // The number is read only once its type is known, since get<int>() throws on text.
            // With 4 frames and a minimum of 5 the expectation is unmet; 5 or more meet it.
            if (!e["minFrames"].is_number_integer())
                fault(where + ".minFrames", "must be a whole number");
            else if (int n = e["minFrames"].get<int>(); s.frames < n)
                unmet(path, "has " + std::to_string(s.frames) + " frames, needs at least " + std::to_string(n));
        }
        if (e.contains("kind")) {
            if (!e["kind"].is_string())
                fault(where + ".kind", "must be text");
            else if (std::string k = e["kind"].get<std::string>(); k != kindOf(s))
                unmet(path, "is a " + kindOf(s) + ", not a " + k);
        }
        if (e.contains("labels")) {
            const json& labels = e["labels"];
            // The whole list is checked for type before any label is looked up, so one wrong
            // element gives a single fault and no label results.
            if (!labels.is_array() || !std::all_of(labels.begin(), labels.end(), [](auto& l) { return l.is_string(); }))
                fault(where + ".labels", "must be a list of labels");
            else
                for (auto& l : labels)
                    for (auto& label : expand(l.get<std::string>()))
                        if (!s.frameOfLabel(label)) unmet(path, "no label " + inQuotes(label));
        }
        if (e.contains("children")) {
            const json& children = e["children"];
            if (!children.is_object()) return fault(where + ".children", "must be an object of name: expectation");
            for (auto& [key, child] : children.items()) {
                std::string childWhere = where + ".children." + key;
                if (!child.is_object()) {
                    fault(childWhere, "must be an object");
                    continue;
                }
                // Ranges are expanded before the path is split, so "m{1..2}/x" becomes the two
                // paths m1/x and m2/x. Both are held against the same child object; faults name
                // the key as written, while unmet lines name the expanded path.
                for (auto& name : expand(key)) checkPath(s, splitPath(name), child, childWhere, path);
            }
        }
    }

    static std::vector<std::string> splitPath(const std::string& p) {
        std::vector<std::string> steps;
        std::stringstream in(p);
        for (std::string step; std::getline(in, step, '/');) steps.push_back(step);
        return steps;
    }

    // The frames of `parent` at which a child is required, from "on"; empty means any frame.
    bool framesOn(const Symbol& parent, const json& child, const std::string& where, const std::string& path,
                  std::vector<std::pair<int, std::string>>& out) {
        // True with an empty list means that any frame will do. False means the problem has
        // already been reported and the caller should drop this child.
        if (!child.contains("on")) return true;
        // A single value is wrapped in a list, so that one loop serves both forms.
        json on = child["on"].is_array() ? child["on"] : json::array({child["on"]});
        for (auto& v : on) {
            if (v.is_number_integer()) {
                int f = v.get<int>();
                // For a parent of 3 frames, 1 to 3 are accepted and 0 and 4 are unmet. One bad
                // value ends the check of this child, including the frames listed after it.
                if (f < 1 || f > parent.frames) {
                    unmet(path, "no frame " + std::to_string(f) + " in " + parent.name + " (it has " +
                                    std::to_string(parent.frames) + ")");
                    return false;
                }
                out.push_back({f, "frame " + std::to_string(f)});
            } else if (v.is_string()) {
                int f = parent.frameOfLabel(v.get<std::string>());
                if (!f) {
                    unmet(path, "no label " + inQuotes(v.get<std::string>()) + " in " + parent.name);
                    return false;
                }
                // The text kept beside the frame number is for the messages, so that a missing
                // child is reported by the label the author of the expectation wrote.
                out.push_back({f, inQuotes(v.get<std::string>()) + " (frame " + std::to_string(f) + ")"});
            } else {
                fault(where + ".on", "must be a label, a frame or a list of them");
                return false;
            }
        }
        return true;
    }

    // The symbols an instance name stands for in `parent`: on frame `frame`, or on any (0).
    std::vector<const Symbol*> instances(const Symbol& parent, const std::string& name, int frame) {
        std::vector<const Symbol*> out;
        for (auto& layer : parent.layers) {
            // Both ends of a layer's range belong to it: a layer from 3 to 5 is searched for frame
            // 5 but not for frame 6. Frame 0 skips this test, so every layer is searched.
            if (frame && (frame < layer.first || frame > layer.last)) continue;
            for (auto& p : layer.places)
                if (p.name == name)
                    if (const Symbol* s = lib_.find(p.symbol); s && std::find(out.begin(), out.end(), s) == out.end())
                        out.push_back(s);
        }
        return out;
    }

    void checkPath(const Symbol& parent, std::vector<std::string> steps, const json& child, const std::string& where,
                   const std::string& path) {
        std::string here = path + "/" + steps[0];
        // For a step before the last, the instance may be on any frame. The name can stand for
        // different symbols on different frames, and the rest of the path has to hold in each of
        // them.
        if (steps.size() > 1) {
            auto found = instances(parent, steps[0], 0);
            if (found.empty()) return unmet(here, "no instance " + inQuotes(steps[0]) + " on any frame of " + parent.name);
            std::vector<std::string> rest(steps.begin() + 1, steps.end());
            for (const Symbol* s : found) checkPath(*s, rest, child, where, here);
            return;
        }
        std::vector<std::pair<int, std::string>> frames;
        if (!framesOn(parent, child, where, here, frames)) return;
        std::vector<const Symbol*> found;
        // No frames were asked for, so one instance anywhere is enough.
        if (frames.empty()) {
            found = instances(parent, steps[0], 0);
            if (found.empty()) return unmet(here, "no instance " + inQuotes(steps[0]) + " on any frame of " + parent.name);
        }
        // Here the child has to be present on every listed frame. A missing one is reported and
        // the remaining frames are still searched; the symbols found are gathered without repeats
        // for the checks below.
        for (auto& [f, shown] : frames) {
            auto on = instances(parent, steps[0], f);
            if (on.empty()) unmet(here, "no instance " + inQuotes(steps[0]) + " on " + shown + " of " + parent.name);
            for (auto* s : on)
                if (std::find(found.begin(), found.end(), s) == found.end()) found.push_back(s);
        }
        for (const Symbol* s : found) {
            // A wrong symbol does not end the checks: its frames, labels and children are still
            // reported. A value that is not text does, because the same fault would come back for
            // each symbol found.
            if (child.contains("symbol")) {
                if (!child["symbol"].is_string()) return fault(where + ".symbol", "must be text");
                if (s->name != child["symbol"].get<std::string>())
                    unmet(here, "is symbol " + inQuotes(s->name) + ", needs to be " + inQuotes(child["symbol"].get<std::string>()));
            }
            // The descent follows the nesting of the expectation, not of the art, so it ends even
            // where a symbol contains itself.
            checkSymbol(*s, child, where, here, {"on", "symbol"});
        }
    }

    // Gives lines such as: expect.jsonc: shell: GameClass/mainloadmc: no label "a5".
    void unmet(const std::string& path, const std::string& message) {
        ++unmet_;
        lines_.push_back(file_ + ": " + section_ + ": " + path + ": " + message);
    }
    void fault(const std::string& where, const std::string& message) {
        // Counted like an unmet expectation, so that a document with mistakes in it cannot pass.
        // The place is empty only when the document itself is not an object.
        ++unmet_;
        lines_.push_back(file_ + ": " + (where.empty() ? "" : where + ": ") + message);
    }

    // Held by reference, as are the symbols found in it, so the library has to outlive the
    // checker.
    const Library& lib_;
    std::string file_;
    std::string section_;
    std::vector<std::string> lines_;
    int unmet_ = 0;
    int count_ = 0;
};

}  // namespace

// Each document gets a new checker, so its counts start at zero and the caller adds them up over
// several files. The file name is used only in the messages.
Report check(const Library& lib, const json& doc, const std::string& file) {
    Checker checker(lib, file);
    checker.checkFile(doc);
    return {checker.lines(), checker.unmetCount(), checker.expectationCount()};
}

}  // namespace artcheck
