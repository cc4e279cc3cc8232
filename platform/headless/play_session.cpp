/*
 * Runs a script's commands against a hosted game and reports each as text: an empty string is
 * success, anything else is the reason it failed. boot() builds the recording services, the stage
 * and the game, and shutdown() takes them down, so a restart is one after the other. Paths are
 * resolved to clips afresh for each use, taps go through the stage's own hit test, and time moves
 * only when a command advances it. The lock limit is checked on the way, whichever command lets
 * the time pass.
 */
#include "play_session.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "display/internal/host_stage.h"
#include "display/internal/inspect.h"
#include "platform/headless/tap_area.h"

namespace headless {

using display::Clip;

namespace {
// The division is rounded down and one added, so a step is a little longer than a stage tick: at
// 30 ticks a second it would be 34 ms against 33.3.
constexpr std::int64_t kTick = 1000 / display::Stage::kTicksPerSecond + 1;
constexpr std::int64_t kSettleLimitMs = 30000;
constexpr int kTapLimit = 30;

// A clip shows only if it and every parent are visible and the product of their alphas is above
// zero, so one parent at alpha 0 hides all below it. An empty clip skips the loop and counts as
// visible; the callers here check for that first.
bool effectivelyVisible(const Clip& c) {
    double alpha = 1;
    for (Clip at = c; at; at = at.parent()) {
        if (!at.visible()) return false;
        alpha *= at.alpha();
    }
    return alpha > 0;
}

// The whole text must be a number: "12a" gives false although `out` already holds 12, so `out` is
// of use only on true. Empty and out-of-range texts make stol throw and end as false too.
bool toInt(const std::string& s, long& out) {
    try {
        std::size_t used = 0;
        out = std::stol(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

// A script's expected value against a stored one: numbers compare as numbers, texts as texts.
bool sameValue(const display::Value& v, const std::string& expected) {
    // The small tolerance lets a script write 0.3 for a value that came from a sum. Here too the
    // whole text must be a number.
    if (v.is_number()) {
        try {
            std::size_t used = 0;
            double e = std::stod(expected, &used);
            return used == expected.size() && std::fabs(v.get<double>() - e) < 1e-9;
        } catch (...) {
            return false;
        }
    }
    if (v.is_boolean()) return expected == (v.get<bool>() ? "true" : "false") || expected == (v.get<bool>() ? "1" : "0");
    if (v.is_string()) return v.get<std::string>() == expected;
    // Whatever is left, such as a whole array or null, must match the text dump() gives, character
    // for character.
    return v.dump() == expected;
}
}  // namespace

// The browser takes its rule from the member platform_, since the parameter has been moved from by
// then. Members are initialised in the order the class declares them, so platform_ has to be
// declared before browser_.
PlaySession::PlaySession(const display::Library& lib, display::PictureSource& pictures, RunPlatform platform,
                         display::GameFactory factory)
    : lib_(lib), pictures_(pictures), platform_(std::move(platform)), factory_(std::move(factory)), browser_(platform_.address) {
    boot();
}

PlaySession::~PlaySession() { shutdown(); }

// Joins three sources: the stages already taken down, the hints followed, and the stage that is up
// now.
std::set<std::string> PlaySession::misses() const {
    std::set<std::string> all = misses_;
    all.insert(hintMisses_.begin(), hintMisses_.end());
    if (stage_) all.insert(stage_->misses().begin(), stage_->misses().end());
    return all;
}

std::set<std::string> PlaySession::deadUses() const {
    std::set<std::string> all = deadUses_;
    if (stage_) all.insert(stage_->deadUses().begin(), stage_->deadUses().end());
    return all;
}

// The run's stores as the platform makes them, telling the session where each save set aside went.
class PlaySession::AsideWatch : public display::StoreProvider {
public:
    AsideWatch(std::unique_ptr<display::StoreProvider> inner, std::vector<std::string>& asides)
        : inner_(std::move(inner)), asides_(asides) {}
    display::Store& open(const std::string& name) override { return inner_->open(name); }
    void flushTogether(const std::vector<display::Store*>& stores) override { inner_->flushTogether(stores); }
    void clearTogether(const std::vector<display::Store*>& stores) override { inner_->clearTogether(stores); }
    void keepAsideUntouched(const std::string& why) override { inner_->keepAsideUntouched(why); }
    bool saving() const override { return inner_->saving(); }
    display::SetAside setAside() override {
        display::SetAside r = inner_->setAside();
        // The list belongs to the session, so places noted before a restart are still there when
        // boot() makes a new watch. A save that could not be set aside is not noted.
        if (r.done) asides_.push_back(r.where);
        return r;
    }

private:
    std::unique_ptr<display::StoreProvider> inner_;
    std::vector<std::string>& asides_;
};

// Stores, sound, adverts, app and stage are new at each start. The network, the browser and the
// proportions preference belong to the session and carry over, as a device's would.
void PlaySession::boot() {
    stores_ = std::make_unique<AsideWatch>(platform_.openStores(), asides_);
    sound_ = std::make_unique<RecordingSound>();
    ads_ = std::make_unique<RecordingAds>();
    app_ = std::make_unique<FakeApp>(platform_.os, proportions_);
    // The new sound double has played nothing. With the old count kept, `expect played` would skip
    // the first sounds after a restart.
    playedSeen_ = 0;
    stage_ = std::make_unique<display::HostStage>(lib_, pictures_);
    display::Services services{*stores_, *sound_, network_, browser_, *ads_, *app_};
    game_ = factory_(*stage_, services);
    game_->start();
    stage_->processArrivals();
}

void PlaySession::shutdown() {
    if (stage_) {
        // The stage's own sets go with it, so they are copied out before it is reset.
        misses_.insert(stage_->misses().begin(), stage_->misses().end());
        deadUses_.insert(stage_->deadUses().begin(), stage_->deadUses().end());
    }
    // The game goes first, while the stage and services it was given still exist. The network
    // outlives it, so its callbacks must be dropped before anything can notify them.
    game_.reset();
    network_.forgetListeners();
    stage_.reset();
    app_.reset();
    ads_.reset();
    sound_.reset();
    stores_.reset();
}

// Walks a path from the shell clip, or from an alias when the first part starts with "@". Empty
// parts are dropped, so "a//b" is "a/b" and an empty path is the shell clip itself. On failure the
// result is an empty clip and `error` says why; on success `error` is left as it was.
Clip findClip(const display::HostedGame& game, const std::string& path, std::string& error) {
    std::vector<std::string> parts;
    std::stringstream ss(path);
    for (std::string p; std::getline(ss, p, '/');)
        if (!p.empty()) parts.push_back(p);
    Clip at = game.shellClip();
    std::size_t i = 0;
    if (!parts.empty() && parts[0][0] == '@') {
        at = game.alias(parts[0].substr(1));
        if (!at) {
            error = parts[0] + " names no clip now";
            return {};
        }
        i = 1;
    }
    std::string walked = i ? parts[0] : "";
    for (; i < parts.size(); ++i) {
        Clip next = display::childIfAny(at, parts[i]);
        if (!next) {
            // With no knob under "@level/door", the text reads "no knob in @level/door", then the
            // door's symbol and frame. doFollowHint() knows a missing clip by the leading "no ",
            // so keep that start.
            error = "no " + parts[i] + (walked.empty() ? " on the shell clip" : " in " + walked) +
                    (at ? " (" + display::symbolOf(at) + " frame " + std::to_string(at.currentFrame()) + ")" : "");
            return {};
        }
        walked += (walked.empty() ? "" : "/") + parts[i];
        at = next;
    }
    return at;
}

// Finds a point where a tap really reaches the target, which the centre of its box may not be:
// another clip can cover it, or the shape can have a hole there. The box is first cut to the
// stage. When false is returned, x and y are not written.
bool tapPointOf(const display::HostStage& stage, const Clip& target, double& x, double& y) {
    if (!effectivelyVisible(target)) return false;
    display::Rect b = target.bounds();
    double x0 = std::max(0.0, b.x), y0 = std::max(0.0, b.y);
    double x1 = std::min(display::Stage::kWidth, b.x + b.w), y1 = std::min(display::Stage::kHeight, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return false;
    // Sample a grid over the visible part of the box, nearest the centre first.
    double step = std::max(1.0, std::min(x1 - x0, y1 - y0) / 16);
    std::vector<std::pair<double, double>> points;
    for (double py = y0 + step / 2; py < y1; py += step)
        for (double px = x0 + step / 2; px < x1; px += step) points.emplace_back(px, py);
    double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    std::sort(points.begin(), points.end(), [&](auto& a, auto& b2) {
        return std::hypot(a.first - cx, a.second - cy) < std::hypot(b2.first - cx, b2.second - cy);
    });
    for (auto& [px, py] : points) {
        // The target counts when it is anywhere on the path the stage would send the tap along,
        // not only when it is the first clip hit.
        for (const Clip& c : stage.tapPath(px, py))
            if (c == target) {
                x = px, y = py;
                return true;
            }
    }
    return false;
}

Clip PlaySession::resolve(const std::string& path, std::string& error) const { return findClip(*game_, path, error); }

bool PlaySession::tapPoint(const Clip& target, double& x, double& y) const { return tapPointOf(*stage_, target, x, y); }

// Asks more than tapPath() does: input must be unlocked and some clip on the tap's path must
// listen for taps, though it need not be the target.
bool PlaySession::tappable(const Clip& target) const {
    if (stage_->inputLocked()) return false;
    double x, y;
    if (!tapPoint(target, x, y)) return false;
    for (const Clip& c : stage_->tapPath(x, y))
        if (c.handlerCount(display::EventType::Tap) > 0) return true;
    return false;
}

// Timelines that play do not count, or a scene with an endless animation would never be quiet.
// settle() names the same three causes when it gives up, so the two must change together.
bool PlaySession::quiet() const {
    return !stage_->inputLocked() && !stage_->tweens().busy() && !stage_->clock().delayPending();
}

// Adds up one unbroken lock, and any check that finds input unlocked starts again from zero. With
// a limit of 100 and steps of 40, the third step makes 120 and fails; exactly 100 still passes.
std::string PlaySession::checkLock(std::int64_t elapsed) {
    if (lockLimitMs_ <= 0) return "";
    if (!stage_->inputLocked()) {
        lockedFor_ = 0;
        return "";
    }
    // Time in the background does not count: the player cannot touch the game then anyway.
    if (!inBackground_) lockedFor_ += elapsed;
    if (lockedFor_ <= lockLimitMs_) return "";
    return "input has been locked for " + std::to_string(lockedFor_) + " ms in front (the limit is " +
           std::to_string(lockLimitMs_) + ")";
}

std::string PlaySession::advance(std::int64_t ms) {
    // A page the browser failed to open is heard of as time passes, as the desktop hears of it.
    browser_.deliverFailures();
    stage_->processArrivals();
    if (lockLimitMs_ <= 0) {
        stage_->advance(ms);
        return "";
    }
    // With a limit set, the time is cut into ticks so that a lock opening partway through a long
    // wait is seen and resets the count. The last step is only what remains, so the steps add up
    // to `ms`.
    for (std::int64_t left = ms; left > 0; left -= kTick) {
        std::int64_t step = std::min(left, kTick);
        stage_->advance(step);
        if (auto e = checkLock(step); !e.empty()) return e;
    }
    return "";
}

std::string PlaySession::settle() {
    for (std::int64_t spent = 0; spent <= kSettleLimitMs; spent += kTick) {
        // Time passes before the first look, so even a quiet game moves on by one step.
        if (auto e = advance(kTick); !e.empty()) return e;
        if (quiet()) return "";
    }
    return std::string("still busy after 30 s:") + (stage_->inputLocked() ? " input locked" : "") +
           (stage_->tweens().busy() ? " a tween runs" : "") + (stage_->clock().delayPending() ? " a delay waits" : "");
}

// Only the settle command and a hint's settling report small targets. tap-until and reveal call
// settle() directly and leave this out.
std::string PlaySession::checkTaps() const {
    if (minTap_ <= 0) return "";
    std::vector<TapArea> small = smallTapAreas(*stage_, minTap_);
    if (small.empty()) return "";
    std::string side = std::to_string(minTap_);
    std::string out = std::to_string(small.size()) + (small.size() == 1 ? " target takes" : " targets take") +
                      " taps over less than " + side + " × " + side + " points (--min-tap " + side + "):";
    for (const TapArea& a : small) out += "\n    " + describe(a);
    return out;
}

// Needs a reachable point but no tap handler, so a script can tap something that does nothing. The
// lock is asked about first, so a locked game is not reported as a covered clip.
std::string PlaySession::tapPath(const std::string& path) {
    std::string err;
    Clip target = resolve(path, err);
    if (!target) return err;
    if (stage_->inputLocked()) return "input is locked";
    double x, y;
    if (!tapPoint(target, x, y))
        return effectivelyVisible(target) ? "no point of " + path + " can be tapped (covered, outside the view or ignoring the pointer)"
                                          : path + " is hidden";
    stage_->tap(x, y);
    return "";
}

// The subject words are tried before paths, so a clip on the shell named "music" is reached as
// "/music": the empty first part is dropped.
std::string PlaySession::doExpect(const Words& w) {
    if (w.size() < 3) return "expect needs a subject and a check";
    const std::string& what = w[1];
    if (what == "screen") {
        std::string label = game_->shellClip().currentLabel();
        return label == w[2] ? "" : "screen shows " + label;
    }
    if (what == "flag" || what == "session") {
        if (w.size() < 4) return "expect " + what + " needs a field and a value";
        auto v = game_->field(what == "flag" ? "part" : "session", w[2]);
        if (!v) return "no field " + w[2];
        display::Value got = *v;
        // An extra word is an index: "expect flag doors 2 1" checks that doors[2] is 1. Without
        // it, the whole field is compared.
        if (w.size() >= 5) {
            long index;
            if (!toInt(w[3], index)) return "bad index " + w[3];
            if (!got.is_array() || index < 0 || index >= long(got.size())) return w[2] + " has no index " + w[3];
            got = got[index];
        }
        return sameValue(got, w.back()) ? "" : w[2] + (w.size() >= 5 ? "[" + w[3] + "]" : "") + " is " + got.dump();
    }
    if (what == "played") {
        const auto& played = sound_->played();
        // Only sounds since the last `expect played` are looked at, and each such check uses them
        // all up, passed or not. After a and b have played, expecting a moves the mark past both,
        // so b must play again to be found later.
        std::vector<std::string> since(played.begin() + std::min(playedSeen_, played.size()), played.end());
        playedSeen_ = played.size();
        if (std::find(since.begin(), since.end(), w[2]) != since.end()) return "";
        std::string list;
        for (auto& s : since) list += " " + s;
        return "\"" + w[2] + "\" was not played" + (list.empty() ? "" : " (played:" + list + ")");
    }
    if (what == "music") {
        long n;
        if (!toInt(w[2], n)) return "bad count " + w[2];
        // Counts copies, so music started twice fails `expect music 1`.
        return sound_->loopsPlaying() == n ? "" : std::to_string(sound_->loopsPlaying()) + " copies of the music play";
    }
    if (what == "kept-aside") {
        for (auto& where : asides_)
            if (where.find(w[2]) != std::string::npos) return "";
        std::string all;
        for (auto& where : asides_) all += " [" + where + "]";
        return "no save was kept aside at a place containing " + w[2] + (all.empty() ? "" : ":" + all);
    }
    if (what == "opened" || what == "ad") {
        // Opened addresses are kept across restarts, while the advert calls begin anew at each
        // boot().
        const auto& list = what == "opened" ? browser_.opened() : ads_->calls();
        for (auto& s : list)
            if (s.find(w[2]) != std::string::npos) return "";
        std::string all;
        for (auto& s : list) all += " [" + s + "]";
        return (what == "opened" ? "no address containing " : "no advertising call containing ") + w[2] +
               (all.empty() ? "" : ":" + all);
    }
    // expect PATH <check> [arg]
    std::string err;
    Clip c = resolve(what, err);
    const std::string& check = w[2];
    // Asked before the lookup error is returned, because here a failed lookup is the success.
    if (check == "missing") return c ? what + " exists" : "";
    if (!c) return err;
    if (check == "frame") {
        long f;
        if (w.size() < 4 || !toInt(w[3], f)) return "expect frame needs a number";
        return c.currentFrame() == f ? "" : what + " shows frame " + std::to_string(c.currentFrame());
    }
    if (check == "label") {
        if (w.size() < 4) return "expect label needs a label";
        return c.currentLabel() == w[3] ? "" : what + " shows label \"" + c.currentLabel() + "\" (frame " + std::to_string(c.currentFrame()) + ")";
    }
    if (check == "visible") return effectivelyVisible(c) ? "" : what + " is hidden";
    if (check == "hidden") return effectivelyVisible(c) ? what + " is visible" : "";
    if (check == "text") {
        if (w.size() < 4) return "expect text needs a text";
        return c.text() == w[3] ? "" : what + " shows \"" + c.text() + "\"";
    }
    if (check == "text-has") {
        if (w.size() < 4) return "expect text-has needs a text";
        return c.text().find(w[3]) != std::string::npos ? "" : what + " shows \"" + c.text() + "\"";
    }
    if (check == "tappable") return tappable(c) ? "" : what + " is not tappable";
    if (check == "untappable") return tappable(c) ? what + " is tappable" : "";
    return "unknown check " + check;
}

std::string PlaySession::doTapUntil(const Words& w) {
    // tap-until PATH frame N | tap-until PATH by PATH2 frame N
    bool by = w.size() == 6 && w[2] == "by";
    if (!(w.size() == 4 && w[2] == "frame") && !(by && w[4] == "frame")) return "usage: tap-until PATH [by PATH2] frame N";
    long want;
    if (!toInt(w.back(), want)) return "bad frame " + w.back();
    const std::string& button = by ? w[3] : w[1];
    auto reached = [&](std::string& err) {
        Clip c = resolve(w[1], err);
        return c && c.currentFrame() == want;
    };
    // The frame is checked before the first tap, so a clip already there is not tapped. The last
    // round only checks, which keeps the taps to 30.
    for (int taps = 0; taps <= kTapLimit; ++taps) {
        // Checked right after each tap: the tap that reaches the frame may start what follows
        // (a lock opening), which the script waits for itself.
        std::string err;
        if (reached(err)) return "";
        // A clip that cannot be found ends the command here. Right after a tap the same failure is
        // passed over, and the clip is looked up again once the game has settled.
        if (!err.empty()) return err;
        if (taps == kTapLimit) break;
        if (auto e = tapPath(button); !e.empty()) return e;
        if (reached(err)) return "";
        if (auto e = settle(); !e.empty()) return e;
    }
    return w[1] + " did not reach frame " + w.back() + " in " + std::to_string(kTapLimit) + " taps";
}

std::string PlaySession::doReveal(const Words& w) {
    if (w.size() != 2) return "usage: reveal PATH";
    std::string err;
    auto ready = [&] {
        Clip c = resolve(w[1], err);
        return c && tappable(c);
    };
    if (ready()) return "";
    std::vector<std::string> buttons = game_->pagingButtons();
    if (buttons.empty()) return "reveal: the game names no buttons that page its panel";
    // Each button in the game's order, tapped while it can be and the target still moves. Where
    // the target lies is read through the design origin in its own space: a masked target has
    // no bounds while it is paged out of sight.
    auto place = [&](const Clip& c) {
        double x, y;
        // For an unscaled target at 300 across, the origin lies at -300 in its space; paged 100 to
        // the left it reads -200, so the move shows.
        c.globalToLocal(0, 0, x, y);
        return std::make_pair(x, y);
    };
    for (const std::string& button : buttons) {
        for (int pages = 0; pages < kTapLimit; ++pages) {
            std::string e2;
            Clip b = resolve(button, e2);
            Clip target = resolve(w[1], e2);
            // Leaves this button for the next one, for instance when its end of the panel has made
            // it untappable.
            if (!b || !tappable(b) || !target) break;
            auto before = place(target);
            if (!tapPath(button).empty() || !settle().empty()) break;
            if (ready()) return "";
            // A target that did not move means this button has no more pages to turn.
            if (place(resolve(w[1], e2)) == before) break;
        }
    }
    return err.empty() ? w[1] + " never became tappable" : err;
}

std::string PlaySession::doDrag(const Words& w) {
    if (w.size() != 3) return "usage: drag PATH PATH";
    std::string err;
    Clip from = resolve(w[1], err);
    if (!from) return err;
    Clip to = resolve(w[2], err);
    if (!to) return err;
    if (stage_->inputLocked()) return "input is locked";
    double x, y;
    if (!tapPoint(from, x, y)) return "no point of " + w[1] + " can be pressed";
    display::Rect b = to.bounds();
    // The drop point is the middle of the target's box as it was before the press. It is neither
    // hit-tested nor updated if the target moves during the drag.
    double tx = b.x + b.w / 2, ty = b.y + b.h / 2;
    stage_->pointerDown(x, y);
    const int steps = 12;
    for (int i = 1; i <= steps; ++i) {
        // Time passes between moves, so the game sees a path and not a jump: from 0 to 120 the
        // pointer goes 10, 20 and so on, and the twelfth move lands on the end.
        stage_->pointerMove(x + (tx - x) * i / steps, y + (ty - y) * i / steps);
        if (auto e = advance(kTick); !e.empty()) return e;
    }
    stage_->pointerUp(tx, ty);
    return "";
}

// Needs at least one word, since the first is read as the verb at once.
std::string PlaySession::run(const Command& c) {
    const Words& w = c.words;
    const std::string& verb = w[0];
    long n;
    if (verb == "tap") {
        // Three words with a whole number first are stage coordinates, sent without asking what
        // lies there.
        if (w.size() == 3 && toInt(w[1], n)) {
            long y;
            if (!toInt(w[2], y)) return "usage: tap X Y";
            if (stage_->inputLocked()) return "input is locked";
            stage_->tap(double(n), double(y));
            return "";
        }
        if (w.size() != 2) return "usage: tap PATH | tap X Y";
        return tapPath(w[1]);
    }
    if (verb == "wait") {
        if (w.size() != 2 || !toInt(w[1], n) || n < 0) return "usage: wait MS";
        return advance(n);
    }
    if (verb == "lock-limit") {
        if (w.size() != 2 || !toInt(w[1], n) || n <= 0) return "usage: lock-limit MS";
        lockLimitMs_ = n;
        // Lowering the limit can fail at once: a lock already counted at 400 ms under a limit of
        // 500 breaks a new one of 300.
        return checkLock(0);
    }
    if (verb == "settle") {
        std::string e = settle();
        return e.empty() ? checkTaps() : e;
    }
    if (verb == "tap-until") return doTapUntil(w);
    if (verb == "reveal") return doReveal(w);
    if (verb == "drag") return doDrag(w);
#ifndef TD_NO_FOLLOW_HINT
    // With the macro defined, nothing here refers to doFollowHint(), and the verb ends as an
    // unknown command.
    if (verb == "follow-hint") return doFollowHint(w);
#endif
    if (verb == "expect") return doExpect(w);
    // The flag is what stops checkLock() from counting the time until `foreground`.
    if (verb == "background") return inBackground_ = true, game_->deactivate(), stage_->processArrivals(), "";
    if (verb == "foreground") return inBackground_ = false, game_->activate(), stage_->processArrivals(), "";
    if (verb == "key") {
        if (w.size() != 2) return "usage: key NAME";
        game_->key(w[1]);
        stage_->processArrivals();
        return "";
    }
    if (verb == "network") {
        if (w.size() != 2) return "usage: network on|off|none";
        if (w[1] == "on") network_.set(ScriptedNetwork::State::On);
        else if (w[1] == "off") network_.set(ScriptedNetwork::State::Off);
        else if (w[1] == "none") network_.set(ScriptedNetwork::State::None);
        else return "usage: network on|off|none";
        stage_->processArrivals();
        return "";
    }
    if (verb == "browser") {
        if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) return "usage: browser on|off";
        browser_.setWorking(w[1] == "on");
        return "";
    }
    if (verb == "ad-event") {
        if (w.size() != 2) return "usage: ad-event NAME";
        if (!ads_->fire(w[1])) return "the game listens to no advertising service (advertising runs with --os android)";
        stage_->processArrivals();
        return "";
    }
    if (verb == "restart" || verb == "quit") {
        // quit: the request to end the app reaches the game first, as closing the window does.
        if (verb == "quit") game_->quit(), stage_->processArrivals();
        // After either verb the game is up again on stores opened anew, so the script can go on.
        // The lock limit, the saves noted as kept aside and the misses stay.
        shutdown();
        boot();
        lockedFor_ = 0;
        inBackground_ = false;
        return checkLock(0);
    }
    if (verb == "screenshot") {
        if (w.size() != 2) return "usage: screenshot NAME";
        // Without a screenshot function the command succeeds and does nothing, so the same script
        // runs with or without a folder for shots.
        return platform_.screenshot ? platform_.screenshot(*stage_, w[1]) : "";
    }
    return "unknown command " + verb;
}

}  // namespace headless
