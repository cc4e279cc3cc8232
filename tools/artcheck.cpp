// artcheck: holds an art folder against what the game's code looks up in it.
//
//   artcheck ART_DIR [EXPECT_FILE...]   load the art and check every expectation
//                                       (default: ART_DIR/expect.jsonc)
//   artcheck --load-only ART_DIR        only load the art
//   artcheck --help                     the usage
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
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "display/art_loader.h"
#include "tools/expectations.h"

namespace {

namespace fs = std::filesystem;
using artcheck::json;
using display::Library;

const char* const kUsage =
    "usage: artcheck ART_DIR [EXPECT_FILE...]   load the art and check every expectation\n"
    "                                           (default: ART_DIR/expect.jsonc)\n"
    "       artcheck --load-only ART_DIR        only load the art\n"
    "       artcheck --help                     this text\n"
    "Prints every fault and unmet expectation; exits 1 if there is any, 2 on wrong arguments.\n";

int usage() {
    std::cerr << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    bool loadOnly = !args.empty() && args[0] == "--load-only";
    if (loadOnly) args.erase(args.begin());
    if (args.empty() || (loadOnly && args.size() != 1)) return usage();
    for (auto& a : args)
        if (a.size() > 1 && a[0] == '-') return usage();  // an option it does not know, not a folder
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
        // Checked as the art is, for the place of a fault; read again keeping the order of its entries.
        nlohmann::json checked;
        std::string fault;
        if (!display::parseJson(buf.str(), checked, fault)) {
            std::cout << shown << ": " << fault << "\n";
            ++unmet;
            continue;
        }
        json doc = json::parse(buf.str(), nullptr, true, /*ignore_comments=*/true);
        artcheck::Report report = artcheck::check(lib, doc, shown);
        for (auto& line : report.lines) std::cout << line << "\n";
        unmet += report.unmet;
        expectations += report.expectations;
    }
    if (unmet) {
        std::cout << "artcheck: " << unmet << " unmet expectation(s)\n";
        return 1;
    }
    std::cout << "artcheck: the art loads and meets " << expectations << " expectation entries\n";
    return 0;
}
