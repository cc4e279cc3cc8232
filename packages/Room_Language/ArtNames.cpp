/*
 * Turns a room's definitions into one flat JSON object of art expectations, keyed by clip path.
 * The walkers for rooms, hotspots, long-shot clips and chains build paths and hand them to need(),
 * which merges repeated requests for a path into one entry of children_. Calls therefore
 * accumulate over the object's lifetime, and entries stand in the order their paths were first
 * asked for. levelSection() wraps whatever has been gathered by then, so it belongs after the
 * walkers.
 */
#include "Room_Language/ArtNames.h"

#include <algorithm>

namespace game {

using json = nlohmann::ordered_json;

namespace {
void addUnique(json& list, const json& value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}
// Builds one pattern for a numbered family: prefix "s" with n = 4 gives "s{1..4}".
std::string range(const std::string& prefix, int n) { return prefix + "{1.." + std::to_string(n) + "}"; }
}  // namespace

// An empty `on` adds no label and leaves those already recorded in place. Labels and "on" grow as
// unions, while another check, such as "kind" or "minFrames", is overwritten by the latest call.
void ArtNames::need(const std::string& path, const std::string& on, const json& checks) {
    // ordered_json keeps its members in a vector, so a new path can move the existing entries:
    // this reference must not be used after another insertion into children_.
    json& entry = children_[path];
    if (entry.is_null()) entry = json::object();
    if (!on.empty()) {
        if (!entry.contains("on")) entry["on"] = json::array();
        addUnique(entry["on"], on);
    }
    for (auto& [key, value] : checks.items()) {
        if (key != "labels" || !entry.contains(key)) {
            entry[key] = value;
            continue;
        }
        for (auto& label : value) addUnique(entry[key], label);
    }
}

// A name without a slash gives a single entry, since substr up to npos is the whole name.
void ArtNames::needPath(const std::string& base, const std::string& name, const std::string& on) {
    size_t slash = name.find('/');
    need(base + "/" + name.substr(0, slash), on);
    if (slash != std::string::npos) need(base + "/" + name, "");
}

// Covers the loose objects alone; hotspots and long-shot clips need their own calls.
void ArtNames::room(const Room& room) {
    for (int k : room.looseObjects) need(obj(k).name(), "");
}

void ArtNames::hotspot(const Hotspot& h) {
    std::string m = "m" + std::to_string(h.n);
    need(m, "", {{"kind", "timeline"}, {"minFrames", 2}, {"labels", {"a1", "a2"}}});
    for (const Picture& p : h.pictures) needPath(m, p.clipName(), "a1");
    std::string mirror = m + "/" + m + "_2";
    if (h.mirror.chain) chain(mirror, "a1", *h.mirror.chain);
    if (!h.mirror.states.empty()) {
        need(mirror, "a1", {{"labels", {"a1"}}});
        if (h.closeUp)
            for (const Step& step : h.closeUp->steps)
                if (step.markers) need(mirror + "/" + range("s", step.markers), "a1");
    }
    // Each pass adds its label to the mirror's single entry, so the states' labels pile up there
    // while their pictures and objects are tied to their own state.
    for (const MirrorState& s : h.mirror.states) {
        need(mirror, "a1", {{"labels", {s.label}}});
        for (const Picture& p : s.pictures) needPath(mirror, p.clipName(), s.label);
        for (const ObjectRef& o : s.objects) need(mirror + "/" + o.name(), s.label);
    }
    // A chain inside the mirror is required at the last state's label, or on any frame when there
    // are no states.
    const std::string furthest = h.mirror.states.empty() ? "" : h.mirror.states.back().label;
    for (const LongShotClip& c : h.inMirror)
        if (c.chain) chain(mirror + "/" + c.name, furthest, *c.chain);
    if (h.closeUp) chain(m + "/" + m + "_1", "a2", *h.closeUp);
    for (const ObjectRef& o : h.zoomObjects) need(m + "/" + o.name(), "a2");
}

// A chain takes precedence: the clip's states are then not read.
void ArtNames::longShotClip(const LongShotClip& c) {
    if (c.chain) return chain(c.name, "", *c.chain);
    need(c.name, "", {{"kind", "timeline"}, {"labels", {"a1"}}});
    for (const MirrorState& s : c.states) need(c.name, "", {{"labels", {s.label}}});
}

void ArtNames::chain(const std::string& path, const std::string& on, const Chain& chain) {
    // The label lists run parallel to the steps by index; an empty string means the step has no
    // such label.
    ChainLabels at(chain);
    json labels = json::array();
    for (size_t s = 0; s < chain.steps.size(); ++s)
        for (const std::string& l : {at.rest[s], at.puzzle[s], at.animation[s]})
            if (!l.empty()) addUnique(labels, l);
    // The last rest label is where the chain ends, and where its reveals are required below.
    addUnique(labels, at.rest.back());
    need(path, on, {{"kind", "timeline"}, {"labels", labels}});
    for (size_t s = 0; s < chain.steps.size(); ++s) {
        const Step& step = chain.steps[s];
        const std::string& rest = at.rest[s];
        // The resolvers need a hitMc even where the clip as a whole takes the tap (a step on
        // another child, hitMc1, has that child as its hit area).
        if (step.kind == Step::Kind::Item && step.area.empty()) need(path + "/hitMc", rest);
        if (step.kind == Step::Kind::Nested && !step.puzzle) need(path + "/hitMc", at.puzzle[s]);
        if (!step.area.empty()) need(path + "/" + step.area, rest);
        if (step.markers) need(path + "/" + range("s", step.markers), rest);
        if (!step.puzzle) continue;
        // A nested step's puzzle parts must exist at its puzzle label, those of other kinds at the
        // step's rest label.
        const std::string& parts = step.kind == Step::Kind::Nested ? at.puzzle[s] : rest;
        if (const auto* p = std::get_if<Combination>(&*step.puzzle)) {
            // Each part gets its own entry because framesOf(i) may differ between parts, and a
            // range carries one minFrames for the whole family.
            for (int i = 1; i <= p->parts(); ++i)
                need(path + "/" + p->part + std::to_string(i), parts, {{"kind", "timeline"}, {"minFrames", p->framesOf(i)}});
            if (!p->button.empty()) need(path + "/" + range(p->button, p->controls()), parts, {{"kind", "timeline"}});
        }
        if (const auto* p = std::get_if<Swaps>(&*step.puzzle))
            for (int i = 1; i <= p->parts(); ++i)
                need(path + "/" + p->part + std::to_string(i), parts, {{"kind", "timeline"}, {"minFrames", p->parts()}});
        if (const auto* p = std::get_if<Counters>(&*step.puzzle))
            need(path + "/" + range(p->part, p->parts()), parts, {{"kind", "timeline"}});
        if (const auto* p = std::get_if<DragOrder>(&*step.puzzle)) {
            need(path + "/" + p->disc, parts, {{"kind", "timeline"}});
            need(path + "/" + range(p->part, p->parts()), parts, {{"kind", "timeline"}, {"minFrames", 2}});
        }
        if (const auto* p = std::get_if<Dial>(&*step.puzzle)) {
            need(path + "/" + p->dial, parts, {{"kind", "timeline"}, {"minFrames", p->positions()}});
            need(path + "/" + p->ring, parts, {{"kind", "timeline"}});
            // The lamps are children of the ring, so `parts`, a label of the chain's clip, does
            // not apply to them.
            need(path + "/" + p->ring + "/" + range(p->lamp, p->parts()), "");
            need(path + "/" + p->turn, parts);
            need(path + "/" + p->select, parts);
        }
        if (const auto* p = std::get_if<Strikes>(&*step.puzzle)) {
            need(path + "/" + range(p->slot, p->parts()), parts);
            need(path + "/" + p->striker, parts, {{"kind", "timeline"}, {"labels", {"a1", "a2", "a3"}}});
        }
        if (const auto* p = std::get_if<Order>(&*step.puzzle))
            need(path + "/" + range(p->part, p->parts()), parts, {{"kind", "timeline"}, {"minFrames", 2}});
    }
    for (const ObjectRef& o : chain.reveals) need(path + "/" + o.name(), at.rest.back());
    for (const Picture& p : chain.pictures) need(path + "/" + p.clipName(), "");
}

json ArtNames::levelSection(int level) const {
    // The shell shows part one's level clip at StartGameMc's "a1" and part two's at "a2"; a level's
    // hotspot clip Clip<n> lies on frame n of it.
    int part = level <= 6 ? 1 : 2;
    // Level 8 gives part 2 and frame 2, hence Clip2 on frame 2 of MainGameMc2, itself on "a2". The
    // arithmetic holds for levels 1 to 12.
    int frame = (level - 1) % 6 + 1;
    json clip = {{"on", frame}, {"children", children_}};
    json levels = {{"on", "a" + std::to_string(part)}, {"children", {{"Clip" + std::to_string(frame), clip}}}};
    return {{"symbol", "GameClass"}, {"children", {{"StartGameMc/MainGameMc" + std::to_string(part), levels}}}};
}

}  // namespace game
