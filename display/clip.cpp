// Clip handles: every operation checks that the clip still exists, and records a late use (see
// "A clip that is gone" in clip.h).
#include "display/clip.h"

#include <algorithm>
#include <atomic>

#include "display/internal/host_stage.h"
#include "display/internal/inspect.h"
#include "display/internal/node.h"

namespace display {

namespace {
// Counts from 1, so serial 0 stays free for handlers known by their key alone (plain functions and
// Handler::keyed). A fresh handler has a null key, so its serial is all that tells it apart; the
// atomic counter keeps serials distinct even when threads ask at once.
std::uint64_t nextSerial() {
    static std::atomic<std::uint64_t> serial{1};
    return serial++;
}

// The one test of whether a clip still exists. A node that something else still holds counts as
// gone once its dead flag is set. The caller gets an owning pointer, so the node cannot be freed
// in the middle of an operation that removes it.
std::shared_ptr<Node> live(const std::shared_ptr<ClipAnchor>& a) {
    if (!a) return nullptr;
    auto n = a->node.lock();
    return n && !n->dead ? n : nullptr;
}

// Records `op` on a handle whose clip is gone; nothing for a handle that never had one.
void noteGone(const std::shared_ptr<ClipAnchor>& a, const std::string& op) {
    if (!a) return;
    // The anchor holds the record only weakly: a handle that outlives the record's owner finds
    // nothing to write to and stays quiet. The path comes from the anchor, since the node may no
    // longer be there to ask.
    if (auto record = a->deadUses.lock()) record->insert(op + " on " + (a->path.empty() ? "a clip" : a->path));
}

// Runs `f` on the live node, or returns `fallback` without a word (the silent queries).
template <class R, class F>
R with(const std::shared_ptr<ClipAnchor>& a, R fallback, F f) {
    auto n = live(a);
    return n ? f(*n) : fallback;
}
template <class F>
void with(const std::shared_ptr<ClipAnchor>& a, F f) {
    if (auto n = live(a)) f(*n);
}
// Like with(), but a clip that is gone records the use `op`.
template <class R, class F>
R use(const std::shared_ptr<ClipAnchor>& a, const std::string& op, R fallback, F f) {
    // The owning pointer lives until f returns, which is what makes it valid to hand f a bare
    // reference.
    auto n = live(a);
    if (!n) {
        noteGone(a, op);
        return fallback;
    }
    return f(*n);
}
template <class F>
void use(const std::shared_ptr<ClipAnchor>& a, const std::string& op, F f) {
    if (auto n = live(a))
        f(*n);
    else
        noteGone(a, op);
}

// Returns 0 for a label the symbol lacks. Frames count from 1, so callers can test the result as a
// truth value, and they leave the clip as it was on a miss.
int frameOf(Node& n, const std::string& label) {
    int f = n.sym->frameOfLabel(label);
    if (!f) n.stage->logMiss(n.path() + " label " + label + " (symbol " + n.sym->name + ")");
    return f;
}

// All pose setters end here. Each passes a full copy of the current pose with its own fields
// changed, so setX keeps the y, scale, rotation and alpha the clip had. The pose is marked as set
// by code even when the new value equals the old one.
void setPose(Node& n, const Pose& p) {
    n.pose = p;
    n.poseByCode = true;
    n.touch();
}

// Rectangles that do not meet give zero width or height, never a negative one: spans 0 to 10 and
// 20 to 30 give x0 = 20 and x1 = 10, and the width -10 becomes 0.
Rect intersect(const Rect& a, const Rect& b) {
    double x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    double x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return Rect{x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
}

// Grows the box `acc` (empty while `any` is false) to take in `r`.
void grow(Rect& acc, bool& any, const Rect& r) {
    // The first rectangle replaces acc outright; otherwise acc's starting value would count as
    // part of the drawn area.
    if (!any) {
        acc = r;
        any = true;
        return;
    }
    // The far edges must be worked out before acc.x and acc.y move. With acc at x 10, width 5 and
    // r at x 0, width 4, x2 is 15, then x becomes 0 and the width 15.
    double x2 = std::max(acc.x + acc.w, r.x + r.w), y2 = std::max(acc.y + acc.h, r.y + r.h);
    acc.x = std::min(acc.x, r.x);
    acc.y = std::min(acc.y, r.y);
    acc.w = x2 - acc.x;
    acc.h = y2 - acc.y;
}

// The box of everything drawn in n (under m), each leaf cut to the masks above it (`clip`, in
// design units, when `clipped`): what a mask hides does not count.
void leafBounds(const Node& n, const Matrix& m, Rect& acc, bool& any, bool clipped = false, Rect clip = {}) {
    // A hidden node ends the walk here, so its children add nothing either, whatever their own
    // flag says. Alpha plays no part: a fully transparent leaf still counts.
    if (!n.visible) return;
    Matrix here = m * Matrix::of(n.pose);
    if (n.sym->mask) {
        Rect mask = here.box(*n.sym->mask);
        // Masks nest by intersection. A turned mask counts as its upright bounding box. Since clip
        // and clipped are passed by value, a mask reaches this node's leaf and its descendants but
        // not its siblings.
        clip = clipped ? intersect(clip, mask) : mask;
        clipped = true;
    }
    const Leaf& leaf = n.sym->leaf;
    if (leaf.kind != LeafKind::None && !leaf.box.empty()) {
        Rect r = here.box(leaf.box);
        if (clipped) r = intersect(r, clip);
        // A leaf cut away completely is skipped, as its empty rectangle would still stretch acc to
        // the place where it lies.
        if (!r.empty()) grow(acc, any, r);
    }
    for (auto& c : n.children) leafBounds(*c.node, here, acc, any, clipped, clip);
}
}  // namespace

// The function's address is the key and the serial is 0, so wrapping the same function again gives
// an equal handler, which on() will not add twice and off() can find.
Handler::Handler(void (*fn)(const Event&)) : key_(reinterpret_cast<const void*>(fn)), serial_(0), fn_(fn) {}
Handler Handler::fresh(Fn fn) { return Handler(nullptr, nextSerial(), std::move(fn)); }
Handler Handler::keyed(const void* key, Fn fn) { return Handler(key, 0, std::move(fn)); }

std::shared_ptr<Node> nodeOf(const Clip& clip) { return live(clip.anchor_); }
// Handles made from one node share its anchor, so they all see the clip go at the same moment.
Clip clipOf(const Node& node) { return Clip(node.anchor); }
void noteDeadUse(const Clip& clip, const std::string& op) {
    if (!live(clip.anchor_)) noteGone(clip.anchor_, op);
}

bool Clip::exists() const { return live(anchor_) != nullptr; }
// Compares the live nodes, not the anchors. Handles whose clips are gone and handles that never
// had one all yield null, so they are equal to each other and to Clip().
bool Clip::operator==(const Clip& o) const { return live(anchor_) == live(o.anchor_); }

std::string Clip::name() const { return with(anchor_, std::string(), [](Node& n) { return n.name; }); }
Clip Clip::parent() const {
    return with(anchor_, Clip(), [](Node& n) { return n.parent ? clipOf(*n.parent) : Clip(); });
}
std::string Clip::path() const { return with(anchor_, std::string("(gone)"), [](Node& n) { return n.path(); }); }

// The first child with the name wins when several share it. After a miss the returned handle has
// no anchor, so further calls on it add no records beyond the miss logged here.
Clip Clip::child(const std::string& name) const {
    return use(anchor_, "child " + name, Clip(), [&](Node& n) {
        for (auto& c : n.children)
            if (c.node->name == name) return clipOf(*c.node);
        n.stage->logMiss(n.path() + "/" + name + " (in " + n.sym->name + " frame " + std::to_string(n.frame) + ")");
        return Clip();
    });
}

// Walks one name at a time through child(), which does the logging, and stops at the first name
// not found, so one bad path logs one miss. Empty parts are skipped: "a//b" and "a/b/" both reach
// b under a, and an empty path gives this clip itself.
Clip Clip::find(const std::string& path) const {
    Clip at = *this;
    std::size_t start = 0;
    // The test is <= because a trailing slash leaves start equal to the size; substr accepts that
    // position and gives an empty part, which ends the loop.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) at = at.child(part);
        if (!at || slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}

// Stays silent for a clip that is gone, on either side. setChildIndex relies on this, as it does
// its own recording.
int Clip::childIndex(const Clip& child) const {
    auto c = live(child.anchor_);
    return with(anchor_, -1, [&](Node& n) {
        for (int i = 0; i < int(n.children.size()); ++i)
            if (n.children[i].node == c) return i;
        return -1;
    });
}
// Either handle may be gone and each is recorded for itself. The index is the position the child
// has afterwards: moving A in A, B, C to index 2 erases it, leaving B, C, then inserts it at 2,
// giving B, C, A.
void Clip::setChildIndex(const Clip& child, int index) const {
    if (!live(child.anchor_)) noteGone(child.anchor_, "setChildIndex");
    use(anchor_, "setChildIndex", [&](Node& n) {
        int from = childIndex(child);
        if (from < 0) return;
        // Reached only when the child was found, so the list has at least one entry and the upper
        // bound is not below 0, as std::clamp requires.
        index = std::clamp(index, 0, int(n.children.size()) - 1);
        auto entry = n.children[from];
        n.children.erase(n.children.begin() + from);
        n.children.insert(n.children.begin() + index, entry);
        n.touch();
    });
}
// Children later in the list lie in front, so the last index is the top. A clip without a parent
// is left alone.
void Clip::bringToFront() const {
    use(anchor_, "bringToFront", [&](Node& n) {
        if (n.parent) clipOf(*n.parent).setChildIndex(*this, int(n.parent->children.size()) - 1);
    });
}
void Clip::remove() const { with(anchor_, [](Node& n) { n.detach(); }); }

int Clip::totalFrames() const { return use(anchor_, "totalFrames", 0, [](Node& n) { return n.totalFrames(); }); }
int Clip::currentFrame() const { return use(anchor_, "currentFrame", 0, [](Node& n) { return n.frame; }); }
// Picks the label with the highest frame not past the current one. With "idle" at 1 and "open" at
// 10, frame 5 gives "idle" and frame 12 gives "open". When two labels share a frame, the one met
// last in the list wins.
std::string Clip::currentLabel() const {
    return use(anchor_, "currentLabel", std::string(), [](Node& n) {
        std::string best;
        int bestFrame = 0;
        for (auto& [l, f] : n.sym->labels)
            if (f <= n.frame && f >= bestFrame) best = l, bestFrame = f;
        return best;
    });
}
bool Clip::isPlaying() const { return use(anchor_, "isPlaying", false, [](Node& n) { return n.playing; }); }
// A clip of a single frame has nothing to advance to, so it is never marked as playing.
void Clip::play() const { use(anchor_, "play", [](Node& n) { n.playing = n.totalFrames() > 1; }); }
void Clip::stop() const { use(anchor_, "stop", [](Node& n) { n.playing = false; }); }
void Clip::gotoAndStop(int f) const { use(anchor_, "gotoAndStop", [&](Node& n) { n.moveTo(f, false); }); }
void Clip::gotoAndPlay(int f) const { use(anchor_, "gotoAndPlay", [&](Node& n) { n.moveTo(f, true); }); }
// When the label is missing, the clip neither moves nor stops: one that was playing goes on
// playing.
void Clip::gotoAndStop(const std::string& label) const {
    use(anchor_, "gotoAndStop " + label, [&](Node& n) {
        if (int f = frameOf(n, label)) n.moveTo(f, false);
    });
}
void Clip::gotoAndPlay(const std::string& label) const {
    use(anchor_, "gotoAndPlay " + label, [&](Node& n) {
        if (int f = frameOf(n, label)) n.moveTo(f, true);
    });
}
// Does not wrap round: on the last frame the clip stays there, but it is stopped all the same.
// prevFrame does likewise on frame 1.
void Clip::nextFrame() const {
    use(anchor_, "nextFrame", [](Node& n) {
        if (n.frame < n.totalFrames()) n.moveTo(n.frame + 1, false);
        n.playing = false;
    });
}
void Clip::prevFrame() const {
    use(anchor_, "prevFrame", [](Node& n) {
        if (n.frame > 1) n.moveTo(n.frame - 1, false);
        n.playing = false;
    });
}

namespace {
// A frame outside the timeline is ignored without a log entry. A script put on the frame the clip
// is already showing is queued straight away instead of waiting for the clip to come to that frame
// again.
void attachScript(Node& n, int frame, Script s) {
    if (frame < 1 || frame > n.totalFrames()) return;
    n.scripts[frame] = std::move(s);
    if (frame == n.frame) n.stage->queueScriptRun(n.shared_from_this());
}
}  // namespace

void Clip::setFrameScript(int frame, Script s) const {
    use(anchor_, "setFrameScript", [&](Node& n) { attachScript(n, frame, std::move(s)); });
}
void Clip::setLabelScript(const std::string& label, Script s) const {
    use(anchor_, "setLabelScript " + label, [&](Node& n) {
        if (int f = frameOf(n, label)) attachScript(n, f, std::move(s));
    });
}

// The property getters answer false or 0 for a clip that is gone, so a zero here does not prove
// that the clip exists; ask exists() for that.
bool Clip::visible() const { return with(anchor_, false, [](Node& n) { return n.visible; }); }
void Clip::setVisible(bool v) const {
    // Only a real change touches the node, so setting the same value repeatedly costs nothing.
    // setText works the same way.
    use(anchor_, "setVisible", [&](Node& n) { if (n.visible != v) n.visible = v, n.touch(); });
}
double Clip::alpha() const { return with(anchor_, 0.0, [](Node& n) { return n.pose.alpha; }); }
double Clip::x() const { return with(anchor_, 0.0, [](Node& n) { return n.pose.x; }); }
double Clip::y() const { return with(anchor_, 0.0, [](Node& n) { return n.pose.y; }); }
double Clip::scaleX() const { return with(anchor_, 0.0, [](Node& n) { return n.pose.scaleX; }); }
void Clip::setAlpha(double a) const {
    use(anchor_, "setAlpha", [&](Node& n) { Pose p = n.pose; p.alpha = a; setPose(n, p); });
}
void Clip::setX(double v) const {
    use(anchor_, "setX", [&](Node& n) { Pose p = n.pose; p.x = v; setPose(n, p); });
}
void Clip::setY(double v) const {
    use(anchor_, "setY", [&](Node& n) { Pose p = n.pose; p.y = v; setPose(n, p); });
}
void Clip::setPos(double x, double y) const {
    use(anchor_, "setPos", [&](Node& n) { Pose p = n.pose; p.x = x; p.y = y; setPose(n, p); });
}
void Clip::setScale(double sx, double sy) const {
    use(anchor_, "setScale", [&](Node& n) { Pose p = n.pose; p.scaleX = sx; p.scaleY = sy; setPose(n, p); });
}
double Clip::rotation() const { return with(anchor_, 0.0, [](Node& n) { return n.pose.rotation; }); }
void Clip::setRotation(double d) const {
    use(anchor_, "setRotation", [&](Node& n) { Pose p = n.pose; p.rotation = d; setPose(n, p); });
}
std::optional<Glow> Clip::glow() const { return with(anchor_, std::optional<Glow>{}, [](Node& n) { return n.glow; }); }
void Clip::setGlow(std::optional<Glow> g) const { use(anchor_, "setGlow", [&](Node& n) { n.glow = g; n.touch(); }); }

std::string Clip::text() const { return use(anchor_, "text", std::string(), [](Node& n) { return n.text; }); }
void Clip::setText(const std::string& t) const {
    use(anchor_, "setText", [&](Node& n) { if (n.text != t) n.text = t, n.touch(); });
}

// The fallback serves two cases: a key never set, which is not recorded, and a clip that is gone,
// which is.
double Clip::value(const std::string& key, double fallback) const {
    return use(anchor_, "value " + key, fallback, [&](Node& n) {
        auto it = n.values.find(key);
        return it == n.values.end() ? fallback : it->second;
    });
}
// Does not touch the node, unlike the setters of what is drawn.
void Clip::setValue(const std::string& key, double v) const {
    use(anchor_, "setValue " + key, [&](Node& n) { n.values[key] = v; });
}

void Clip::setMouseEnabled(bool on) const { use(anchor_, "setMouseEnabled", [&](Node& n) { n.mouseEnabled = on; }); }
void Clip::setMouseChildren(bool on) const { use(anchor_, "setMouseChildren", [&](Node& n) { n.mouseChildren = on; }); }
void Clip::setButtonMode(bool on) const { use(anchor_, "setButtonMode", [&](Node& n) { n.buttonMode = on; }); }

// A handler equal to one already listed is dropped and the earlier one keeps its place. With
// Handler::keyed this means that a new function under a known key does not replace the old one;
// call off() first.
void Clip::on(EventType type, const Handler& h) const {
    use(anchor_, "on", [&](Node& n) {
        auto& list = n.handlers[type];
        for (auto& o : list)
            if (o.sameAs(h)) return;
        list.push_back(h);
    });
}
void Clip::off(EventType type, const Handler& h) const {
    with(anchor_, [&](Node& n) {
        auto& list = n.handlers[type];
        list.erase(std::remove_if(list.begin(), list.end(), [&](const Handler& o) { return o.sameAs(h); }), list.end());
    });
}
void Clip::offAll(EventType type) const {
    with(anchor_, [&](Node& n) { n.handlers.erase(type); });
}
int Clip::handlerCount(EventType type) const {
    return with(anchor_, 0, [&](Node& n) {
        auto it = n.handlers.find(type);
        return it == n.handlers.end() ? 0 : int(it->second.size());
    });
}

// Starts from the parent's matrix because leafBounds applies the clip's own pose itself; starting
// from the clip's global matrix would apply that pose twice.
Rect Clip::bounds() const {
    return with(anchor_, Rect{}, [](Node& n) {
        Rect acc;
        bool any = false;
        leafBounds(n, n.parent ? n.parent->globalMatrix() : Matrix{}, acc, any);
        return acc;
    });
}
bool Clip::hitTestObject(const Clip& other) const {
    if (!live(anchor_) || !live(other.anchor_)) {
        if (!live(anchor_)) noteGone(anchor_, "hitTestObject");
        if (!live(other.anchor_)) noteGone(other.anchor_, "hitTestObject");
        return false;
    }
    Rect a = bounds(), b = other.bounds();
    // An empty box needs its own test: one of zero size at (5, 5) would pass the comparisons below
    // against a box from 0 to 10.
    if (a.empty() || b.empty()) return false;
    // Strict comparisons, so boxes that only share an edge do not overlap: x 0 to 10 against x 10
    // to 20 fails on 10 < 10.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
// For a clip that is gone the matrix is the identity, so the point comes back unchanged.
void Clip::globalToLocal(double gx, double gy, double& x, double& y) const {
    Matrix m = with(anchor_, Matrix{}, [](Node& n) { return n.globalMatrix(); });
    m.inverse().apply(gx, gy, x, y);
}
// Both pointer coordinates go through the inverse matrix even though only x is returned, because
// in a rotated clip the local x depends on both.
double Clip::mouseX() const {
    return with(anchor_, 0.0, [&](Node& n) {
        double x, y;
        globalToLocal(n.stage->pointerX(), n.stage->pointerY(), x, y);
        return x;
    });
}

// The stage gets a weak reference, so dragging does not keep a removed clip alive. followDrag runs
// once here, without waiting for the pointer to move.
void Clip::startDrag() const {
    use(anchor_, "startDrag", [](Node& n) {
        n.stage->setDragged(n.weak_from_this());
        n.stage->followDrag();
    });
}
void Clip::stopDrag() const {
    with(anchor_, [](Node& n) {
        // Only the clip being dragged can end the drag; calling this on another clip leaves the
        // drag running.
        if (n.stage->dragged().lock().get() == &n) n.stage->setDragged({});
    });
}

// --- For hosts and tests (display/internal/inspect.h) ----------------------------------------

std::string symbolOf(const Clip& c) {
    auto n = nodeOf(c);
    return n ? n->sym->name : std::string();
}
// The quiet counterpart of Clip::child: neither a missing name nor a clip that is gone is logged,
// so a caller can probe the tree without adding to the stage's records.
Clip childIfAny(const Clip& c, const std::string& name) {
    if (auto n = nodeOf(c))
        for (auto& ch : n->children)
            if (ch.node->name == name) return clipOf(*ch.node);
    return Clip();
}
Clip childAt(const Clip& c, int index) {
    auto n = nodeOf(c);
    return n && index >= 0 && index < int(n->children.size()) ? clipOf(*n->children[index].node) : Clip();
}
bool marksTappable(const Clip& c) {
    auto n = nodeOf(c);
    return n && n->buttonMode;
}

Matrix globalMatrixOf(const Clip& c) {
    auto n = nodeOf(c);
    return n ? n->globalMatrix() : Matrix{};
}

// One hidden or fully transparent ancestor is enough to hide the clip, so the walk goes up to the
// root. For a clip that is gone the loop does not run at all, and the final test on n makes the
// answer false.
bool shownOnStage(const Clip& c) {
    auto n = nodeOf(c);
    for (const Node* at = n.get(); at; at = at->parent)
        if (at->pose.alpha <= 0 || !at->visible) return false;
    return bool(n);
}

}  // namespace display
