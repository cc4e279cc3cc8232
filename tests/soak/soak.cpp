// The soak: the game played at random for a long while. A run follows the route of a play script
// (by default the playthrough of the furthest room, tests/play/level<N>.play, which includes the
// rooms before it) for a random number of its moves, so that it starts in any room and state the
// route passes through, then takes random steps: taps on what the game made
// tappable and on any point, waits, the app sent away and back, device keys, network changes,
// restarts and quits. It fails on a crash, a sanitizer report (in the sanitizer build) or input
// locked for longer than 5 s of game time in front (the background does not count). Every command it gives is written to a play script first, so a
// failure replays:  twelvedoors --headless --script FILE [--os NAME]
//
//   soak --seed S [--steps N] [--out FILE] [--route FILE] [--art DIR] [--os NAME]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Main_Game/Game.h"
#include "display/art_loader.h"
#include "display/internal/inspect.h"
#include "platform/headless/play_session.h"
#include "platform/headless/script.h"
#include "platform/headless/temp_dir.h"
#include "platform/sdl/svg_pictures.h"

namespace {

// The playthrough of the furthest room there is (tests/play/level<N>.play with the highest N):
// it passes through every room before it, so a run can start in any of them.
std::string furthestRoom() {
    namespace fs = std::filesystem;
    std::string best = std::string(TD_TEST_DIR) + "/play/level1.play";
    int most = 1;
    for (const auto& e : fs::directory_iterator(std::string(TD_TEST_DIR) + "/play")) {
        std::string name = e.path().filename().string();
        int n = 0;
        if (std::sscanf(name.c_str(), "level%d.play", &n) == 1 && name == "level" + std::to_string(n) + ".play" &&
            n > most)
            most = n, best = e.path().string();
    }
    return best;
}


constexpr int kLockLimitMs = 5000;

struct Args {
    unsigned seed = 1;
    int steps = 300;
    std::string out, route, art = TD_ART_DIR, os = "linux";
};

bool parseArgs(int argc, char** argv, Args& a) {
    a.route = furthestRoom();
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string k = argv[i], v = argv[i + 1];
        if (k == "--seed") a.seed = unsigned(std::strtoul(v.c_str(), nullptr, 10));
        else if (k == "--steps") a.steps = std::atoi(v.c_str());
        else if (k == "--out") a.out = v;
        else if (k == "--route") a.route = v;
        else if (k == "--art") a.art = v;
        else if (k == "--os") a.os = v;
        else return false;
    }
    if (a.out.empty()) a.out = "soak-" + std::to_string(a.seed) + ".play";
    return a.steps >= 0;
}

bool shown(const display::Clip& c) {
    for (display::Clip at = c; at; at = at.parent())
        if (!at.visible() || at.alpha() <= 0) return false;
    return true;
}

// Every shown clip with a tap handler whose box reaches into the view.
void tapTargets(const display::Clip& c, std::vector<display::Rect>& out) {
    if (!c.visible()) return;
    if (c.handlerCount(display::EventType::Tap) > 0 && shown(c)) {
        display::Rect b = c.bounds();
        double x0 = std::max(0.0, b.x), y0 = std::max(0.0, b.y);
        double x1 = std::min(display::Stage::kWidth, b.x + b.w), y1 = std::min(display::Stage::kHeight, b.y + b.h);
        if (x1 - x0 >= 1 && y1 - y0 >= 1) out.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    for (int i = 0;; ++i) {
        display::Clip child = display::childAt(c, i);
        if (!child) break;
        tapTargets(child, out);
    }
}

class Soak {
public:
    Soak(const Args& a, headless::PlaySession& session, std::ofstream& script)
        : a_(a), session_(session), script_(script), rng_(a.seed) {}

    // Writes the command, then gives it; "" when it held.
    std::string give(const std::string& line) {
        script_ << line << "\n";
        script_.flush();
        std::vector<headless::ParseError> errors;
        auto commands = headless::parseScript(line, errors);
        if (commands.empty()) return "";
        commands[0].line = ++lines_;
        return session_.run(commands[0]);
    }

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    // One random step.
    std::string step() {
        bool locked = session_.stage().inputLocked();
        int roll = below(100);
        if (roll < 40 && !locked) {
            std::vector<display::Rect> targets;
            tapTargets(session_.game().shellClip(), targets);
            if (!targets.empty()) {
                const display::Rect& r = targets[size_t(below(int(targets.size())))];
                int x = int(r.x) + below(std::max(1, int(r.w))), y = int(r.y) + below(std::max(1, int(r.h)));
                return give("tap " + std::to_string(x) + " " + std::to_string(y));
            }
        }
        if (roll < 55 && !locked)
            return give("tap " + std::to_string(below(int(display::Stage::kWidth))) + " " +
                        std::to_string(below(int(display::Stage::kHeight))));
        if (roll < 80) return give("wait " + std::to_string(std::vector<int>{0, 42, 100, 500, 1000, 3000}[below(6)]));
        if (roll < 86) return give(std::string("key ") + std::vector<const char*>{"Back", "Menu", "Home", "Search"}[below(4)]);
        if (roll < 92) {
            if (auto e = give("background"); !e.empty()) return e;
            if (auto e = give("wait " + std::to_string(below(3) * 1000)); !e.empty()) return e;
            int end = below(8);
            return give(end == 0 ? "restart" : end == 1 ? "quit" : "foreground");
        }
        if (roll < 97) return give(std::string("network ") + std::vector<const char*>{"on", "off", "none"}[below(3)]);
        return give(below(2) ? "restart" : "quit");
    }

    // The route's moves (not its checks or screenshots), the first `count` of them.
    std::string followRoute(int& count) {
        std::vector<headless::ParseError> errors;
        std::vector<std::string> moves;
        for (auto& c : headless::loadScript(a_.route, errors)) {
            const std::string& verb = c.words[0];
            // Moves, and what the app is put through on the way, since the moves after it rely on it.
            if (verb == "tap" || verb == "tap-until" || verb == "reveal" || verb == "drag" || verb == "wait" ||
                verb == "settle" || verb == "restart" || verb == "quit" || verb == "background" ||
                verb == "foreground" || verb == "key" || verb == "network")
                moves.push_back(c.source);
        }
        count = below(int(moves.size()) + 1);
        for (int i = 0; i < count; ++i)
            if (auto e = give(moves[size_t(i)]); !e.empty()) return e;
        return "";
    }

private:
    const Args& a_;
    headless::PlaySession& session_;
    std::ofstream& script_;
    std::mt19937 rng_;
    int lines_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    Args a;
    if (!parseArgs(argc, argv, a)) {
        std::cerr << "usage: soak --seed S [--steps N] [--out FILE] [--route FILE] [--art DIR] [--os NAME]\n";
        return 2;
    }
    display::Library lib;
    auto artErrors = display::loadArt(a.art, lib);
    if (!artErrors.empty()) {
        for (auto& e : artErrors) std::cerr << e.text() << "\n";
        return 1;
    }
    headless::TempDir saves("twelvedoors-soak");
    std::ofstream script(a.out, std::ios::trunc);
    if (!saves.ok() || !script) {
        std::cerr << "cannot make the save folder or write " << a.out << "\n";
        return 1;
    }
    script << "# soak --seed " << a.seed << " --steps " << a.steps << " --os " << a.os << "\n";
    std::string replay = "replay: twelvedoors --headless --script " + a.out + " --os " + a.os;

    sdl::SvgPictures pictures(lib.root);
    headless::PlaySession session(lib, pictures, headless::SessionConfig{saves.path(), "", a.os}, game::Game::make);
    Soak soak(a, session, script);
    std::string failure = soak.give("lock-limit " + std::to_string(kLockLimitMs));
    int routeMoves = 0;
    if (failure.empty()) failure = soak.followRoute(routeMoves);
    if (failure.empty()) script << "# " << routeMoves << " moves of " << a.route << ", then random steps\n";
    for (int i = 0; failure.empty() && i < a.steps; ++i) {
        failure = soak.step();
        // A tap or a drag the game refuses is no fault of the game: only the lock is.
        if (failure.rfind("input has been locked", 0) != 0) failure.clear();
    }
    if (!failure.empty()) {
        std::cerr << "soak seed " << a.seed << ": " << failure << "\n" << replay << "\n";
        return 1;
    }
    auto dead = session.deadUses();
    for (auto& d : dead) std::cerr << "done on a clip that no longer exists: " << d << "\n";
    std::cout << "soak seed " << a.seed << ": " << routeMoves << " route moves and " << a.steps << " random steps held\n";
    return 0;
}
