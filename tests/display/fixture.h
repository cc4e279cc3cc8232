// Small symbol libraries built in code, and a stage to run them on.
#pragma once

#include <string>
#include <vector>

#include "display/internal/host_stage.h"

namespace fixture {

using namespace display;

// Turns short descriptions into symbols and runs them on a HostStage. Each Span becomes a layer
// with a single placement, and box() gives the leaf pictures those placements name. A test fills
// World's library through add() and then calls start().
struct Span {
    int first, last;
    std::string name, symbol;
    double x = 0, y = 0;
};

inline Symbol timeline(const std::string& name, int frames, std::vector<std::pair<std::string, int>> labels,
                       std::vector<Span> spans = {}, std::set<int> stops = {}) {
    Symbol s;
    s.name = name;
    s.frames = frames;
    s.labels = std::move(labels);
    s.stops = std::move(stops);
    for (auto& sp : spans) {
        Layer L;
        L.first = sp.first;
        L.last = sp.last;
        Placement p;
        p.name = sp.name;
        p.symbol = sp.symbol;
        p.pose.x = sp.x;
        p.pose.y = sp.y;
        L.places.push_back(p);
        s.layers.push_back(L);
    }
    return s;
}

inline Symbol box(const std::string& name, double x, double y, double w, double h) {
    Symbol s;
    s.name = name;
    s.leaf.kind = LeafKind::Rect;
    s.leaf.box = Rect{x, y, w, h};
    return s;
}

struct World {
    Library lib;
    BoxPictures pictures;
    // Declared after the library and pictures it is built from, so it is destroyed before them.
    std::unique_ptr<HostStage> stage;
    std::vector<std::string> log;

    void add(Symbol s) { lib.add(std::move(s)); }
    HostStage& start() {
        // A second call replaces the earlier stage.
        stage = std::make_unique<HostStage>(lib, pictures);
        return *stage;
    }
    // A script that writes `what` to the log.
    Script note(std::string what) {
        // The script holds this World's address, so the World must stay in place while the script
        // can run.
        return [this, what] { log.push_back(what); };
    }
};

}  // namespace fixture
