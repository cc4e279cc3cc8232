// artcheck: holds an art folder against what the game's code looks up in it.
//
//   artcheck ART_DIR [EXPECT_FILE...]   load the art and check every expectation
//                                       (default: ART_DIR/expect.jsonc)
//   artcheck --load-only ART_DIR        only load the art
//
// The art loader finds faults inside the art; this finds art that is sound but not what the code
// needs: a label the shell goes to, a child a level reaches by name, a clip that must have six
// frames. Every fault and every unmet expectation is printed; the exit code is 1 if there is any.
//
// An expectations file is a JSON object (comments allowed) of sections, one per screen or level,
// so that a level adds its own section and touches no other. A section is a list of entries:
//
//   {"symbol": "GameClass",                       // a symbol the code creates by name
//    "minFrames": 5, "labels": ["a1", "a2"],      // checks on that symbol
//    "kind": "timeline",                          // timeline, picture, text, rect or ellipse
//    "children": {                                // instances the code finds by name
//      "mainloadmc": {"on": "a1", "labels": ["a{1..4}"]},   // on a label or frame of the parent
//      "StartGameMc/MainGameMc1": {"on": "a1"}              // a path: "on" is for the last step
//    }}
//
// A child takes the same checks as a symbol, and "symbol" to require which symbol it is. "on" is
// a label, a frame number or a list of them; without it the child must exist on some frame, and
// the checks hold for whatever it is on each of its frames. "name{1..11}" in a child's name or
// a label stands for name1 .. name11.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "display/art_loader.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;  // reports follow the order of the file
using display::Library;
using display::Symbol;

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// "m{1..3}" -> m1, m2, m3; anything else stands for itself.
std::vector<std::string> expand(const std::string& name) {
    auto open = name.find('{'), dots = name.find("..", open), close = name.find('}', dots);
    if (open == std::string::npos || dots == std::string::npos || close == std::string::npos) return {name};
    try {
        int from = std::stoi(name.substr(open + 1, dots - open - 1));
        int to = std::stoi(name.substr(dots + 2, close - dots - 2));
        std::vector<std::string> out;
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
    switch (s.leaf.kind) {
        case display::LeafKind::Picture: return "picture";
        case display::LeafKind::Text: return "text";
        case display::LeafKind::Rect: return "rect";
        case display::LeafKind::Ellipse: return "ellipse";
        case display::LeafKind::None: break;
    }
    return "timeline";
}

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
                section_ = section;
                std::string where = section + "[" + std::to_string(i) + "]";
                const json& e = entries[i];
                if (!e.is_object() || !e.contains("symbol") || !e["symbol"].is_string()) {
                    fault(where, "an entry is an object with \"symbol\"");
                    continue;
                }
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
        for (const char* k : {"minFrames", "labels", "kind", "children"}) allowed.insert(k);
        for (auto& [key, _] : e.items())
            if (!allowed.count(key)) fault(where + "." + key, "unknown field");

        if (e.contains("minFrames")) {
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
        if (!child.contains("on")) return true;
        json on = child["on"].is_array() ? child["on"] : json::array({child["on"]});
        for (auto& v : on) {
            if (v.is_number_integer()) {
                int f = v.get<int>();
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
        if (frames.empty()) {
            found = instances(parent, steps[0], 0);
            if (found.empty()) return unmet(here, "no instance " + inQuotes(steps[0]) + " on any frame of " + parent.name);
        }
        for (auto& [f, shown] : frames) {
            auto on = instances(parent, steps[0], f);
            if (on.empty()) unmet(here, "no instance " + inQuotes(steps[0]) + " on " + shown + " of " + parent.name);
            for (auto* s : on)
                if (std::find(found.begin(), found.end(), s) == found.end()) found.push_back(s);
        }
        for (const Symbol* s : found) {
            if (child.contains("symbol")) {
                if (!child["symbol"].is_string()) return fault(where + ".symbol", "must be text");
                if (s->name != child["symbol"].get<std::string>())
                    unmet(here, "is symbol " + inQuotes(s->name) + ", needs to be " + inQuotes(child["symbol"].get<std::string>()));
            }
            checkSymbol(*s, child, where, here, {"on", "symbol"});
        }
    }

    void unmet(const std::string& path, const std::string& message) {
        ++unmet_;
        lines_.push_back(file_ + ": " + section_ + ": " + path + ": " + message);
    }
    void fault(const std::string& where, const std::string& message) {
        ++unmet_;
        lines_.push_back(file_ + ": " + (where.empty() ? "" : where + ": ") + message);
    }

    const Library& lib_;
    std::string file_;
    std::string section_;
    std::vector<std::string> lines_;
    int unmet_ = 0;
    int count_ = 0;
};

int usage() {
    std::cerr << "usage: artcheck ART_DIR [EXPECT_FILE...]\n       artcheck --load-only ART_DIR\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool loadOnly = !args.empty() && args[0] == "--load-only";
    if (loadOnly) args.erase(args.begin());
    if (args.empty() || (loadOnly && args.size() != 1)) return usage();
    std::string root = args[0];
    std::vector<std::string> expectFiles(args.begin() + 1, args.end());
    if (!loadOnly && expectFiles.empty()) expectFiles.push_back((fs::path(root) / "expect.jsonc").string());

    Library lib;
    auto errors = display::loadArt(root, lib);
    for (auto& e : errors) std::cout << e.text() << "\n";
    if (!errors.empty()) {
        std::cout << "artcheck: " << errors.size() << " fault(s) in the art; it does not load\n";
        return 1;
    }
    if (loadOnly) {
        std::cout << "artcheck: the art loads: " << lib.all().size() << " symbols\n";
        return 0;
    }

    int unmet = 0, expectations = 0;
    for (auto& path : expectFiles) {
        std::string shown = fs::path(path).filename().string();
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::cout << shown << ": cannot read the file\n";
            ++unmet;
            continue;
        }
        std::stringstream buf;
        buf << in.rdbuf();
        json doc;
        try {
            doc = json::parse(buf.str(), nullptr, true, /*ignore_comments=*/true);
        } catch (const json::parse_error& e) {
            std::cout << shown << ": " << e.what() << "\n";
            ++unmet;
            continue;
        }
        Checker check(lib, shown);
        check.checkFile(doc);
        for (auto& line : check.lines()) std::cout << line << "\n";
        unmet += check.unmetCount();
        expectations += check.expectationCount();
    }
    if (unmet) {
        std::cout << "artcheck: " << unmet << " unmet expectation(s)\n";
        return 1;
    }
    std::cout << "artcheck: the art loads and meets " << expectations << " expectation entries\n";
    return 0;
}
