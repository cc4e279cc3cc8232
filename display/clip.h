// A clip: a handle to one node of the display tree.
//
// A clip that is gone. Handles are checked: a clip that ceased to exist (its parent left the
// frames it lives on, or it was removed) answers exists() == false; every operation on it does
// nothing and every query returns a neutral value, so game state may keep handles as long as it
// likes. Using such a handle is still recorded on the stage, with the operation and the path the
// clip had, when the use means the game believes the clip is there: whatever changes it (a frame
// move, a property, a handler, a script, a child looked up) and the queries whose answer steers
// the game (frame, label, playing, text, value, overlap). Silent are the questions code asks to
// find out whether a clip is still there or where it is (exists, name, parent, path, visible,
// alpha, glow, position, bounds, handler count) and the operations whose aim already holds for a
// clip that is gone (remove, off, offAll, stopDrag). A handle that never named a clip (the result
// of a lookup that missed, already recorded as a miss) records nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <string>
#include <vector>

#include "canvas.h"
#include "library.h"

namespace display {

struct Node;

enum class EventType { Tap, Press, Release, Tick };

class Clip;

class Handler;

struct Event {
    EventType type = EventType::Tap;
    Clip* target = nullptr;   // the innermost clip under the pointer
    Clip* current = nullptr;  // the clip the handler was registered on
    double stageX = 0, stageY = 0;
    const Handler* handler = nullptr;  // the handler running, so that it can remove itself
};

// A handler with identity. A handler made from a plain function is the same handler every time;
// Handler::fresh makes a distinct one on every call (the handlers of a factory).
class Handler {
public:
    using Fn = std::function<void(const Event&)>;
    Handler(void (*fn)(const Event&));
    static Handler fresh(Fn fn);
    // Identity given by the caller: the same key is the same handler.
    static Handler keyed(const void* key, Fn fn);

    // The handler that calls `Method` on `self`: the same handler for the same object and method,
    // so registering it again at every level start keeps one. Method takes () or (const Event&).
    template <auto Method, class T>
    static Handler of(T* self) {
        static const char key = 0;
        return Handler(&key, reinterpret_cast<std::uintptr_t>(self), [self](const Event& e) {
            if constexpr (std::is_invocable_v<decltype(Method), T*, const Event&>)
                (self->*Method)(e);
            else
                (self->*Method)();
        });
    }

    bool sameAs(const Handler& o) const { return key_ == o.key_ && serial_ == o.serial_; }
    void operator()(const Event& e) const { fn_(e); }

private:
    Handler(const void* key, std::uint64_t serial, Fn fn) : key_(key), serial_(serial), fn_(std::move(fn)) {}
    const void* key_ = nullptr;
    std::uint64_t serial_ = 0;
    Fn fn_;
};

using Script = std::function<void()>;

struct ClipAnchor;

class Clip {
public:
    Clip() = default;

    bool exists() const;
    explicit operator bool() const { return exists(); }
    bool operator==(const Clip& o) const;
    bool operator!=(const Clip& o) const { return !(*this == o); }

    std::string name() const;
    Clip parent() const;
    // Instance path from the root, names joined by '/', for messages.
    std::string path() const;

    // A direct child by instance name (clip or text field). A miss is logged on the stage.
    Clip child(const std::string& name) const;
    // A descendant by names joined by '/'.
    Clip find(const std::string& path) const;
    int childIndex(const Clip& child) const;  // -1 when not a child
    void setChildIndex(const Clip& child, int index) const;
    void bringToFront() const;  // to the top of its parent
    void remove() const;

    // Timeline. Frames count from 1; a label the clip lacks is logged on the stage.
    int totalFrames() const;
    int currentFrame() const;
    std::string currentLabel() const;  // the label at or before the current frame, "" if none
    bool isPlaying() const;
    void play() const;
    void stop() const;
    void gotoAndStop(int frame) const;
    void gotoAndStop(const std::string& label) const;
    void gotoAndPlay(int frame) const;
    void gotoAndPlay(const std::string& label) const;
    void nextFrame() const;
    void prevFrame() const;

    // Label scripts: one script per frame of this clip; a later attach replaces the earlier one.
    void setFrameScript(int frame, Script s) const;
    void setLabelScript(const std::string& label, Script s) const;

    // Properties.
    bool visible() const;
    void setVisible(bool v) const;
    double alpha() const;
    void setAlpha(double a) const;
    double x() const;
    double y() const;
    void setX(double v) const;
    void setY(double v) const;
    void setPos(double x, double y) const;
    double scaleX() const;
    void setScale(double sx, double sy) const;
    double rotation() const;  // degrees
    void setRotation(double degrees) const;
    std::optional<Glow> glow() const;
    void setGlow(std::optional<Glow> g) const;

    // Text fields.
    std::string text() const;
    void setText(const std::string& t) const;

    // A number the game hangs on a clip (a puzzle part's index, ...).
    double value(const std::string& key, double fallback = 0) const;
    void setValue(const std::string& key, double v) const;

    // Pointer input.
    void setMouseEnabled(bool on) const;
    void setMouseChildren(bool on) const;
    void setButtonMode(bool on) const;  // "marked tappable": shows the hand cursor
    void on(EventType type, const Handler& h) const;
    void off(EventType type, const Handler& h) const;
    void offAll(EventType type) const;  // stops listening altogether
    int handlerCount(EventType type) const;

    // Geometry in design-area coordinates.
    Rect bounds() const;  // bounding box of what is drawn, empty when nothing
    bool hitTestObject(const Clip& other) const;
    void globalToLocal(double gx, double gy, double& x, double& y) const;
    double mouseX() const;  // the pointer in this clip's coordinates

    void startDrag() const;  // follows the pointer, centred on it
    void stopDrag() const;

private:
    friend std::shared_ptr<Node> nodeOf(const Clip& clip);
    friend Clip clipOf(const Node& node);
    friend void noteDeadUse(const Clip& clip, const std::string& op);
    explicit Clip(std::shared_ptr<ClipAnchor> anchor) : anchor_(std::move(anchor)) {}
    std::shared_ptr<ClipAnchor> anchor_;
};

}  // namespace display
