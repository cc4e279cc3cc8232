// Clip handles: every operation checks that the clip still exists.
#include "clip.h"

#include <algorithm>
#include <atomic>

#include "node.h"
#include "stage.h"

namespace display {

namespace {
std::uint64_t nextSerial() {
    static std::atomic<std::uint64_t> serial{1};
    return serial++;
}

// Runs `f` on the live node, or returns `fallback`.
template <class R, class F>
R with(const std::weak_ptr<Node>& w, R fallback, F f) {
    auto n = w.lock();
    if (!n || n->dead) return fallback;
    return f(*n);
}
template <class F>
void with(const std::weak_ptr<Node>& w, F f) {
    auto n = w.lock();
    if (!n || n->dead) return;
    f(*n);
}

Rect intersect(const Rect& a, const Rect& b) {
    double x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    double x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return Rect{x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
}

// Grows the box `acc` (empty while `any` is false) to take in `r`.
void grow(Rect& acc, bool& any, const Rect& r) {
    if (!any) {
        acc = r;
        any = true;
        return;
    }
    double x2 = std::max(acc.x + acc.w, r.x + r.w), y2 = std::max(acc.y + acc.h, r.y + r.h);
    acc.x = std::min(acc.x, r.x);
    acc.y = std::min(acc.y, r.y);
    acc.w = x2 - acc.x;
    acc.h = y2 - acc.y;
}

// The box of everything drawn in n (under m), each leaf cut to the masks above it (`clip`, in
// design units, when `clipped`): what a mask hides does not count.
void leafBounds(const Node& n, const Matrix& m, Rect& acc, bool& any, bool clipped = false, Rect clip = {}) {
    if (!n.visible) return;
    Matrix here = m * Matrix::of(n.pose);
    if (n.sym->mask) {
        Rect mask = here.box(*n.sym->mask);
        clip = clipped ? intersect(clip, mask) : mask;
        clipped = true;
    }
    const Leaf& leaf = n.sym->leaf;
    if (leaf.kind != LeafKind::None && !leaf.box.empty()) {
        Rect r = here.box(leaf.box);
        if (clipped) r = intersect(r, clip);
        if (!r.empty()) grow(acc, any, r);
    }
    for (auto& c : n.children) leafBounds(*c.node, here, acc, any, clipped, clip);
}
}  // namespace

Handler::Handler(void (*fn)(const Event&)) : key_(reinterpret_cast<const void*>(fn)), serial_(0), fn_(fn) {}
Handler Handler::fresh(Fn fn) { return Handler(nullptr, nextSerial(), std::move(fn)); }
Handler Handler::keyed(const void* key, Fn fn) { return Handler(key, 0, std::move(fn)); }

std::shared_ptr<Node> Clip::lock() const {
    auto n = node_.lock();
    return n && !n->dead ? n : nullptr;
}

bool Clip::operator==(const Clip& o) const {
    auto a = lock(), b = o.lock();
    return a == b;
}

std::string Clip::name() const { return with(node_, std::string(), [](Node& n) { return n.name; }); }
std::string Clip::symbol() const { return with(node_, std::string(), [](Node& n) { return n.sym->name; }); }
Clip Clip::parent() const {
    return with(node_, Clip(), [](Node& n) { return n.parent ? Clip(n.parent->weak_from_this()) : Clip(); });
}
std::string Clip::path() const { return with(node_, std::string("(gone)"), [](Node& n) { return n.path(); }); }
Stage* Clip::stage() const { return with(node_, (Stage*)nullptr, [](Node& n) { return n.stage; }); }

Clip Clip::childIfAny(const std::string& name) const {
    return with(node_, Clip(), [&](Node& n) {
        for (auto& c : n.children)
            if (c.node->name == name) return Clip(c.node);
        return Clip();
    });
}

Clip Clip::child(const std::string& name) const {
    Clip c = childIfAny(name);
    if (!c) with(node_, [&](Node& n) { n.stage->logMiss(n.path() + "/" + name + " (in " + n.sym->name + " frame " + std::to_string(n.frame) + ")"); });
    return c;
}

Clip Clip::find(const std::string& path) const {
    Clip at = *this;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) at = at.child(part);
        if (!at || slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}

int Clip::numChildren() const { return with(node_, 0, [](Node& n) { return int(n.children.size()); }); }
Clip Clip::childAt(int i) const {
    return with(node_, Clip(), [&](Node& n) {
        return i >= 0 && i < int(n.children.size()) ? Clip(n.children[i].node) : Clip();
    });
}
int Clip::childIndex(const Clip& child) const {
    auto c = child.lock();
    return with(node_, -1, [&](Node& n) {
        for (int i = 0; i < int(n.children.size()); ++i)
            if (n.children[i].node == c) return i;
        return -1;
    });
}
void Clip::setChildIndex(const Clip& child, int index) const {
    int from = childIndex(child);
    if (from < 0) return;
    with(node_, [&](Node& n) {
        index = std::clamp(index, 0, int(n.children.size()) - 1);
        auto entry = n.children[from];
        n.children.erase(n.children.begin() + from);
        n.children.insert(n.children.begin() + index, entry);
        n.touch();
    });
}
void Clip::bringToFront() const {
    Clip p = parent();
    if (p) p.setChildIndex(*this, p.numChildren() - 1);
}
Clip Clip::addChild(const std::string& symbol, const std::string& name) const {
    return with(node_, Clip(), [&](Node& n) {
        auto c = n.instantiate(nullptr, symbol, name);
        if (!c) return Clip();
        n.children.push_back(Node::Child{c, -1, -1});
        n.stage->queueArrival(c);
        c->syncChildren();
        n.touch();
        return Clip(c);
    });
}
void Clip::remove() const { with(node_, [](Node& n) { n.detach(); }); }

int Clip::totalFrames() const { return with(node_, 0, [](Node& n) { return n.totalFrames(); }); }
int Clip::currentFrame() const { return with(node_, 0, [](Node& n) { return n.frame; }); }
std::string Clip::currentLabel() const {
    return with(node_, std::string(), [](Node& n) {
        std::string best;
        int bestFrame = 0;
        for (auto& [l, f] : n.sym->labels)
            if (f <= n.frame && f >= bestFrame) best = l, bestFrame = f;
        return best;
    });
}
std::vector<std::pair<std::string, int>> Clip::labels() const {
    return with(node_, std::vector<std::pair<std::string, int>>(), [](Node& n) { return n.sym->labels; });
}
int Clip::frameOf(const std::string& label) const {
    return with(node_, 0, [&](Node& n) {
        int f = n.sym->frameOfLabel(label);
        if (!f) n.stage->logMiss(n.path() + " label " + label + " (symbol " + n.sym->name + ")");
        return f;
    });
}
bool Clip::isPlaying() const { return with(node_, false, [](Node& n) { return n.playing; }); }
void Clip::play() const { with(node_, [](Node& n) { n.playing = n.totalFrames() > 1; }); }
void Clip::stop() const { with(node_, [](Node& n) { n.playing = false; }); }
void Clip::gotoAndStop(int f) const { with(node_, [&](Node& n) { n.moveTo(f, false); }); }
void Clip::gotoAndPlay(int f) const { with(node_, [&](Node& n) { n.moveTo(f, true); }); }
void Clip::gotoAndStop(const std::string& label) const {
    if (int f = frameOf(label)) gotoAndStop(f);
}
void Clip::gotoAndPlay(const std::string& label) const {
    if (int f = frameOf(label)) gotoAndPlay(f);
}
void Clip::nextFrame() const {
    with(node_, [](Node& n) {
        if (n.frame < n.totalFrames()) n.moveTo(n.frame + 1, false);
        n.playing = false;
    });
}
void Clip::prevFrame() const {
    with(node_, [](Node& n) {
        if (n.frame > 1) n.moveTo(n.frame - 1, false);
        n.playing = false;
    });
}

void Clip::setFrameScript(int frame, Script s) const {
    with(node_, [&](Node& n) {
        if (frame < 1 || frame > n.totalFrames()) return;
        n.scripts[frame] = std::move(s);
        if (frame == n.frame) n.stage->queueScriptRun(n.shared_from_this());
    });
}
void Clip::setLabelScript(const std::string& label, Script s) const {
    if (int f = frameOf(label)) setFrameScript(f, std::move(s));
}

bool Clip::visible() const { return with(node_, false, [](Node& n) { return n.visible; }); }
void Clip::setVisible(bool v) const { with(node_, [&](Node& n) { if (n.visible != v) n.visible = v, n.touch(); }); }
double Clip::alpha() const { return with(node_, 0.0, [](Node& n) { return n.pose.alpha; }); }
void Clip::setAlpha(double a) const { Pose p = pose(); p.alpha = a; setPose(p); }
double Clip::x() const { return with(node_, 0.0, [](Node& n) { return n.pose.x; }); }
double Clip::y() const { return with(node_, 0.0, [](Node& n) { return n.pose.y; }); }
void Clip::setX(double v) const { Pose p = pose(); p.x = v; setPose(p); }
void Clip::setY(double v) const { Pose p = pose(); p.y = v; setPose(p); }
void Clip::setPos(double x, double y) const { Pose p = pose(); p.x = x; p.y = y; setPose(p); }
double Clip::scaleX() const { return with(node_, 0.0, [](Node& n) { return n.pose.scaleX; }); }
double Clip::scaleY() const { return with(node_, 0.0, [](Node& n) { return n.pose.scaleY; }); }
void Clip::setScale(double sx, double sy) const { Pose p = pose(); p.scaleX = sx; p.scaleY = sy; setPose(p); }
double Clip::rotation() const { return with(node_, 0.0, [](Node& n) { return n.pose.rotation; }); }
void Clip::setRotation(double d) const { Pose p = pose(); p.rotation = d; setPose(p); }
void Clip::setGlow(std::optional<Glow> g) const { with(node_, [&](Node& n) { n.glow = g; n.touch(); }); }
bool Clip::hasGlow() const { return with(node_, false, [](Node& n) { return n.glow.has_value(); }); }
Pose Clip::pose() const { return with(node_, Pose{}, [](Node& n) { return n.pose; }); }
void Clip::setPose(const Pose& p) const {
    with(node_, [&](Node& n) {
        n.pose = p;
        n.poseByCode = true;
        n.touch();
    });
}

std::string Clip::text() const { return with(node_, std::string(), [](Node& n) { return n.text; }); }
void Clip::setText(const std::string& t) const { with(node_, [&](Node& n) { if (n.text != t) n.text = t, n.touch(); }); }
bool Clip::isText() const { return with(node_, false, [](Node& n) { return n.sym->leaf.kind == LeafKind::Text; }); }

double Clip::value(const std::string& key, double fallback) const {
    return with(node_, fallback, [&](Node& n) {
        auto it = n.values.find(key);
        return it == n.values.end() ? fallback : it->second;
    });
}
void Clip::setValue(const std::string& key, double v) const { with(node_, [&](Node& n) { n.values[key] = v; }); }

bool Clip::mouseEnabled() const { return with(node_, false, [](Node& n) { return n.mouseEnabled; }); }
void Clip::setMouseEnabled(bool on) const { with(node_, [&](Node& n) { n.mouseEnabled = on; }); }
bool Clip::mouseChildren() const { return with(node_, false, [](Node& n) { return n.mouseChildren; }); }
void Clip::setMouseChildren(bool on) const { with(node_, [&](Node& n) { n.mouseChildren = on; }); }
bool Clip::buttonMode() const { return with(node_, false, [](Node& n) { return n.buttonMode; }); }
void Clip::setButtonMode(bool on) const { with(node_, [&](Node& n) { n.buttonMode = on; }); }

void Clip::on(EventType type, const Handler& h) const {
    with(node_, [&](Node& n) {
        auto& list = n.handlers[type];
        for (auto& o : list)
            if (o.sameAs(h)) return;
        list.push_back(h);
    });
}
void Clip::off(EventType type, const Handler& h) const {
    with(node_, [&](Node& n) {
        auto& list = n.handlers[type];
        list.erase(std::remove_if(list.begin(), list.end(), [&](const Handler& o) { return o.sameAs(h); }), list.end());
    });
}
void Clip::offAll(EventType type) const {
    with(node_, [&](Node& n) { n.handlers.erase(type); });
}
bool Clip::hasHandlers(EventType type) const { return handlerCount(type) > 0; }
int Clip::handlerCount(EventType type) const {
    return with(node_, 0, [&](Node& n) {
        auto it = n.handlers.find(type);
        return it == n.handlers.end() ? 0 : int(it->second.size());
    });
}

Matrix Clip::globalMatrix() const {
    return with(node_, Matrix{}, [](Node& n) {
        Matrix m;
        for (Node* at = &n; at; at = at->parent) m = Matrix::of(at->pose) * m;
        return m;
    });
}
Rect Clip::bounds() const {
    return with(node_, Rect{}, [](Node& n) {
        Rect acc;
        bool any = false;
        Matrix up;
        for (Node* at = n.parent; at; at = at->parent) up = Matrix::of(at->pose) * up;
        leafBounds(n, up, acc, any);
        return acc;
    });
}
bool Clip::hitTestObject(const Clip& other) const {
    Rect a = bounds(), b = other.bounds();
    if (a.empty() || b.empty()) return false;
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
void Clip::localToGlobal(double x, double y, double& gx, double& gy) const { globalMatrix().apply(x, y, gx, gy); }
void Clip::globalToLocal(double gx, double gy, double& x, double& y) const {
    globalMatrix().inverse().apply(gx, gy, x, y);
}
double Clip::mouseX() const {
    Stage* s = stage();
    if (!s) return 0;
    double x, y;
    globalToLocal(s->pointerX(), s->pointerY(), x, y);
    return x;
}
double Clip::mouseY() const {
    Stage* s = stage();
    if (!s) return 0;
    double x, y;
    globalToLocal(s->pointerX(), s->pointerY(), x, y);
    return y;
}

void Clip::startDrag() const {
    with(node_, [](Node& n) {
        n.stage->setDragged(n.weak_from_this());
        n.stage->followDrag();
    });
}
void Clip::stopDrag() const {
    with(node_, [](Node& n) {
        if (n.stage->dragged().lock().get() == &n) n.stage->setDragged({});
    });
}

}  // namespace display
