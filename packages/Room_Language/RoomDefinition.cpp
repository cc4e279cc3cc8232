/*
 * Builds the steps and object lists that room definitions are written with, and answers the
 * wiring's questions about a finished chain. Each factory fills in a Step for one kind of action;
 * the modifiers return a changed copy, so calls can be chained onto a factory and a shared step
 * stays as it was. ChainLabels turns the steps into label names, and Chain::reached gives an index
 * into its rest list, so both must count resting states alike.
 */
#include "Room_Language/RoomDefinition.h"

#include <stdexcept>

namespace game {

// Copies count from 1 because copy 0 means a single, uncounted object; n = 0 gives an empty list.
std::vector<ObjectRef> copiesOf(int object, int n) {
    std::vector<ObjectRef> refs;
    for (int d = 1; d <= n; ++d) refs.push_back({object, d});
    return refs;
}

std::vector<Picture> picturesOfCopies(int object, int n) {
    std::vector<Picture> pictures;
    for (const ObjectRef& ref : copiesOf(object, n)) pictures.push_back({ref});
    return pictures;
}

Step Step::resting() const {
    Step s = *this;
    s.animates = false;
    return s;
}

Step Step::on(std::string clip) const {
    Step s = *this;
    s.area = std::move(clip);
    return s;
}

Step Step::then(std::function<void()> act) const {
    Step s = *this;
    s.whenDone = std::move(act);
    return s;
}

Step Step::after(int event) const {
    Step s = *this;
    s.needs = event;
    return s;
}

Step Step::glowing() const {
    Step s = *this;
    s.glows = true;
    return s;
}

Step puzzle(Puzzle puzzle, int event) {
    Step s;
    s.kind = Step::Kind::Puzzle;
    s.event = event;
    s.puzzle = std::move(puzzle);
    return s;
}

// With needs at 0, armStep returns before it sets the event or plays, so the clip waits at its
// resting label.
Step elsewhere(int event) { return automatic(0, event); }

Step automatic(int needs, int event) {
    Step s;
    s.kind = Step::Kind::Auto;
    s.event = event;
    s.needs = needs;
    return s;
}

Step Step::named(const char* words) const {
    Step s = *this;
    s.hint = words;
    return s;
}

Step item(int object, int event) {
    Step s;
    s.kind = Step::Kind::Item;
    s.event = event;
    s.object = object;
    s.area = "hitMc";
    return s;
}

Step longShotItem(int object, int event) {
    Step s = item(object, event);
    s.resolve = Resolve::LongShot;
    return s;
}

Step copies(int object, int event, int markers, int hitSlot) {
    Step s = item(object, event);
    s.resolve = Resolve::ZoomShotSame;
    s.hitSlot = hitSlot;
    s.markers = markers;
    return s;
}

Step copy(int object, int event) {
    Step s = item(object, event);
    s.resolve = Resolve::ZoomShotSameAnim;
    return s;
}

Step longShotCopy(int object, int event) {
    Step s = item(object, event);
    s.resolve = Resolve::LongShotSameAnim;
    return s;
}

Step tap(std::string area, int event) {
    Step s;
    s.kind = Step::Kind::Tap;
    s.event = event;
    s.area = std::move(area);
    return s;
}

Step nested(Puzzle puzzle, int event) {
    Step s;
    s.kind = Step::Kind::Nested;
    s.event = event;
    s.area = "clickmc";
    s.puzzle = std::move(puzzle);
    return s;
}

// The puzzle stays empty, which is how wireChain knows to arm hitMc for the object in the nested
// view.
Step nestedItem(int object, int event) {
    Step s;
    s.kind = Step::Kind::Nested;
    s.event = event;
    s.object = object;
    s.area = "clickmc";
    return s;
}

// One counter runs through all the steps. An animating tap followed by an animating nested step
// gives rests a1 and a3, puzzle view a4, animations a2 and a5, and final rest a6, so a chain
// naming its own labels must list six.
ChainLabels::ChainLabels(const Chain& chain) {
    int next = 1;
    for (const Step& s : chain.steps) {
        rest.push_back(std::to_string(next++));
        puzzle.push_back(s.kind == Step::Kind::Nested ? std::to_string(next++) : "");
        animation.push_back(s.animates ? std::to_string(next++) : "");
    }
    rest.push_back(std::to_string(next));
    // A mistake in a room's definition, found at its first level start and by its art test.
    if (!chain.labels.empty() && int(chain.labels.size()) != next)
        throw std::logic_error("a chain names " + std::to_string(chain.labels.size()) + " labels where its steps need " +
                               std::to_string(next));
    // Until here the entries are bare numbers, which double as 1-based positions in chain.labels;
    // empty ones stay empty, meaning no such label.
    auto name = [&chain](std::string& n) {
        if (n.empty()) return;
        int i = std::stoi(n);
        n = chain.labels.empty() ? "a" + n : chain.labels[i - 1];
    };
    for (auto* list : {&rest, &puzzle, &animation})
        for (std::string& n : *list) name(n);
}

// The pointer leads into the hotspots vector, and label scripts keep it, so that vector must not
// change afterwards.
const Hotspot* RoomDefinition::hotspot(int n) const {
    for (const Hotspot& h : hotspots)
        if (h.n == n) return &h;
    return nullptr;
}

const LongShotClip* RoomDefinition::longShotClip(const std::string& name) const {
    for (const LongShotClip& c : longShotClips)
        if (c.name == name) return &c;
    return nullptr;
}

// Searching from the back lets a later event outweigh unset earlier ones: with only the second of
// three events set, the result is 2.
int Chain::reached(const std::function<bool(int)>& event) const {
    for (int s = int(steps.size()) - 1; s >= 0; --s)
        if (event(steps[s].event)) return s + 1;
    return 0;
}

}  // namespace game
