/*
 * Runs a one-page game on a display stage and answers queries about its state. start() reads the
 * stored tap count and hangs scripts on the shell's labels: a1 waits for the loader, then a2 calls
 * page(), which wires the buttons. Progress lives mostly in the clips' current frames, which
 * hintPlan() and field() read back; only the tap count is a member, and save() alone writes it to
 * the store.
 */
#include "demo_game.h"

#include "display/internal/inspect.h"

namespace demo {

using display::Clip;
using display::Event;
using display::EventType;
using display::Handler;

DemoGame::DemoGame(display::Stage& stage, const display::Services& services) : stage_(stage), services_(services) {}

void DemoGame::start() {
    shell_ = stage_.create("GameClass", "GameClass");
    shell_.gotoAndStop("a1");
    auto& store = services_.stores.open("demo");
    // With nothing stored, taps_ keeps its initial 0.
    if (auto v = store.get("taps")) taps_ = v->get<int>();
    Clip loader = shell_.child("loader");
    // Input stays locked from a1 until the loader reaches "done", and that script both unlocks it
    // and moves the shell on to a2.
    shell_.setLabelScript("a1", [this, loader]() {
        stage_.setInputLocked(true);
        loader.setLabelScript("done", [this] {
            stage_.setInputLocked(false);
            shell_.gotoAndStop("a2");
        });
    });
    shell_.setLabelScript("a2", [this] { page(); });
}

void DemoGame::page() {
    Clip lamp = shell_.child("lamp");
    Clip dial = shell_.child("dial");
    Clip counter = shell_.child("counter");
    counter.setText(std::to_string(taps_));
    shell_.child("hidden_btn").setVisible(false);
    // The empty handler makes the clip a tap target without any effect; pad and strip below do the
    // same.
    shell_.child("covered_btn").on(EventType::Tap, Handler::fresh([](const Event&) {}));
    // A small dot with a wide hit area, and a button of which a mask shows a part.
    shell_.child("pad").on(EventType::Tap, Handler::fresh([](const Event&) {}));
    shell_.child("strip").on(EventType::Tap, Handler::fresh([](const Event&) {}));
    shell_.child("switch").on(EventType::Tap, Handler::fresh([this, lamp](const Event&) {
        services_.sound.play("button");
        // Frame 1 is off and 2 is on; hintPlan() and field() rely on this.
        lamp.gotoAndStop(lamp.currentFrame() == 1 ? 2 : 1);
        ++taps_;
        shell_.child("counter").setText(std::to_string(taps_));
    }));
    shell_.child("dial_btn").on(EventType::Tap, Handler::fresh([dial](const Event&) {
        // Steps one frame and wraps: with 10 frames, 3 gives 4 and 10 gives 10 % 10 + 1 = 1.
        dial.gotoAndStop(dial.currentFrame() % dial.totalFrames() + 1);
    }));
    Clip piece = shell_.child("piece");
    piece.on(EventType::Press, Handler::fresh([piece](const Event&) { piece.startDrag(); }));
    piece.on(EventType::Release, Handler::fresh([this, piece](const Event&) {
        piece.stopDrag();
        Clip slot = shell_.child("slot");
        // A miss leaves the piece where it was dropped and the slot on frame 1, so the drag hint
        // stays.
        if (piece.hitTestObject(slot)) slot.gotoAndStop(2);
    }));
    shell_.child("lock_btn").on(EventType::Tap, Handler::fresh([this](const Event&) {
        stage_.setInputLocked(true);
        stage_.after(500, [this] { stage_.setInputLocked(false); });
    }));
    shell_.child("save_btn").on(EventType::Tap, Handler::fresh([this](const Event&) { save(); }));
    shell_.child("link_btn").on(EventType::Tap, Handler::fresh([this](const Event&) {
        services_.browser.open("https://example.org/walkthrough");
    }));
}

display::HintPlan DemoGame::hintPlan() const {
    using State = display::HintPlan::State;
    // Differs from the State::None at the end: here following the hint simply holds, there it
    // reports that none is available.
    if (shell_.currentLabel() != "a2") return {};
    // Tested before the slot, so switching the lamp off again brings this hint back even with the
    // piece placed.
    if (shell_.child("lamp").currentFrame() == 1)
        return {.state = State::Follow, .about = "Switch the lamp on.", .glow = "lamp", .gestures = {{"tap", "switch"}, {"settle"}}};
    if (shell_.child("slot").currentFrame() == 1)
        return {.state = State::Follow,
                .about = "Drag the piece into its slot.",
                .glow = "slot_glow",
                .gestures = {{"drag", "piece", "slot"}, {"settle"}}};
    return {.state = State::None};
}

void DemoGame::deactivate() { services_.sound.stopAll(); }
void DemoGame::activate() { services_.sound.playLoop("bg"); }
void DemoGame::quit() { save(); }

void DemoGame::save() {
    auto& store = services_.stores.open("demo");
    store.set("taps", taps_);
    store.flush();
}
void DemoGame::key(const std::string& name) {
    services_.sound.play("key " + name);
    // A fault on purpose, for the runner's own tests: the hidden button is taken away, then shown
    // through the handle kept from before.
    if (name == "Menu") {
        Clip button = shell_.child("hidden_btn");
        button.remove();
        button.setVisible(true);
    }
}

Clip DemoGame::alias(const std::string& name) const { return name == "page" ? shell_ : Clip(); }

std::optional<display::Value> DemoGame::field(const std::string& record, const std::string& name) const {
    if (record == "session" && name == "taps") return display::Value(taps_);
    // The empty first element puts the lamp at index 1; frame 2 reads as 1, frame 1 as 0.
    if (record == "part" && name == "lamps") return display::Value::array({"", display::childIfAny(shell_, "lamp").currentFrame() - 1});
    return std::nullopt;
}

}  // namespace demo
