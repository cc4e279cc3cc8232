// `follow-hint`: the game's hint of the state it is in, made as a player would make it.
#include <algorithm>

#include "display/game_host.h"
#include "display/internal/inspect.h"
#include "play_session.h"

namespace headless {

using display::Clip;

namespace {
constexpr std::int64_t kTick = 1000 / display::Stage::kTicksPerSecond + 1;
constexpr std::int64_t kAnimationLimitMs = 5000;

// The clips on show under `root` whose timelines play.
void playing(const Clip& root, std::vector<Clip>& out) {
    if (!root || !display::shownOnStage(root)) return;
    if (root.isPlaying()) out.push_back(root);
    for (int i = 0;; ++i) {
        Clip c = display::childAt(root, i);
        if (!c) break;
        playing(c, out);
    }
}

std::string joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
}
}  // namespace

// A tap on PATH, a panel item first paged into view when it cannot be tapped where it is.
std::string PlaySession::tapRevealing(const std::string& path) {
    std::string err;
    Clip target = resolve(path, err);
    if (target && !tappable(target) && path.rfind("@level/pannals/", 0) == 0)
        if (auto e = doReveal({"reveal", path}); !e.empty()) return e;
    return tapPath(path);
}

// What a player waits for between gestures: the game quiet (settle) and the animations the hint
// started played out; what played before it (a beam that sweeps for ever) is not waited for.
std::string PlaySession::settleHint(const std::vector<Clip>& before) {
    for (std::int64_t spent = 0;; spent += kTick) {
        if (auto e = settle(); !e.empty()) return e;
        std::vector<Clip> now;
        playing(game_->alias("level"), now);
        bool started = std::any_of(now.begin(), now.end(), [&](const Clip& c) {
            return std::find(before.begin(), before.end(), c) == before.end();
        });
        if (!started || spent >= kAnimationLimitMs) return checkTaps();
        if (auto e = advance(kTick); !e.empty()) return e;
    }
}

std::string PlaySession::doFollowHint(const Words& w) {
    if (w.size() != 1) return "usage: follow-hint";
    display::HintPlan plan = game_->hintPlan();
    using State = display::HintPlan::State;
    if (plan.state == State::Hold) return "";
    if (plan.state == State::None) return "no hint is available here";
    std::vector<Clip> before;
    playing(game_->alias("level"), before);
    std::string err;
    if (!plan.glow.empty() && !resolve(plan.glow, err))
        hintMisses_.insert("the hint's glow " + plan.glow + " (" + err + ")");
    for (const Words& g : plan.gestures) {
        std::string e;
        if (g.size() == 3 && g[0] == "use") {
            // The item selected (its frame 2 shows it ringed), then the target tapped.
            Clip item = resolve(g[1], err);
            if (!item) hintMisses_.insert("the hint's item " + g[1] + " (" + err + ")");
            bool selected = item && item.currentFrame() == 2;
            e = selected ? "" : tapRevealing(g[1]);
            if (e.empty()) e = tapPath(g[2]);
        } else if (g.size() == 1 && g[0] == "settle") {
            e = settleHint(before);
        } else if (g.size() == 2 && g[0] == "tap") {
            e = tapRevealing(g[1]);
        } else {
            e = run(Command{.line = 0, .source = joined(g), .words = g, .file = ""});
        }
        if (!e.empty()) {
            if (e.rfind("no ", 0) == 0) hintMisses_.insert("a clip the hint names: " + e);
            return "the hint \"" + plan.about + "\" at \"" + joined(g) + "\": " + e;
        }
    }
    return "";
}

}  // namespace headless
