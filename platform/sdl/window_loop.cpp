#include "window_loop.h"

#include <SDL2/SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <set>

#include "display/art_loader.h"
#include "display/internal/host_stage.h"
#include "display/internal/inspect.h"
#include "platform/sdl/desktop_app.h"
#include "platform/sdl/desktop_browser.h"
#include "platform/sdl/first_frame_pictures.h"
#include "platform/sdl/mixer_sound.h"
#include "platform/sdl/network_linux.h"
#include "platform/sdl/null_ads.h"
#include "platform/sdl/quit_signals.h"
#include "platform/sdl/save_reset.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sqlite_store.h"
#include "platform/sdl/svg_pictures.h"
#include "platform/sdl/views_ahead.h"

namespace sdl {

namespace {

constexpr std::int64_t kLongestStepMs = 250;  // after a stall the game skips time rather than races
constexpr std::int64_t kFrameMs = 16;         // pacing of redraws while something moves
constexpr std::int64_t kEarlyMs = 1;          // how early a timed sleep may end and still count as done
// Half the design area each way: below it the game's texts and buttons are too small to use.
constexpr int kMinWidth = int(display::Stage::kWidth) / 2, kMinHeight = int(display::Stage::kHeight) / 2;

std::string saveFolder(const WindowOptions& o) {
    if (!o.saveDir.empty()) return o.saveDir;
    char* pref = SDL_GetPrefPath("TwelveDoors", "TwelveDoors");
    if (!pref) return ".";
    std::string dir = pref;
    SDL_free(pref);
    return dir;
}

// The window's SDL objects, destroyed in the right order whatever way the run ends.
struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~Window() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        // Video and events only: the audio is the sound player's, which may still be giving up
        // on a device that failed to open (see MixerSound), and nothing waits for that.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

// The event loop's state between events.
class Loop {
public:
    Loop(SDL_Window* window, SDL_Renderer* renderer, display::HostStage& stage, display::HostedGame& game,
         SdlCanvas& canvas, DesktopApp& app, LinuxNetwork& network, DesktopBrowser& browser, const QuitSignals& signals,
         bool firstFrameOnly)
        : window_(window), renderer_(renderer), stage_(stage), game_(game), canvas_(canvas), app_(app),
          network_(network), browser_(browser), signals_(signals), firstFrameOnly_(firstFrameOnly) {}

    // Runs for `ms` only, and says what the loop did from `from` on (WindowOptions::runForMs).
    void measure(std::int64_t ms, std::int64_t from) {
        runUntil_ = std::int64_t(SDL_GetTicks64()) + ms;
        statsFrom_ = std::int64_t(SDL_GetTicks64()) + from;
    }

    void run() {
        // The game's time, in ms of SDL's clock: where the stage was last advanced to.
        std::int64_t last = std::int64_t(SDL_GetTicks64());
        network_.poll(last);
        while (!quit_ && !app_.quitRequested()) {
            SDL_Event ev;
            int wait = waitMs();
            ++wakes_;
            // Nothing to do before the next input: asleep until then (a signal wakes the loop
            // through QuitSignals' event).
            bool input = wait < 0 ? SDL_WaitEvent(&ev) : wait > 0 ? SDL_WaitEventTimeout(&ev, wait) : SDL_PollEvent(&ev);
            if (input) {
                handle(ev);
                while (!quit_ && SDL_PollEvent(&ev)) handle(ev);
            }
            if (signals_.received()) requestQuit();
            const std::int64_t now = std::int64_t(SDL_GetTicks64());
            std::int64_t elapsed = std::max<std::int64_t>(now - last, 0);
            // A sleep that ran its course reached what it was for, even when the system woke the
            // loop a millisecond early: waking again for that millisecond would be a second
            // wake-up per frame. The game's time runs ahead of SDL's clock by that, never more.
            if (!input && wait > 0) elapsed = std::max(elapsed, std::min<std::int64_t>(wait, now + kEarlyMs - last));
            // A planned sleep is time that passed; beyond it, a stall is skipped rather than raced.
            const std::int64_t longest = kLongestStepMs + std::max(wait, 0);
            if (elapsed > longest) {
                stage_.advance(longest);
                last = now;
            } else {
                stage_.advance(elapsed);
                last += elapsed;
            }
            network_.poll(now);
            browser_.poll();           // a page that did not open after all
            stage_.processArrivals();  // in case a network notice moved a clip
            if (stage_.dirty() || pointerMoved_) updateCursor();
            if (stage_.dirty() || redraw_) draw();
            reportFaults();
            if (firstFrameOnly_ && frames_ > 0) requestQuit();
            if (runUntil_ && !measuring_ && now >= statsFrom_) startStats();
            if (runUntil_ && now >= runUntil_) {
                reportStats(now);
                runUntil_ = 0;
                requestQuit();
            }
        }
    }

    // Where the pictures of the views to come are rasterised ahead.
    void prepareAheadIn(SvgFiles& files) { files_ = &files; }

    // The renderer is SDL's software one, drawing on the window's surface.
    void drawsOnWindowSurface() { software_ = true; }

    // Called once, when the first frame has been presented.
    void onFirstFrame(std::function<void()> then) { firstFrame_ = std::move(then); }

private:
    // Names the game looked up and the art lacks, and uses of clips that were gone: each said
    // once on stderr, as a headless run lists them, so that a renamed instance is not a silently
    // dead hotspot.
    void reportFaults() {
        report(stage_.misses(), reportedMisses_, "looked up by the game and missing in the art");
        report(stage_.deadUses(), reportedDeadUses_, "used after it was gone");
    }
    static void report(const std::set<std::string>& now, std::set<std::string>& said, const char* what) {
        if (now.size() == said.size()) return;  // both only grow
        for (const std::string& s : now)
            if (said.insert(s).second) std::fprintf(stderr, "twelvedoors: %s: %s\n", what, s.c_str());
    }
    std::set<std::string> reportedMisses_, reportedDeadUses_;

    // How long to sleep waiting for an event: until the stage next has something to do (a timer,
    // a tween's end or the next frame while tweens move things, the next tick only when a tick can
    // change anything), or -1 for until the next input. The network is read when the loop wakes
    // anyway, never a reason to wake it.
    int waitMs() const {
        if (stage_.dirty() || redraw_) return 0;
        std::int64_t due = stage_.nextWake(kFrameMs);
        // A measured run wakes when its measure starts and ends, too.
        std::int64_t measureDue = !runUntil_ ? -1 : (measuring_ ? runUntil_ : statsFrom_) - std::int64_t(SDL_GetTicks64());
        if (due == display::Clock::kNever && measureDue < 0) return -1;
        std::int64_t wait = due == display::Clock::kNever ? 60000 : due - stage_.now();
        if (measureDue >= 0) wait = std::min(wait, measureDue);
        return int(std::clamp<std::int64_t>(wait, 0, 60000));
    }

    static double cpuMs() {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
    }
    void startStats() {
        measuring_ = true;
        wakes_ = presents_ = 0;
        presentedPixels_ = 0;
        cpuFrom_ = cpuMs();
        statsStart_ = std::int64_t(SDL_GetTicks64());
    }
    void reportStats(std::int64_t now) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        std::printf("rest-stats ms %lld wakes %ld presents %ld presented-frames %.3f cpu-ms %.1f screen %s\n",
                    static_cast<long long>(now - statsStart_), wakes_, presents_,
                    presentedPixels_ / std::max(1.0, double(w) * h), cpuMs() - cpuFrom_,
                    game_.shellClip().currentLabel().c_str());
        std::fflush(stdout);
    }

    // A point of the window, as fractions of its size, to the design area. A press outside the
    // design area (in a band beside it) reaches nothing; a move or release there (a finger
    // dragged off the side) is held at the design area's edge.
    void toDesign(double fx, double fy, double& x, double& y, bool press = false) const {
        const int ow = std::max(canvas_.outputWidth(), 1), oh = std::max(canvas_.outputHeight(), 1);
        SDL_Rect a = canvas_.designArea();
        if (a.w <= 0 || a.h <= 0) a = SDL_Rect{0, 0, ow, oh};  // before the first frame
        x = (fx * ow - a.x) * display::Stage::kWidth / a.w;
        y = (fy * oh - a.y) * display::Stage::kHeight / a.h;
        const bool outside = x < 0 || y < 0 || x >= display::Stage::kWidth || y >= display::Stage::kHeight;
        if (outside && press) {
            x = y = kNowhere;
        } else if (outside) {
            x = std::clamp(x, 0.0, display::Stage::kWidth - 0.5);
            y = std::clamp(y, 0.0, display::Stage::kHeight - 0.5);
        }
    }
    void windowToDesign(int wx, int wy, double& x, double& y, bool press = false) const {
        int w = 1, h = 1;
        SDL_GetWindowSize(window_, &w, &h);
        toDesign(double(wx) / std::max(w, 1), double(wy) / std::max(h, 1), x, y, press);
    }
    static constexpr double kNowhere = -100000;

    void setActive(bool on) {
        if (on == active_) return;  // focus and minimise both report one change: tell the game once
        active_ = on;
        if (on)
            game_.activate();
        else
            game_.deactivate();
    }

    // Asked to end from outside: the game keeps what it must first. When the game ends the app
    // itself (app_.quit()) it has done so already.
    void requestQuit() {
        if (quit_) return;
        quit_ = true;
        game_.quit();
    }

    void toggleFullscreen() {
        bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
        if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            std::fprintf(stderr, "cannot switch fullscreen: %s\n", SDL_GetError());
        redraw_ = true;
    }

    void handle(const SDL_Event& ev) {
        double x, y;
        switch (ev.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING: requestQuit(); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
                windowToDesign(ev.button.x, ev.button.y, x, y, ev.type == SDL_MOUSEBUTTONDOWN);
                if (ev.type == SDL_MOUSEBUTTONDOWN)
                    stage_.pointerDown(x, y);
                else
                    stage_.pointerUp(x, y);
                mouseInside_ = pointerMoved_ = true;
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                windowToDesign(ev.motion.x, ev.motion.y, x, y);
                stage_.pointerMove(x, y);
                mouseInside_ = pointerMoved_ = true;
                break;
            case SDL_FINGERDOWN:
                if (finger_) break;  // one point at a time: later fingers are ignored
                finger_ = ev.tfinger.fingerId;
                toDesign(ev.tfinger.x, ev.tfinger.y, x, y, true);
                stage_.pointerDown(x, y);
                break;
            case SDL_FINGERMOTION:
                if (finger_ != ev.tfinger.fingerId) break;
                toDesign(ev.tfinger.x, ev.tfinger.y, x, y);
                stage_.pointerMove(x, y);
                break;
            case SDL_FINGERUP:
                if (finger_ != ev.tfinger.fingerId) break;
                finger_.reset();
                toDesign(ev.tfinger.x, ev.tfinger.y, x, y);
                stage_.pointerUp(x, y);
                break;
            case SDL_KEYDOWN:
                if (ev.key.repeat) break;
                if (KeyUse use = keyUse(ev.key.keysym.sym, ev.key.keysym.mod); use != KeyUse::Game) {
                    if (use == KeyUse::Fullscreen) toggleFullscreen();
                    break;
                }
                game_.key(ev.key.keysym.sym == SDLK_AC_BACK ? "Back" : SDL_GetKeyName(ev.key.keysym.sym));
                break;
            case SDL_APP_WILLENTERBACKGROUND: setActive(false); break;
            case SDL_APP_DIDENTERFOREGROUND: setActive(true); break;
            case SDL_RENDER_DEVICE_RESET: canvas_.dropTextures(); redraw_ = true; break;
            case SDL_RENDER_TARGETS_RESET: redraw_ = true; break;
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_FOCUS_LOST: setActive(false); break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_FOCUS_GAINED: setActive(true); break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_EXPOSED: redraw_ = true; break;
                    case SDL_WINDOWEVENT_LEAVE: mouseInside_ = false; pointerMoved_ = true; break;
                    default: break;
                }
                break;
            default: break;
        }
    }

    // The hand over anything marked tappable, as long as the mouse is the pointer.
    void updateCursor() {
        pointerMoved_ = false;
        bool hand = false;
        if (mouseInside_ && !finger_)
            for (const display::Clip& c : stage_.tapPath(stage_.pointerX(), stage_.pointerY()))
                if (display::marksTappable(c)) {
                    hand = true;
                    break;
                }
        if (hand == hand_) return;
        hand_ = hand;
        if (!handCursor_) handCursor_.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND));
        if (!arrowCursor_) arrowCursor_.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW));
        SDL_SetCursor(hand ? handCursor_.get() : arrowCursor_.get());
    }

    void draw() {
        if (redraw_) canvas_.invalidate();  // the output lost its pixels, or its size changed
        canvas_.setKeepProportions(app_.keepsProportions());
        // The software renderer draws on the window's surface, which a resize makes anew.
        if (software_) canvas_.setTarget(SDL_GetWindowSurface(window_));
        canvas_.beginFrame(0x000000ff);
        stage_.render(canvas_);
        if (software_ && canvas_.drawsStraight()) {
            // Only the rectangles drawn reach the screen, and nothing when nothing shown changed.
            canvas_.finishFrame();
            SDL_RenderFlush(renderer_);
            const std::vector<SDL_Rect>& rects = canvas_.drawnRects();
            if (!rects.empty()) {
                SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
                ++presents_;
                for (const SDL_Rect& r : rects) presentedPixels_ += double(r.w) * r.h;
            }
        } else {
            canvas_.endFrame();
            ++presents_;
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(renderer_, &w, &h);
            presentedPixels_ += double(w) * h;
        }
        stage_.clearDirty();
        redraw_ = false;
        if (++frames_ == 1 && firstFrame_) firstFrame_();
        prepareAhead();
    }

    // The pictures of the views the player can open next are rasterised on the files' own thread
    // before they open (looked for at most a few times a second; each asked for once), and made
    // into textures once they are ready.
    void prepareAhead() {
        if (!files_ || frames_ < 2) return;  // the first frame's own list is still being taken
        std::int64_t now = std::int64_t(SDL_GetTicks64());
        if (now - lastAhead_ < 250) return;
        lastAhead_ = now;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        PicturesAhead ahead = picturesAhead(stage_, game_.alias("level"), w / display::Stage::kWidth,
                                            h / display::Stage::kHeight);
        files_->prepareAhead(ahead.upright, ahead.posed);
        // What the files have ready since the last look becomes textures now, between frames, a
        // few at a time, so that the view's first frame only draws.
        canvas_.uploadAhead(ahead.upright, ahead.posed, kUploadsAhead);
    }
    static constexpr int kUploadsAhead = 8;  // some 0.2 ms each for a full-screen picture

    struct CursorFree {
        void operator()(SDL_Cursor* c) const { SDL_FreeCursor(c); }
    };

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    display::HostStage& stage_;
    display::HostedGame& game_;
    SdlCanvas& canvas_;
    DesktopApp& app_;
    LinuxNetwork& network_;
    DesktopBrowser& browser_;
    const QuitSignals& signals_;
    const bool firstFrameOnly_;
    long frames_ = 0;
    long wakes_ = 0, presents_ = 0;
    SvgFiles* files_ = nullptr;
    std::int64_t lastAhead_ = 0;
    double presentedPixels_ = 0;
    std::int64_t runUntil_ = 0, statsFrom_ = 0, statsStart_ = 0;
    double cpuFrom_ = 0;
    bool measuring_ = false;
    bool quit_ = false, active_ = true, redraw_ = true, software_ = false;
    bool mouseInside_ = false, pointerMoved_ = false, hand_ = false;
    std::optional<SDL_FingerID> finger_;
    std::unique_ptr<SDL_Cursor, CursorFree> handCursor_, arrowCursor_;
    std::function<void()> firstFrame_;
};

}  // namespace

KeyUse keyUse(SDL_Keycode key, std::uint16_t mod) {
    bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    if (key == SDLK_F11 || (enter && (mod & KMOD_ALT) && !(mod & (KMOD_CTRL | KMOD_SHIFT | KMOD_GUI))))
        return KeyUse::Fullscreen;
    switch (key) {
        case SDLK_LSHIFT: case SDLK_RSHIFT: case SDLK_LCTRL: case SDLK_RCTRL:
        case SDLK_LALT: case SDLK_RALT: case SDLK_LGUI: case SDLK_RGUI: return KeyUse::Chord;
        default: return KeyUse::Game;
    }
}

int runWindow(const WindowOptions& options) {
    std::error_code folderError;
    if (!std::filesystem::is_directory(options.artDir, folderError)) {
        std::fprintf(stderr, "twelvedoors: there is no art folder %s\n", options.artDir.c_str());
        return 1;
    }
    // The art is read and checked while SDL makes the window (each takes a while, neither needs
    // the other); the window stays hidden until the art and the save folder are known to be good,
    // so that nothing is shown for art that is refused. Meanwhile too, the pictures of the last
    // start's first frame are rasterised (see first_frame_pictures.h). (The futures wait for
    // their threads on every way out.)
    const std::string saveDir = saveFolder(options);
    const std::string firstFrameList = saveDir + "/first-frame-pictures.txt";
    SvgPictures pictures(options.artDir);
    // A first start has no list yet: it takes the one shipped with the art, the loading screen's.
    std::error_code listError;
    const bool ownList = std::filesystem::exists(firstFrameList, listError);
    std::future<std::vector<Raster>> firstFrame = std::async(std::launch::async, [&] {
        const int ww = std::max(options.width, kMinWidth), wh = std::max(options.height, kMinHeight);
        // An output of up to twice the window's size each way (a screen of high pixel density).
        std::vector<Raster> list = ownList ? readFirstFramePictures(firstFrameList, 2 * ww, 2 * wh)
                                           : readShippedFirstFramePictures(options.artDir + "/first-frame-pictures.txt", ww, wh);
        for (const Raster& r : list) pictures.files().prepare(r);
        return list;
    });
    // And SDL2_mixer's thirty libraries are loaded, for the sound player to come (see MixerSound).
    std::future<void> mixer = std::async(std::launch::async, MixerSound::loadLibrary);
    display::Library lib;
    std::future<std::vector<display::ArtError>> art =
        std::async(std::launch::async, [&] { return display::loadArt(options.artDir, lib); });
    if (!options.makeGame) {
        std::fprintf(stderr, "no game to run\n");
        return 1;
    }

    // SDL turns the screen saver off by default; the game decides instead (App::keepAwake).
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // SIGTERM and SIGINT are the loop's to turn into a quit request, with the game's save.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The software renderer draws into the window's own surface. Left to itself SDL would back that
    // surface with a texture of an OpenGL renderer, loading the whole GL stack (some 70 MiB with
    // Mesa) for a copy per frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    QuitSignals signals;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "cannot start SDL video: %s\n", SDL_GetError());
        return 1;
    }
    // The loop may sleep until its next input: a signal wakes it with an event of its own.
    signals.onArrival([] {
        SDL_Event ev{};
        ev.type = SDL_USEREVENT;
        SDL_PushEvent(&ev);
    });
    Window win;
    win.window = SDL_CreateWindow("Twelve Doors", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(options.width, kMinWidth), std::max(options.height, kMinHeight),
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!win.window) {
        std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    win.renderer = SDL_CreateRenderer(win.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!win.renderer) win.renderer = SDL_CreateRenderer(win.window, -1, SDL_RENDERER_SOFTWARE);
    if (!win.renderer) {
        std::fprintf(stderr, "cannot draw in the window: %s\n", SDL_GetError());
        return 1;
    }
    // Only now: making the renderer may make the window anew, and the system's window would then
    // have lost the hint.
    SDL_SetWindowMinimumSize(win.window, kMinWidth, kMinHeight);
    auto faults = art.get();
    if (!faults.empty()) {
        for (auto& f : faults) std::fprintf(stderr, "%s\n", f.text().c_str());
        return 1;
    }
    // The save folder is checked (and a reset done) once the art is known to be good and before
    // the window shows, so that a mistyped --save-dir is said plainly and nothing is drawn for a
    // game that cannot keep its progress.
    std::error_code ec;
    std::filesystem::create_directories(saveDir, ec);
    if (!std::filesystem::is_directory(saveDir, ec)) {
        std::fprintf(stderr, "twelvedoors: cannot keep saves in %s: %s\n", saveDir.c_str(),
                     ec ? ec.message().c_str() : "it is not a folder");
        return 1;
    }
    if (options.reset) {
        ResetResult r = moveSaveAside(saveDir);
        if (!r.problem.empty()) {
            std::fprintf(stderr, "twelvedoors: %s\n", r.problem.c_str());
            return 1;
        }
        if (r.moved)
            std::fprintf(stderr, "twelvedoors: the save file was moved to %s; this is a new game\n", r.movedTo.c_str());
        else
            std::fprintf(stderr, "twelvedoors: there was no save file in %s; this is a new game\n", saveDir.c_str());
    }

    SDL_ShowWindow(win.window);

    SqliteStoreProvider stores(saveDir + "/save.db");
    MixerSound sound(lib);
    LinuxNetwork network;
    // A page that failed to open is heard of on another thread: it wakes the loop to say so.
    DesktopBrowser browser(lib.root, [] {
        SDL_Event ev{};
        ev.type = SDL_USEREVENT;
        SDL_PushEvent(&ev);
    });
    DesktopApp app(saveDir + "/preferences.json");
    NullAds ads;
    const std::vector<Raster> lastFirstFrame = firstFrame.get();  // the pictures are the stage's from here
    display::HostStage stage(lib, pictures);
    SdlCanvas canvas(win.renderer, lib, {}, &pictures.files());
    // Only what changed is drawn: the software renderer's window surface keeps its pixels between
    // frames; an accelerated renderer's output does not, so the frame is kept in a texture.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(win.renderer, &info);
    canvas.setFrames((info.flags & SDL_RENDERER_SOFTWARE) ? SdlCanvas::Frames::Changes
                                                          : SdlCanvas::Frames::ChangesViaTexture);
    display::Services services{stores, sound, network, browser, ads, app};
    std::unique_ptr<display::HostedGame> game;
    try {
        game = options.makeGame(stage, services);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\nthe game cannot start with the art in %s\n", e.what(), options.artDir.c_str());
        return 1;
    }
    game->start();

    Loop loop(win.window, win.renderer, stage, *game, canvas, app, network, browser, signals, options.firstFrameOnly);
    if (options.runForMs > 0) loop.measure(options.runForMs, options.statsFromMs);
    if (info.flags & SDL_RENDERER_SOFTWARE) loop.drawsOnWindowSurface();
    loop.prepareAheadIn(pictures.files());
    loop.onFirstFrame([&] {
        if (options.firstFrameOnly) {
            // When the frame was shown, for timing a start from its exec (steady clock, in ns).
            std::printf("first-present-ns %lld\n",
                        static_cast<long long>(std::chrono::steady_clock::now().time_since_epoch().count()));
            std::fflush(stdout);
        }
        pictures.files().dropPrepared();
        const std::vector<Raster>& asked = pictures.files().firstAsked();
        if (asked != lastFirstFrame || !ownList) writeFirstFramePictures(firstFrameList, asked);
    });
    loop.run();
    sound.stopAll();
    return 0;
}

}  // namespace sdl
