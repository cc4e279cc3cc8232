/*
 * Builds the pieces a room definition is written with, and works out from a chain of steps which
 * labels its content uses and how far the player has come. The step makers fill in kind, event and
 * tap area, and resting and on return changed copies, so calls can be strung together. ChainLabels
 * and reached count steps in the same order, so a count from one indexes the rest labels of the
 * other.
 */
#include "Level_Class/RoomDefinition.h"

namespace game {

// Copies are numbered from 1: object 21 with n = 2 gives {21, 1} and {21, 2}, and n = 0 gives an
// empty list.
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

// The three lists run parallel to the steps, with "" where a step has no such label, and rest has
// one entry more for the finished state. A single nested step that animates gives rest a1, puzzle
// a2, animation a3, then rest a4; a chain's own labels must be as many, or at() throws.
ChainLabels::ChainLabels(const Chain& chain) {
    auto label = [&chain](int n) { return chain.labels.empty() ? "a" + std::to_string(n) : chain.labels.at(n - 1); };
    int next = 1;
    for (const Step& s : chain.steps) {
        rest.push_back(label(next++));
        puzzle.push_back(s.kind == Step::Kind::Nested ? label(next++) : "");
        animation.push_back(s.animates ? label(next++) : "");
    }
    rest.push_back(label(next));
}

// Searches from the end, so the latest step whose event is set counts even if an earlier event is
// missing: with only the second of two set, the result is 2.
int Chain::reached(const std::function<bool(int)>& event) const {
    for (int s = int(steps.size()) - 1; s >= 0; --s)
        if (event(steps[s].event)) return s + 1;
    return 0;
}

}  // namespace game
