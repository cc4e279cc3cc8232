// The game in a web browser: the services of display/services.h and the drawing, over the
// page's own APIs. The page (shell.html, runtime.js) loads the wasm and the art the game starts
// with (the manifests and the fonts; the pictures and sounds are empty files here, fetched and
// decoded by the page as they are needed), then calls td_start; from then on it forwards the
// pointer, the page's lifecycle and the network's events here, and calls td_frame when asked to.
//
// For the tests, the page also plays the game's play scripts (td_script_*): see Host::startScript.
//
// The loop runs on requestAnimationFrame only while a tween runs; a timeline that plays wakes it
// on a timer at each of its steps, and otherwise it sleeps until the clock's next timer or tween
// end, and input wakes it. A frame is drawn only when the stage changed, and the page draws only
// the part of it that changed (runtime.js).
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Main_Game/Game.h"
#include "display/art_loader.h"
#include "display/internal/host_stage.h"
#include "display/internal/inspect.h"
#include "platform/headless/play_session.h"
#include "platform/aside_name.h"
#include "platform/headless/run_report.h"
#include "platform/web/web_address.h"
#include "platform/web/web_store.h"

// --- the page's side (runtime.js defines Module.td) ---------------------------------------------

// Strings go both ways with their length, so that a NUL inside one is kept; a copy aside is made by
// the page itself, so that it is exactly what was stored (a lone surrogate included).
EM_JS(char*, td_js_storage_get, (const char* key, int durable, int* length), {
    var v = null;
    try { v = durable ? Module.td.durableGet(UTF8ToString(key)) : window.localStorage.getItem(UTF8ToString(key)); } catch (e) { v = null; }
    if (v === null || v === undefined) return 0;
    var n = lengthBytesUTF8(v), p = _malloc(n + 1);
    stringToUTF8(v, p, n + 1);
    HEAP32[length >> 2] = n;
    return p;
});
EM_JS(int, td_js_storage_set, (const char* key, const char* value, int length, int durable), {
    var text = new TextDecoder().decode(HEAPU8.subarray(value, value + length));
    if (durable) { Module.td.durableSet(UTF8ToString(key), text); return 1; }
    try { window.localStorage.setItem(UTF8ToString(key), text); return 1; } catch (e) { return 0; }
});
EM_JS(int, td_js_storage_copy, (const char* from, const char* to, int durable), {
    try {
        var v = durable ? Module.td.durableGet(UTF8ToString(from)) : window.localStorage.getItem(UTF8ToString(from));
        if (v === null || v === undefined) return 0;
        window.localStorage.setItem(UTF8ToString(to), v);
        return 1;
    } catch (e) { return 0; }
});
EM_JS(void, td_js_storage_remove, (const char* key), {
    try { window.localStorage.removeItem(UTF8ToString(key)); } catch (e) {}
    Module.td.durableRemove(UTF8ToString(key));
});
EM_JS(void, td_js_write_room_stubs, (), { Module.td.writeRoomStubs(); });
EM_JS(void, td_js_log, (const char* text), { console.warn("twelvedoors: " + UTF8ToString(text)); });
EM_JS(void, td_js_sound, (const char* name, int loop), { Module.td.playSound(UTF8ToString(name), loop); });
EM_JS(void, td_js_stop_sounds, (), { Module.td.stopSounds(); });
EM_JS(int, td_js_online, (), { return navigator.onLine ? 1 : 0; });
EM_JS(int, td_js_open, (const char* url), { return Module.td.openTab(UTF8ToString(url)); });
// The full address of a page beside the game, as the player would type it.
EM_JS(char*, td_js_full_address, (const char* url), {
    var v = new URL(UTF8ToString(url), document.baseURI).href;
    var n = lengthBytesUTF8(v) + 1, p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
});
EM_JS(int, td_js_file_exists, (const char* path), {
    try { return FS.isFile(FS.stat(UTF8ToString(path)).mode) ? 1 : 0; } catch (e) { return 0; }
});
EM_JS(void, td_js_keep_awake, (int on), { Module.td.keepAwake(!!on); });
EM_JS(int, td_js_keeps_proportions, (), { return Module.td.keepsProportions() ? 1 : 0; });
EM_JS(void, td_js_keep_proportions, (int on), { Module.td.keepProportions(!!on); });
EM_JS(void, td_js_ended, (), { Module.td.ended(); });
EM_JS(void, td_js_schedule, (double ms), { Module.td.schedule(ms); });
EM_JS(double, td_js_now, (), { return performance.now(); });
EM_JS(void, td_js_begin_frame, (), { Module.td.beginFrame(); });
EM_JS(void, td_js_end_frame, (), { Module.td.endFrame(); });
EM_JS(void, td_js_picture, (const char* file, double bx, double by, double bw, double bh, double a, double b, double c,
                             double d, double tx, double ty, double alpha),
      { Module.td.picture(UTF8ToString(file), bx, by, bw, bh, [a, b, c, d, tx, ty], alpha); });
EM_JS(void, td_js_text, (const char* text, double size, int rgba, int align, int bold, double bx, double by, double bw,
                          double bh, double a, double b, double c, double d, double tx, double ty, double alpha),
      { Module.td.text(UTF8ToString(text), size, rgba >>> 0, align, bold, bx, by, bw, bh, [a, b, c, d, tx, ty], alpha); });
EM_JS(void, td_js_shape, (int ellipse, int fill, int stroke, double strokeWidth, double radius, double bx, double by,
                           double bw, double bh, double a, double b, double c, double d, double tx, double ty, double alpha),
      { Module.td.shape(ellipse, fill >>> 0, stroke >>> 0, strokeWidth, radius, bx, by, bw, bh, [a, b, c, d, tx, ty], alpha); });
EM_JS(void, td_js_halo, (int on, int rgba, double blur, double strength),
      { Module.td.halo(on, rgba >>> 0, blur, strength); });
EM_JS(void, td_js_push_clip, (double bx, double by, double bw, double bh, double a, double b, double c, double d,
                               double tx, double ty),
      { Module.td.pushClip(bx, by, bw, bh, [a, b, c, d, tx, ty]); });
EM_JS(void, td_js_pop_clip, (), { Module.td.popClip(); });
EM_JS(int, td_js_opaque_at, (const char* file, int w, int h, int x, int y),
      { return Module.td.opaqueAt(UTF8ToString(file), w, h, x, y); });

namespace {

// --- services ------------------------------------------------------------------------------------

// localStorage, and the durable copies runtime.js keeps in IndexedDB.
class LocalStorage : public web::KeyValueStorage {
public:
    std::optional<std::string> get(const std::string& key) const override { return read(key, false); }
    bool set(const std::string& key, const std::string& value) override {
        return td_js_storage_set(key.c_str(), value.data(), int(value.size()), 0) != 0;
    }
    std::optional<std::string> getDurable(const std::string& key) const override { return read(key, true); }
    void setDurable(const std::string& key, const std::string& value) override {
        td_js_storage_set(key.c_str(), value.data(), int(value.size()), 1);
    }
    bool copy(const std::string& from, const std::string& to, bool durable) override {
        return td_js_storage_copy(from.c_str(), to.c_str(), durable ? 1 : 0) != 0;
    }

private:
    static std::optional<std::string> read(const std::string& key, bool durable) {
        int length = 0;
        char* p = td_js_storage_get(key.c_str(), durable ? 1 : 0, &length);
        if (!p) return std::nullopt;
        std::string s(p, std::size_t(length));
        std::free(p);
        return s;
    }
};

std::string stamp() { return platform::localStamp(); }

class WebSound : public display::SoundPlayer {
public:
    explicit WebSound(const display::Library& lib) : lib_(lib) {}
    void play(const std::string& name) override { start(name, false); }
    void playLoop(const std::string& name) override {
        if (start(name, true)) ++loops_;
    }
    void stopAll() override {
        td_js_stop_sounds();
        loops_ = 0;
    }
    int loopsPlaying() const override { return loops_; }

private:
    bool start(const std::string& name, bool loop) {
        auto it = lib_.sounds.find(name);
        if (it == lib_.sounds.end()) return false;
        td_js_sound(it->second.c_str(), loop);
        return true;
    }
    const display::Library& lib_;
    int loops_ = 0;
};

// The browser's own verdict: one interface, "browser", active while navigator.onLine.
class WebNetwork : public display::Network {
public:
    std::optional<std::vector<display::NetworkInterface>> interfaces() override {
        return std::vector<display::NetworkInterface>{{"browser", td_js_online() != 0}};
    }
    display::Subscription onChange(std::function<void()> fn) override { return listeners_.add(std::move(fn)); }
    void changed() {
        bool now = td_js_online() != 0;
        if (now == last_) return;
        last_ = now;
        listeners_.notify();
    }

private:
    display::Listeners<> listeners_;
    bool last_ = td_js_online() != 0;
};

// The address the page opens a target at: a web address, or a page shipped beside the game.
std::optional<std::string> openedAddress(const std::string& target) {
    return web::pageAddress(target, [](const std::string& path) { return td_js_file_exists(("/art/" + path).c_str()) != 0; });
}

class WebBrowser : public display::Browser {
public:
    bool open(const std::string& target) override {
        auto address = openedAddress(target);
        if (!address) {
            td_js_log(("refused to open " + target).c_str());
            return false;
        }
        if (td_js_open(address->c_str()) != 0) return true;
        td_js_log(("the browser did not open " + *address + " (a blocked pop-up?)").c_str());
        return false;
    }
    std::string location(const std::string& target) const override {
        auto address = openedAddress(target);
        if (!address) return target;
        char* full = td_js_full_address(address->c_str());
        std::string out = full ? full : *address;
        std::free(full);
        return out;
    }
};

class NoAds : public display::Ads {
public:
    void start(const std::string&) override {}
    void loadBanner(const std::string&) override {}
    void showBanner() override {}
    void removeBanner() override {}
    double bannerHeight() const override { return 0; }
    void placeBanner(double, double) override {}
    void loadInterstitial(const std::string&) override {}
    void showInterstitial() override {}
    display::Subscription onEvent(std::function<void(const std::string&)> fn) override { return events_.add(std::move(fn)); }

private:
    display::Listeners<const std::string&> events_;
};

class WebApp : public display::App {
public:
    std::string os() const override { return "web"; }
    void quit() override { quit_ = true; }
    void keepAwake(bool on) override { td_js_keep_awake(on); }
    // The page keeps the preference (a key of its own) and draws by it.
    bool keepsProportions() const override { return td_js_keeps_proportions() != 0; }
    void keepProportions(bool on) override { td_js_keep_proportions(on); }
    bool quitRequested() const { return quit_; }

private:
    bool quit_ = false;
};

// --- drawing -------------------------------------------------------------------------------------

class WebCanvas : public display::Canvas {
public:
    void draw(const display::Leaf& leaf, const std::string& text, const display::Matrix& m, double alpha) override {
        if (alpha <= 0 || leaf.box.empty()) return;
        const display::Rect& b = leaf.box;
        switch (leaf.kind) {
            case display::LeafKind::Picture:
                td_js_picture(leaf.picture.c_str(), b.x, b.y, b.w, b.h, m.a, m.b, m.c, m.d, m.tx, m.ty, alpha);
                break;
            case display::LeafKind::Text:
                if (text.empty() || leaf.style.size <= 0) break;
                td_js_text(text.c_str(), leaf.style.size, int(leaf.style.color), int(leaf.style.align), leaf.style.bold, b.x,
                           b.y, b.w, b.h, m.a, m.b, m.c, m.d, m.tx, m.ty, alpha);
                break;
            case display::LeafKind::Rect:
            case display::LeafKind::Ellipse:
                td_js_shape(leaf.kind == display::LeafKind::Ellipse, int(leaf.fill), int(leaf.stroke), leaf.strokeWidth,
                            leaf.radius, b.x, b.y, b.w, b.h, m.a, m.b, m.c, m.d, m.tx, m.ty, alpha);
                break;
            case display::LeafKind::None: break;
        }
        ++leaves;
    }
    void drawHalo(const display::Leaf& leaf, const std::string& text, const display::Matrix& m, double alpha,
                  const display::Glow& glow) override {
        td_js_halo(1, int(glow.color), glow.blur, glow.strength);
        draw(leaf, text, m, alpha);
        td_js_halo(0, 0, 0, 0);
    }
    void pushClip(const display::Rect& r, const display::Matrix& m) override {
        td_js_push_clip(r.x, r.y, r.w, r.h, m.a, m.b, m.c, m.d, m.tx, m.ty);
    }
    void popClip() override { td_js_pop_clip(); }
    long leaves = 0;
};

// Hit tests from the alpha of the picture as the browser draws it at its box size (one design
// unit, one pixel), above 10%, as on the desktop.
class WebPictures : public display::PictureSource {
public:
    bool opaqueAt(const std::string& picture, const display::Rect& box, double x, double y) override {
        if (box.empty() || !box.contains(x, y)) return false;
        int w = std::max(1, int(std::ceil(box.w))), h = std::max(1, int(std::ceil(box.h)));
        int px = std::clamp(int((x - box.x) / box.w * w), 0, w - 1);
        int py = std::clamp(int((y - box.y) / box.h * h), 0, h - 1);
        return td_js_opaque_at(picture.c_str(), w, h, px, py) != 0;
    }
};

// --- the host ------------------------------------------------------------------------------------

constexpr double kLongestStepMs = 250;  // after a stall the game skips time rather than races
constexpr double kLongestSleepMs = 1000;

// The player's save; a play script's run (the tests') saves under a key of its own, never over it.
constexpr const char* kSaveKey = "twelvedoors.save";
constexpr const char* kScriptSaveKey = "twelvedoors.script-save";

class Host {
public:
    Host() = default;

    bool start() {
        // The shell's screens, which the first frame shows; the rooms are read after it
        // (readArt), or as soon as the game looks one of their symbols up.
        auto faults = art_.start("/art", lib_, [](const std::string& manifest) { return manifest != "shell.json"; });
        if (!faults.empty()) {
            for (auto& f : faults) td_js_log(f.text().c_str());
            return false;
        }
        lib_.readMore = [this] { return readArt(); };
        stores_ = std::make_unique<web::WebStoreProvider>(storage_, kSaveKey, stamp, logProblem);
        sound_ = std::make_unique<WebSound>(lib_);
        stage_ = std::make_unique<display::HostStage>(lib_, pictures_);
        display::Services services{*stores_, *sound_, network_, browser_, ads_, app_};
        try {
            game_ = game::Game::make(*stage_, services);
        } catch (const std::exception& e) {
            td_js_log(e.what());
            return false;
        }
        game_->start();
        stage_->processArrivals();
        last_ = td_js_now();
        started_ = true;
        frame();
        return true;
    }

    // Reads the next manifest of the art left for later: false when none is left. A fault of the
    // art (a broken build) ends the game, with the faults on the console.
    bool readArt() {
        if (art_.done()) return false;
        td_js_write_room_stubs();
        if (!art_.readNext()) return false;
        auto faults = art_.takeFaults();
        if (!faults.empty() && !ended_) {
            for (auto& f : faults) td_js_log(f.text().c_str());
            end();
        }
        return true;
    }
    bool artRead() const { return art_.done(); }

    // Time moves to now; then a frame is drawn if anything changed, and the next wake is set.
    void frame() {
        if (session_) {
            if (session_->stage().dirty() || redraw_) draw();
            return;  // a script's run moves on its own clock, line by line
        }
        if (!game_ || ended_) return;
        catchUp();
        if (stage_->dirty() || redraw_) draw();
        reportFaults();
        if (app_.quitRequested()) return end();
        if (!active_) return;
        td_js_schedule(nextWakeMs());
    }

    void pointer(int kind, double x, double y) {
        if (!game_ || ended_ || !active_) return;
        catchUp();
        if (kind == 0) stage_->pointerDown(x, y);
        else if (kind == 1) stage_->pointerMove(x, y);
        else stage_->pointerUp(x, y);
        frame();
    }

    void key(const std::string& name) {
        if (!game_ || ended_ || !active_) return;
        catchUp();
        game_->key(name);
        stage_->processArrivals();
        frame();
    }

    // Hidden (another tab, the phone locked, the page going away) or back.
    void setActive(bool on) {
        if (!game_ || ended_ || on == active_) return;
        if (on) {
            active_ = true;
            last_ = td_js_now();  // the time away is not played
            game_->activate();
        } else {
            catchUp();
            active_ = false;
            game_->deactivate();  // saves, in one storage write: done before the page goes
        }
        stage_->processArrivals();
        redraw_ = true;
        frame();
    }

    void networkChanged() {
        if (!game_ || ended_) return;
        catchUp();
        network_.changed();
        stage_->processArrivals();
        frame();
    }

    void resized() {
        redraw_ = true;
        frame();
    }

    // A point of the design area where a tap reaches the clip at `path` (as in play scripts);
    // false when there is none now.
    bool where(const std::string& path, double& x, double& y) const {
        const display::HostedGame* game = gameInPlay();
        std::string error;
        display::Clip at = game ? headless::findClip(*game, path, error) : display::Clip();
        return at && headless::tapPointOf(*stageInPlay(), at, x, y);
    }

    std::string field(const std::string& record, const std::string& name) const {
        if (!gameInPlay()) return "null";
        auto v = gameInPlay()->field(record, name);
        return v ? v->dump() : "null";
    }
    std::string screen() const { return gameInPlay() ? gameInPlay()->shellClip().currentLabel() : ""; }
    bool quiet() const {
        display::HostStage* s = stageInPlay();
        return s && !s->inputLocked() && !s->tweens().busy() && !s->clock().delayPending();
    }

    // A play script's run in the page, for the tests. The page's own game ends without a save
    // and the run takes its place: the game on the runner's virtual clock, with the runner's
    // stand-ins for the sound, the network, the advertising and the app (the script plays the
    // outside world), but saving through the web store into localStorage (under a key of its
    // own, emptied first), hit-testing the pictures as the page decoded them and drawn on the
    // page's canvas. The page's own input and lifecycle go unheard from then on. `path` is a
    // file of the page's file system, with the files it includes beside it. "" or why not.
    std::string startScript(const std::string& path, const std::string& os) {
        if (!started_) return "the game has not started";
        std::vector<headless::ParseError> errors;
        std::vector<headless::Command> commands = headless::loadScript(path, errors);
        if (!errors.empty()) {
            std::string all;
            for (auto& e : errors) all += headless::parseErrorLine(e) + "\n";
            return all;
        }
        if (commands.empty()) return path + ": no commands (a missing or empty script)";
        session_.reset();
        game_.reset();
        stage_.reset();
        sound_->stopAll();
        td_js_storage_remove(kScriptSaveKey);
        headless::RunPlatform platform;
        platform.os = os;
        platform.openStores = [this]() -> std::unique_ptr<display::StoreProvider> {
            return std::make_unique<web::WebStoreProvider>(storage_, kScriptSaveKey, stamp, logProblem);
        };
        platform.address = openedAddress;
        // Drawn now: the page takes the picture from the canvas once the line has run.
        platform.screenshot = [this](display::HostStage&, const std::string& name) {
            draw();
            shot_ = name;
            return std::string();
        };
        try {
            session_ = std::make_unique<headless::PlaySession>(lib_, pictures_, std::move(platform), game::Game::make);
        } catch (const std::exception& e) {
            return std::string(e.what()) + "\nthe game cannot start";
        }
        commands_ = std::move(commands);
        next_ = 0;
        failed_ = false;
        redraw_ = true;
        frame();
        return "";
    }

    // Runs the script's next line: {"done", "failure" (as the runner words it), "shot" (a
    // screenshot the line asked for: the canvas shows it now)}.
    std::string stepScript() {
        display::Value r = display::Value::object();
        if (!session_ || next_ >= commands_.size()) {
            r["done"] = true;
            if (!session_) r["failure"] = "no script is running";
            return r.dump();
        }
        const headless::Command& c = commands_[next_++];
        shot_.clear();
        std::string reason = session_->run(c);
        frame();
        if (!reason.empty()) {
            r["failure"] = headless::failedLine(c, reason);
            failed_ = true;
            next_ = commands_.size();
        }
        if (!shot_.empty()) r["shot"] = shot_;
        r["done"] = next_ >= commands_.size();
        return r.dump();
    }

    // The end of the run, strict as the game's play scripts are run: {"failed", "faults" (the
    // list of the game's faults the run survived, as the runner prints it), "lines"}.
    std::string finishScript() const {
        display::Value r = display::Value::object();
        bool failed = failed_ || !session_;
        r["faults"] = session_ ? headless::faultList(session_->misses(), session_->deadUses(), true, failed) : "";
        r["failed"] = failed;
        r["lines"] = commands_.size();
        return r.dump();
    }

    // Draws what is shown now again, whole (for the benchmarks: the page times it).
    void redraw() {
        if (!stageInPlay()) return;
        draw();
    }
    long leavesDrawn() const { return canvas_.leaves; }
    long framesDrawn() const { return frames_; }

private:
    const display::HostedGame* gameInPlay() const { return session_ ? &session_->game() : game_.get(); }
    display::HostStage* stageInPlay() const { return session_ ? &session_->stage() : stage_.get(); }

    static void logProblem(const std::string& problem) { td_js_log(problem.c_str()); }

    void catchUp() {
        double now = td_js_now();
        double step = std::min(now - last_, active_ ? kLongestSleepMs + kLongestStepMs : 0.0);
        last_ = now;
        if (step >= 1) stage_->advance(std::int64_t(step));
        stage_->processArrivals();
    }

    // rAF (-1) while a tween moves things every frame; else a timer until the stage's next wake:
    // the next step of a timeline that plays, a timer, a tween's end. Nothing to do: the longest
    // sleep (input wakes the loop before that).
    double nextWakeMs() const {
        if (stage_->dirty() || stage_->tweens().busy()) return -1;
        std::int64_t now = stage_->now();
        std::int64_t due = stage_->nextWake(0);
        return double(std::clamp<std::int64_t>(due - now, 1, std::int64_t(kLongestSleepMs)));
    }

    void draw() {
        display::HostStage& stage = *stageInPlay();
        td_js_begin_frame();
        stage.render(canvas_);
        td_js_end_frame();
        stage.clearDirty();
        redraw_ = false;
        ++frames_;
    }

    void reportFaults() {
        report(stage_->misses(), misses_, "looked up by the game and missing in the art");
        report(stage_->deadUses(), deadUses_, "used after it was gone");
    }
    static void report(const std::set<std::string>& now, std::set<std::string>& said, const char* what) {
        if (now.size() == said.size()) return;
        for (const std::string& s : now)
            if (said.insert(s).second) td_js_log((std::string(what) + ": " + s).c_str());
    }

    void end() {
        ended_ = true;
        sound_->stopAll();
        td_js_ended();
    }

    display::StagedArt art_;
    display::Library lib_;
    LocalStorage storage_;
    std::unique_ptr<web::WebStoreProvider> stores_;
    std::unique_ptr<WebSound> sound_;
    WebNetwork network_;
    WebBrowser browser_;
    NoAds ads_;
    WebApp app_;
    WebPictures pictures_;
    WebCanvas canvas_;
    std::unique_ptr<display::HostStage> stage_;
    std::unique_ptr<display::HostedGame> game_;
    std::set<std::string> misses_, deadUses_;
    // A play script's run (startScript): it owns the stage and the game while it lasts.
    std::unique_ptr<headless::PlaySession> session_;
    std::vector<headless::Command> commands_;
    std::size_t next_ = 0;
    bool failed_ = false;
    std::string shot_;  // the screenshot the last line asked for
    double last_ = 0;
    bool started_ = false, active_ = true, redraw_ = true, ended_ = false;
    long frames_ = 0;
};

Host& host() {
    static Host h;
    return h;
}

std::string whereText;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int td_start() { return host().start() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void td_frame() { host().frame(); }
// Reads one more manifest of the art (after the first frame, when the page is idle): 1 while more
// are left.
EMSCRIPTEN_KEEPALIVE int td_read_art() { return host().readArt() && !host().artRead() ? 1 : 0; }
// kind: 0 down, 1 move, 2 up; in design-area units.
EMSCRIPTEN_KEEPALIVE void td_pointer(int kind, double x, double y) { host().pointer(kind, x, y); }
EMSCRIPTEN_KEEPALIVE void td_key(const char* name) { host().key(name); }
EMSCRIPTEN_KEEPALIVE void td_active(int on) { host().setActive(on != 0); }
EMSCRIPTEN_KEEPALIVE void td_network_changed() { host().networkChanged(); }
EMSCRIPTEN_KEEPALIVE void td_resized() { host().resized(); }

// For the page's tests: where a tap reaches a clip ("x y", or "" when nothing can be tapped),
// a record's field as JSON, the screen shown, whether the game is at rest, frame figures.
EMSCRIPTEN_KEEPALIVE const char* td_where(const char* path) {
    double x = 0, y = 0;
    whereText = host().where(path, x, y) ? std::to_string(x) + " " + std::to_string(y) : "";
    return whereText.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* td_field(const char* record, const char* name) {
    whereText = host().field(record, name);
    return whereText.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* td_screen() {
    whereText = host().screen();
    return whereText.c_str();
}
EMSCRIPTEN_KEEPALIVE int td_quiet() { return host().quiet() ? 1 : 0; }
// A play script in the page: start it (a path in the page's file system and the system the game
// believes it runs on; "" or why not), run it line by line, and read how it ended (JSON, see Host).
EMSCRIPTEN_KEEPALIVE const char* td_script_start(const char* path, const char* os) {
    whereText = host().startScript(path, os);
    return whereText.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* td_script_step() {
    whereText = host().stepScript();
    return whereText.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* td_script_finish() {
    whereText = host().finishScript();
    return whereText.c_str();
}
EMSCRIPTEN_KEEPALIVE void td_redraw() { host().redraw(); }
EMSCRIPTEN_KEEPALIVE double td_frames_drawn() { return double(host().framesDrawn()); }

}  // extern "C"

int main() { return 0; }
