/*
 * Turns a command line into one scripted run of the game and an exit status: 2 for bad arguments,
 * 1 for a run that could not start or did not hold, 0 otherwise. Script, output folders, commands
 * and art are checked in that order before a session exists, and the first that fails ends the run
 * with a message. The session then carries out the commands one by one until one gives a reason
 * for failing. What the game looked up in vain or did to dead clips is copied out of the session
 * before it is destroyed, and reported last.
 */
#include "runner.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "display/art_loader.h"
#include "play_session.h"
#include "run_report.h"
#include "platform/sdl/svg_pictures.h"
#include "script.h"
#include "temp_dir.h"

namespace headless {

// Fields whose option is absent keep the defaults of Options, and an option given twice keeps its
// last value. On false, `out` may be partly filled.
bool parseOptions(int argc, char** argv, const std::string& defaultArt, Options& out, std::string& error) {
    out.artDir = defaultArt;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves `i` past the value it takes, so the loop does not read that value as an option of
        // its own.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        if (a == "--headless") continue;
        if (a == "--strict") out.strict = true;
        else if (a == "--script") { if (!value(out.script)) return false; }
        else if (a == "--save-dir") { if (!value(out.saveDir)) return false; }
        else if (a == "--shots") { if (!value(out.shotsDir)) return false; }
        else if (a == "--art") { if (!value(out.artDir)) return false; }
        else if (a == "--os") { if (!value(out.os)) return false; }
        else if (a == "--min-tap") {
            std::string n;
            if (!value(n)) return false;
            // `used` is how many characters stol read, which exposes trailing text: "12px" gives 2
            // of 4 and is refused. An empty value makes stol throw and leaves used equal to
            // n.size() at 0, so there it is side < 1 that refuses it.
            std::size_t used = 0;
            long side = 0;
            try {
                side = std::stol(n, &used);
            } catch (...) {
                used = 0;
            }
            if (used != n.size() || side < 1 || side > 480) {
                error = "--min-tap needs a side in design pixels, 1 to 480, not " + n;
                return false;
            }
            out.minTap = int(side);
        }
        else {
            error = "unknown argument " + a;
            return false;
        }
    }
    if (out.script.empty()) {
        error = "--headless needs --script FILE";
        return false;
    }
    return true;
}

namespace {
// A folder the run writes into, made when missing; "" when it is one, else why not.
std::string folderFault(const std::string& path) {
    std::error_code ec;
    // The error code only supplies the message; whether the path is a folder afterwards decides,
    // so one that already exists passes.
    std::filesystem::create_directories(path, ec);
    if (std::filesystem::is_directory(path)) return "";
    return std::filesystem::exists(path) ? "not a folder" : "cannot be made: " + ec.message();
}
}  // namespace

int run(const Options& options, const display::GameFactory& factory) {
    std::error_code ec;
    std::ifstream in(options.script);
    // On Linux a folder can be opened as an input stream, so the stream's state alone would not
    // reject it.
    if (!in || std::filesystem::is_directory(options.script, ec)) {
        std::cerr << options.script << ": cannot read the script" << (in ? ": it is a folder" : "") << "\n";
        return 1;
    }
    for (auto [option, path] : {std::pair{"--save-dir", &options.saveDir}, std::pair{"--shots", &options.shotsDir}}) {
        if (path->empty()) continue;
        if (std::string fault = folderFault(*path); !fault.empty()) {
            std::cerr << option << " " << *path << ": " << fault << "\n";
            return 1;
        }
    }
    std::vector<ParseError> parseErrors;
    std::vector<Command> commands = loadScript(options.script, parseErrors);
    if (!parseErrors.empty()) {
        for (auto& e : parseErrors) std::cerr << parseErrorLine(e) << "\n";
        return 1;
    }

    display::Library lib;
    auto artErrors = display::loadArt(options.artDir, lib);
    if (!artErrors.empty()) {
        for (auto& e : artErrors) std::cerr << e.text() << "\n";
        std::cerr << "the art in " << options.artDir << " was refused\n";
        return 1;
    }

    // Without --save-dir a run starts from empty stores in a folder of its own.
    std::unique_ptr<TempDir> ownSaves;
    // ownSaves is declared outside the session's block, so the temporary folder outlives the
    // session that saves into it.
    std::string saveDir = options.saveDir;
    if (saveDir.empty()) {
        ownSaves = std::make_unique<TempDir>("twelvedoors-run");
        if (!ownSaves->ok()) {
            std::cerr << "cannot make a save folder under /tmp\n";
            return 1;
        }
        saveDir = ownSaves->path();
    }

    int status = 0;
    std::set<std::string> misses, deadUses;
    {
        // Declared before the session, which keeps a reference to it, and so destroyed after it.
        sdl::SvgPictures pictures(lib.root);
        std::unique_ptr<PlaySession> made;
        try {
            made = std::make_unique<PlaySession>(lib, pictures, SessionConfig{saveDir, options.shotsDir, options.os}, factory);
        } catch (const std::exception& e) {
            std::cerr << e.what() << "\nthe game cannot start with the art in " << options.artDir << "\n";
            return 1;
        }
        PlaySession& session = *made;
        session.setMinTap(options.minTap);
        for (const Command& c : commands) {
            std::string reason = session.run(c);
            if (!reason.empty()) {
                std::cerr << failedLine(c, reason) << "\n";
                status = 1;
                break;
            }
        }
        // Covers the view the last command left, which no `settle` may have checked.
        if (status == 0)
            if (std::string reason = session.checkTaps(); !reason.empty()) {
                std::cerr << options.script << ": at the end\n    " << reason << "\n";
                status = 1;
            }
        // Reached after a failed command too, so the faults up to that point are still listed.
        misses = session.misses();
        deadUses = session.deadUses();
    }
    // Faults of the game that a run survives; --strict makes them fail it (unless it failed already).
    bool failed = status != 0;
    std::cerr << faultList(misses, deadUses, options.strict, failed);
    if (failed) status = 1;
    // The count includes commands brought in by `include`, so it can exceed the lines of the named
    // script.
    if (status == 0) std::cout << options.script << ": " << commands.size() << " lines held\n";
    return status;
}

int runHeadless(int argc, char** argv, const std::string& defaultArt, const display::GameFactory& factory) {
    Options options;
    std::string error;
    if (!parseOptions(argc, argv, defaultArt, options, error)) {
        std::cerr << error << "\nusage: twelvedoors --headless --script FILE [--save-dir DIR] [--shots DIR] [--art DIR] "
                             "[--os NAME] [--strict] [--min-tap N]\n";
        return 2;
    }
    return run(options, factory);
}

}  // namespace headless
