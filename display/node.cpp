// Timelines: frame moves, arrivals, and the children that live on some frames only.
#include "display/internal/node.h"

#include <algorithm>

#include "display/internal/host_stage.h"

namespace display {

namespace {
const Symbol kEmptySymbol{};

// Blends linearly from the placement's pose to its end pose over the layer's span: on frames 5 to
// 9, frame 7 gives k = 0.5, so an x going from 10 to 30 is 20. A one-frame span keeps the start
// pose, which also avoids dividing by zero.
Pose poseAt(const Layer& layer, const Placement& p, int frame) {
    if (!p.to || layer.last <= layer.first) return p.pose;
    double k = double(frame - layer.first) / double(layer.last - layer.first);
    auto lerp = [k](double a, double b) { return a + (b - a) * k; };
    const Pose& a = p.pose;
    const Pose& b = *p.to;
    return Pose{lerp(a.x, b.x),           lerp(a.y, b.y),         lerp(a.scaleX, b.scaleX),
                lerp(a.scaleY, b.scaleY), lerp(a.rotation, b.rotation), lerp(a.alpha, b.alpha)};
}
}  // namespace

void Node::touch() {
    if (stage) stage->markDirty();
}

std::string Node::path() const {
    if (!parent) return name;
    std::string up = parent->path();
    // An empty parent path adds no slash, so a child of the unnamed root reads "menu/play", not
    // "/menu/play".
    return up.empty() ? name : up + "/" + name;
}

Matrix Node::globalMatrix() const {
    Matrix m;
    // Each ancestor multiplies from the left, so a point goes through this node's pose first and
    // the outermost one last.
    for (const Node* at = this; at; at = at->parent) m = Matrix::of(at->pose) * m;
    return m;
}

std::shared_ptr<Node> makeNode(HostStage& stage, const Symbol* sym, const std::string& name) {
    auto n = std::make_shared<Node>();
    n->anchor = std::make_shared<ClipAnchor>();
    n->anchor->node = n;
    n->stage = &stage;
    n->sym = sym ? sym : &kEmptySymbol;
    n->name = name;
    n->frame = 1;
    n->bornTick = stage.tickCount();
    n->playing = n->sym->frames > 1 && !n->sym->stops.count(1);
    if (n->sym->leaf.kind == LeafKind::Text) n->text = n->sym->leaf.text;
    return n;
}

// Returns a node whose parent is set but which is not yet in children: the caller inserts it,
// queues its arrival and syncs its own children. An unknown symbol is logged and gives null.
std::shared_ptr<Node> Node::instantiate(const Placement* place, const std::string& symbol, const std::string& nm) {
    const Symbol* s = stage->library().find(symbol);
    if (!s) {
        stage->logMiss("symbol " + symbol);
        return nullptr;
    }
    auto n = makeNode(*stage, s, nm);
    n->parent = this;
    if (place) n->pose = place->pose;
    if (place && place->text && s->leaf.kind == LeafKind::Text) n->text = *place->text;
    return n;
}

std::shared_ptr<Node> Node::addChild(const std::string& symbol, const std::string& nm) {
    auto c = instantiate(nullptr, symbol, nm);
    if (!c) return nullptr;
    // Layer -1 marks a child added by code: syncChildren does not drop it, and insertByDepth puts
    // timeline children before it.
    children.push_back(Child{c, -1, -1});
    stage->queueArrival(c);
    c->syncChildren();
    touch();
    return c;
}

// With children of layers 0, 2 and -1 present, one of layer 1 goes in just before layer 2; within
// a layer the place index decides.
void Node::insertByDepth(Child c) {
    // Timeline children keep the stacking of their layers; code-added ones stay on top.
    auto pos = std::find_if(children.begin(), children.end(), [&](const Child& o) {
        if (o.layer < 0) return true;
        return o.layer > c.layer || (o.layer == c.layer && o.place > c.place);
    });
    children.insert(pos, std::move(c));
}

void Node::syncChildren() {
    if (!sym) return;
    // Drop the children whose span does not hold the frame.
    for (std::size_t i = 0; i < children.size();) {
        Child& c = children[i];
        if (c.layer >= 0) {
            const Layer& L = sym->layers[c.layer];
            if (frame < L.first || frame > L.last) {
                auto keep = c.node;  // detach erases the entry
                keep->detach();
                // i stays put, since the erase slides the next child into this slot; c must not be
                // used after it.
                continue;
            }
        }
        ++i;
    }
    // Create those that start to exist here, and move those the timeline moves.
    for (int li = 0; li < int(sym->layers.size()); ++li) {
        const Layer& L = sym->layers[li];
        if (frame < L.first || frame > L.last) continue;
        for (int pi = 0; pi < int(L.places.size()); ++pi) {
            const Placement& P = L.places[pi];
            // Layer and place index identify a timeline child, so one already there keeps its
            // state instead of being made again on each frame of its span.
            auto it = std::find_if(children.begin(), children.end(),
                                   [&](const Child& c) { return c.layer == li && c.place == pi; });
            if (it != children.end()) {
                // Once a tween or a drag has set the pose, the timeline stops moving the child.
                if (!it->node->poseByCode && P.to) {
                    it->node->pose = poseAt(L, P, frame);
                    touch();
                }
                continue;
            }
            auto n = instantiate(&P, P.symbol, P.name);
            if (!n) continue;
            n->pose = poseAt(L, P, frame);
            insertByDepth(Child{n, li, pi});
            stage->queueArrival(n);  // created on its frame 1: an arrival, queued behind the parent's
            n->syncChildren();
        }
    }
}

void Node::moveTo(int f, bool play) {
    int total = totalFrames();
    if (f < 1) f = 1;
    if (f > total) f = total;
    if (f == frame) {  // no arrival: only the playing state changes
        // Stops are not consulted here, so playing can resume from a stop frame.
        playing = play && total > 1;
        return;
    }
    frame = f;
    // Has to change before queueArrival records it: after moves to 3, 5 and 3 again, the first
    // arrival at 3 is outdated and the script there runs once, not twice.
    ++moves;
    playing = play && total > 1 && !sym->stops.count(f);
    touch();
    auto self = shared_from_this();
    stage->queueArrival(self);
    syncChildren();
}

// Marks the whole subtree dead, using an explicit stack instead of recursion, but unlinks only
// this node: descendants keep their parent and children links.
void Node::detach() {
    std::vector<Node*> stack{this};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        n->dead = true;
        // A handle still held somewhere keeps what a message about its late use needs.
        if (n->anchor.use_count() > 1) {
            // Taken now because path() follows the parent links, and parent is cleared below.
            n->anchor->path = n->path();
            if (n->stage) n->anchor->deadUses = n->stage->deadUseRecord();
        }
        for (auto& c : n->children) stack.push_back(c.node.get());
    }
    if (stage && stage->dragged().lock().get() == this) stage->setDragged({});
    if (parent) {
        auto& sib = parent->children;
        auto self = shared_from_this();  // keep alive until this function returns
        sib.erase(std::remove_if(sib.begin(), sib.end(), [&](const Child& c) { return c.node.get() == this; }),
                  sib.end());
        parent->touch();
        parent = nullptr;
    }
}

}  // namespace display
