// The inside of a clip. Only the display layer sees this; game code holds Clip handles.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "display/clip.h"
#include "display/library.h"

namespace display {

class HostStage;

// What every handle of one clip shares: the node while it lives, and once it is gone what a
// message about a late use of the handle needs (see "A clip that is gone" in clip.h).
struct ClipAnchor {
    std::weak_ptr<Node> node;
    std::string path;  // the clip's path when it left the tree
    std::weak_ptr<std::set<std::string>> deadUses;  // the stage's record; expired with the stage
};

struct Node : std::enable_shared_from_this<Node> {
    HostStage* stage = nullptr;
    std::shared_ptr<ClipAnchor> anchor;  // made with the node; handles share it
    Node* parent = nullptr;  // the parent owns its children
    const Symbol* sym = nullptr;
    std::string name;
    // Set when the node leaves the tree; a handle that still holds it for a moment sees it gone.
    bool dead = false;

    int frame = 1;
    bool playing = false;
    std::uint64_t moves = 0;     // counts arrivals at frames by a move, for the arrival queue
    std::uint64_t bornTick = 0;  // a node does not advance on the tick that created it

    Pose pose;
    bool poseByCode = false;  // once code or a tween sets the pose, the timeline stops moving it
    bool visible = true;
    std::optional<Glow> glow;
    std::string text;

    bool mouseEnabled = true, mouseChildren = true, buttonMode = false;
    std::map<EventType, std::vector<Handler>> handlers;
    std::map<int, Script> scripts;
    std::map<std::string, double> values;

    struct Child {
        std::shared_ptr<Node> node;
        int layer = -1, place = -1;  // where the timeline placed it; -1 when added by code
    };
    std::vector<Child> children;  // bottom first

    int totalFrames() const { return sym ? sym->frames : 1; }
    void touch();
    std::string path() const;
    Matrix globalMatrix() const;  // from this node's space to the design area

    // Timeline moves. moveTo is the one way a frame changes: it queues the arrival, applies
    // stop frames and creates and destroys the children of the new frame.
    void moveTo(int frame, bool play);
    void syncChildren();
    std::shared_ptr<Node> instantiate(const Placement* place, const std::string& symbol, const std::string& name);
    void insertByDepth(Child c);
    // Adds an instance of `symbol` on top, not tied to the timeline; null when there is no such symbol.
    std::shared_ptr<Node> addChild(const std::string& symbol, const std::string& name);
    void detach();  // marks this subtree dead and drops it from its parent
};

// Creates a node of `sym` on its frame 1 with its frame-1 children, queuing its arrival.
std::shared_ptr<Node> makeNode(HostStage& stage, const Symbol* sym, const std::string& name);

// Between handles and nodes. nodeOf gives the live node, or null when the clip is gone.
std::shared_ptr<Node> nodeOf(const Clip& clip);
Clip clipOf(const Node& node);
// Records `op` on the stage when `clip` is gone (see "A clip that is gone" in clip.h).
void noteDeadUse(const Clip& clip, const std::string& op);

}  // namespace display
