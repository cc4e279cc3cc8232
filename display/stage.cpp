// The stage: time, arrivals, pointer routing and drawing.
#include "display/internal/host_stage.h"

#include <algorithm>

#include "display/internal/node.h"

namespace display {

namespace {
// The time of timeline tick k, in ms from the start.
std::int64_t tickTime(std::uint64_t k) { return std::int64_t(k * 1000 / Stage::kTicksPerSecond); }

struct Pick {
    bool hit = false;
    Node* target = nullptr;
};

// What a tap at design point (gx, gy) reaches inside `n`: the innermost node that takes pointer
// input, following what is drawn. A hit with no target lets the parent take it.
Pick pickIn(Node& n, const Matrix& parent, double gx, double gy, PictureSource& pictures) {
    if (!n.visible) return {};
    if (!n.mouseEnabled && !n.mouseChildren) return {};  // ignores the pointer altogether
    Matrix m = parent * Matrix::of(n.pose);
    if (n.sym->mask) {
        double lx, ly;
        m.inverse().apply(gx, gy, lx, ly);
        if (!n.sym->mask->contains(lx, ly)) return {};  // what the mask hides cannot be tapped
    }
    auto self = [&](bool hit) { return Pick{hit, hit && n.mouseEnabled ? &n : nullptr}; };
    if (n.sym->hit) {
        double lx, ly;
        m.inverse().apply(gx, gy, lx, ly);
        bool hit = n.sym->hit->contains(lx, ly);
        if (!hit) return {};
        if (n.mouseChildren)
            for (auto it = n.children.rbegin(); it != n.children.rend(); ++it) {
                Pick p = pickIn(*it->node, m, gx, gy, pictures);
                if (p.target) return p;
            }
        return self(true);
    }
    const Leaf& leaf = n.sym->leaf;
    if (leaf.kind != LeafKind::None) {
        double lx, ly;
        m.inverse().apply(gx, gy, lx, ly);
        bool hit = false;
        switch (leaf.kind) {
            case LeafKind::Picture: hit = leaf.box.contains(lx, ly) && pictures.opaqueAt(leaf.picture, leaf.box, lx, ly); break;
            case LeafKind::Ellipse: {
                double rx = leaf.box.w / 2, ry = leaf.box.h / 2;
                if (rx > 0 && ry > 0) {
                    double dx = (lx - leaf.box.x - rx) / rx, dy = (ly - leaf.box.y - ry) / ry;
                    hit = dx * dx + dy * dy <= 1;
                }
                break;
            }
            default: hit = leaf.box.contains(lx, ly); break;
        }
        if (hit) return self(true);
        if (n.children.empty()) return {};
    }
    for (auto it = n.children.rbegin(); it != n.children.rend(); ++it) {
        Pick p = pickIn(*it->node, m, gx, gy, pictures);
        if (!p.hit) continue;
        if (!n.mouseChildren) {
            if (n.mouseEnabled) return Pick{true, &n};
            return {};  // ignores the pointer altogether: taps go through to what lies beneath
        }
        if (p.target) return p;
        if (n.mouseEnabled) return Pick{true, &n};
        // Hit but nothing here takes input: keep looking beneath.
    }
    return {};
}

// The halo of a glowing clip: every leaf of it, as the glow's silhouette, under its own masks.
void haloIn(const Node& n, const Matrix& parent, double alpha, const Glow& glow, Canvas& canvas) {
    if (!n.visible) return;
    Matrix m = parent * Matrix::of(n.pose);
    double a = alpha * n.pose.alpha;
    if (a <= 0) return;
    if (n.sym->mask) canvas.pushClip(*n.sym->mask, m);
    if (n.sym->leaf.kind != LeafKind::None) canvas.drawHalo(n.sym->leaf, n.text, m, a, glow);
    for (auto& c : n.children) haloIn(*c.node, m, a, glow, canvas);
    if (n.sym->mask) canvas.popClip();
}

void renderIn(const Node& n, const Matrix& parent, double alpha, Canvas& canvas) {
    if (!n.visible) return;
    Matrix m = parent * Matrix::of(n.pose);
    double a = alpha * n.pose.alpha;
    if (a <= 0) return;
    // A glowing clip: its halo first, behind everything of the clip.
    if (n.glow) haloIn(n, parent, alpha, *n.glow, canvas);
    if (n.sym->mask) canvas.pushClip(*n.sym->mask, m);
    if (n.sym->leaf.kind != LeafKind::None) canvas.draw(n.sym->leaf, n.text, m, a);
    for (auto& c : n.children) renderIn(*c.node, m, a, canvas);
    if (n.sym->mask) canvas.popClip();
}
}  // namespace

Stage::Stage(const Library& lib, PictureSource& pictures) : lib_(lib), pictures_(pictures), tweens_(clock_) {
    root_ = makeNode(host(), nullptr, "");
    root_->mouseEnabled = false;  // the stage itself is never a tap's target
}

Stage::~Stage() {
    deadUses_.reset();  // handles that outlive the stage have nothing to report to
    arrivals_.clear();
    if (root_) root_->detach();
}

HostStage& Stage::host() { return static_cast<HostStage&>(*this); }

Clip HostStage::root() const { return clipOf(*root_); }

Clip Stage::create(const std::string& symbol, const std::string& name) {
    auto n = root_->addChild(symbol, name);
    return n ? clipOf(*n) : Clip();
}

std::int64_t HostStage::nextTickTime() const { return tickTime(ticks_ + 1); }

bool HostStage::ticksMatter() const {
    std::vector<const Node*> stack{root_.get()};
    while (!stack.empty()) {
        const Node* n = stack.back();
        stack.pop_back();
        if (n->dead) continue;
        if (n->playing && n->totalFrames() > 1) return true;
        auto it = n->handlers.find(EventType::Tick);
        if (it != n->handlers.end() && !it->second.empty()) return true;
        for (auto& c : n->children) stack.push_back(c.node.get());
    }
    return false;
}

std::int64_t HostStage::nextWake(std::int64_t frameMs) const {
    std::int64_t due = std::min(clock_.nextDue(), tweens_.nextEnd());
    if (tweens_.busy()) due = std::min(due, clock_.now() + frameMs);
    if (ticksMatter()) due = std::min(due, nextTickTime());
    return due;
}

void Stage::after(std::int64_t ms, std::function<void()> fn) { clock_.after(ms, std::move(fn)); }

void HostStage::advance(std::int64_t ms) {
    std::int64_t target = clock_.now() + std::max<std::int64_t>(ms, 0);
    processArrivals();
    for (;;) {
        std::int64_t tTick = tickTime(ticks_ + 1);
        std::int64_t tTimer = clock_.nextDue();
        std::int64_t tTween = tweens_.nextEnd();
        std::int64_t t = std::min({tTick, tTimer, tTween});
        if (t > target) break;
        clock_.setNow(std::max(t, clock_.now()));
        if (tTimer == t) {
            clock_.runNext();
        } else if (tTween == t) {
            tweens_.update();
        } else {
            tweens_.update();
            tick();
        }
        processArrivals();
    }
    clock_.setNow(target);
    if (tweens_.busy()) tweens_.update();
    processArrivals();
}

void HostStage::tick() {
    ++ticks_;
    // Every playing clip moves one frame on, parents before children. Children created by this
    // tick's moves start on frame 1 and do not move until the next tick.
    std::vector<std::shared_ptr<Node>> order;
    std::vector<std::shared_ptr<Node>> stack{root_};
    while (!stack.empty()) {
        auto n = stack.back();
        stack.pop_back();
        if (n->dead) continue;
        if (n->playing && n->bornTick != ticks_ && n->totalFrames() > 1) {
            int next = n->frame >= n->totalFrames() ? 1 : n->frame + 1;
            n->moveTo(next, true);
        }
        for (auto it = n->children.rbegin(); it != n->children.rend(); ++it) stack.push_back(it->node);
    }
    runTickHandlers();
}

void HostStage::runTickHandlers() {
    std::vector<Clip> listeners;
    std::vector<Node*> stack{root_.get()};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        auto it = n->handlers.find(EventType::Tick);
        if (it != n->handlers.end() && !it->second.empty()) listeners.push_back(clipOf(*n));
        for (auto c = n->children.rbegin(); c != n->children.rend(); ++c) stack.push_back(c->node.get());
    }
    for (auto& c : listeners) dispatch(EventType::Tick, px_, py_, {c});
}

void HostStage::queueArrival(const std::shared_ptr<Node>& n) { arrivals_.push_back(Arrival{n, n->frame, n->moves}); }

void HostStage::queueScriptRun(const std::shared_ptr<Node>& n) {
    // A script attached to the frame shown runs once: by the arrival still waiting, or by a run
    // queued now as if the clip had just arrived.
    for (auto& a : arrivals_)
        if (a.node.lock() == n && a.frame == n->frame && a.move == n->moves) return;
    queueArrival(n);
}

void Stage::processArrivals() {
    if (processing_) return;  // arrivals caused by scripts queue behind and run in this loop
    processing_ = true;
    while (!arrivals_.empty()) {
        Arrival a = arrivals_.front();
        arrivals_.pop_front();
        auto n = a.node.lock();
        if (!n || n->dead || n->frame != a.frame || n->moves != a.move) continue;
        auto it = n->scripts.find(a.frame);
        if (it == n->scripts.end() || !it->second) continue;
        Script s = it->second;  // the script may replace itself while it runs
        s();
    }
    processing_ = false;
}

Clip HostStage::pick(double x, double y) const {
    Pick p = pickIn(*root_, Matrix{}, x, y, pictures_);
    return p.target ? clipOf(*p.target) : Clip();
}

std::vector<Clip> HostStage::tapPath(double x, double y) const {
    std::vector<Clip> path;
    Pick p = pickIn(*root_, Matrix{}, x, y, pictures_);
    for (Node* n = p.target; n; n = n->parent) path.push_back(clipOf(*n));
    return path;
}

void HostStage::dispatch(EventType type, double x, double y, const std::vector<Clip>& path) {
    if (path.empty()) return;
    Clip target = path.front();
    for (const Clip& c : path) {
        auto n = nodeOf(c);
        if (!n) return;  // the path lost a clip: the event stops here
        auto it = n->handlers.find(type);
        if (it == n->handlers.end()) continue;
        std::vector<Handler> handlers = it->second;
        for (auto& h : handlers) {
            if (!c.exists()) return;
            Clip current = c;
            Event e{type, &target, &current, x, y, &h};
            h(e);
        }
    }
}

void HostStage::followDrag() {
    auto n = dragged_.lock();
    if (!n || n->dead) return;
    double lx = px_, ly = py_;
    if (n->parent) n->parent->globalMatrix().inverse().apply(px_, py_, lx, ly);
    n->pose.x = lx;
    n->pose.y = ly;
    n->poseByCode = true;
    n->touch();
}

void HostStage::pointerDown(double x, double y) {
    px_ = x, py_ = y;
    followDrag();
    pressPath_.clear();
    if (!inputLocked_) {
        pressPath_ = tapPath(x, y);
        dispatch(EventType::Press, x, y, pressPath_);
    }
    processArrivals();
}

void HostStage::pointerMove(double x, double y) {
    px_ = x, py_ = y;
    followDrag();
    processArrivals();
}

void HostStage::pointerUp(double x, double y) {
    px_ = x, py_ = y;
    followDrag();
    if (!inputLocked_) {
        std::vector<Clip> path = tapPath(x, y);
        dispatch(EventType::Release, x, y, path);
        bool sameTarget = !path.empty() && !pressPath_.empty() && path.front() == pressPath_.front();
        if (sameTarget && !inputLocked_) dispatch(EventType::Tap, x, y, path);
    }
    pressPath_.clear();
    processArrivals();
}

void HostStage::render(Canvas& canvas) const { renderIn(*root_, Matrix{}, 1.0, canvas); }

}  // namespace display
