#include "platform/headless/tap_area.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "display/internal/inspect.h"
#include "display/internal/node.h"

namespace headless {

using display::Clip;
using display::EventType;

namespace {

// The view is hit-tested first at every kStep-th pixel of each row and column; an element whose
// largest square there is not clearly big enough is then tested at every pixel around it.
constexpr int kStep = 4;
constexpr int kWidth = int(display::Stage::kWidth), kHeight = int(display::Stage::kHeight);

bool takesTaps(const Clip& c) {
    return c.handlerCount(EventType::Tap) > 0 || c.handlerCount(EventType::Press) > 0 ||
           c.handlerCount(EventType::Release) > 0;
}

// The side of the largest square of set cells in a w × h grid, row by row.
int largestSquare(const std::vector<std::uint8_t>& cells, int w, int h) {
    std::vector<int> above(w + 1, 0), row(w + 1, 0);
    int best = 0;
    for (int y = 0; y < h; ++y) {
        row[0] = 0;
        for (int x = 0; x < w; ++x) {
            row[x + 1] = cells[std::size_t(y) * w + x] ? 1 + std::min({row[x], above[x], above[x + 1]}) : 0;
            best = std::max(best, row[x + 1]);
        }
        std::swap(above, row);
    }
    return best;
}

struct Element {
    Clip clip;
    std::vector<std::uint8_t> coarse;  // over the coarse grid: whether its point reaches the element
    int x0 = kWidth, y0 = kHeight, x1 = -1, y1 = -1;  // the coarse cells that reach it
};

// The hit test of the view, point by point, remembered: for each point, the elements (indices
// into `elements`) its tap runs a handler on.
class Hits {
public:
    explicit Hits(const display::HostStage& stage) : stage_(stage), at_(std::size_t(kWidth) * kHeight, kUntested) {}

    std::vector<Element> elements;

    const std::vector<std::size_t>& at(int x, int y) {
        int& slot = at_[std::size_t(y) * kWidth + x];
        if (slot == kUntested) slot = test(x, y);
        return sets_[std::size_t(slot)];
    }
    std::size_t indexOf(const Clip& c) {
        auto [it, added] = index_.try_emplace(display::nodeOf(c).get(), elements.size());
        if (added) elements.push_back({c, {}});
        return it->second;
    }

private:
    static constexpr int kUntested = -1;
    int test(int x, int y) {
        Clip target = stage_.pick(x + 0.5, y + 0.5);
        const display::Node* node = target ? display::nodeOf(target).get() : nullptr;
        auto [it, added] = byTarget_.try_emplace(node, int(sets_.size()));
        if (added) {
            std::vector<std::size_t> set;
            for (Clip c = target; c; c = c.parent())
                if (takesTaps(c)) set.push_back(indexOf(c));
            sets_.push_back(std::move(set));
        }
        return it->second;
    }
    const display::HostStage& stage_;
    std::vector<int> at_;
    std::vector<std::vector<std::size_t>> sets_;
    std::unordered_map<const display::Node*, int> byTarget_;
    std::unordered_map<const display::Node*, std::size_t> index_;
};

// The element's points tested one by one over the box [x0, x1) × [y0, y1) of design pixels.
TapArea measure(Hits& hits, std::size_t e, int x0, int y0, int x1, int y1) {
    x0 = std::max(0, x0), y0 = std::max(0, y0), x1 = std::min(kWidth, x1), y1 = std::min(kHeight, y1);
    Clip clip = hits.elements[e].clip;  // a copy: testing points may add elements
    TapArea a{clip.path(), clip.currentFrame(), clip.currentLabel()};
    if (x1 <= x0 || y1 <= y0) return a;
    int w = x1 - x0, h = y1 - y0;
    std::vector<std::uint8_t> cells(std::size_t(w) * h, 0);
    int minX = x1, minY = y1, maxX = x0 - 1, maxY = y0 - 1;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const auto& set = hits.at(x, y);
            if (std::find(set.begin(), set.end(), e) == set.end()) continue;
            cells[std::size_t(y - y0) * w + (x - x0)] = 1;
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    a.square = largestSquare(cells, w, h);
    if (maxX >= minX) a.width = maxX - minX + 1, a.height = maxY - minY + 1;
    return a;
}

// Every clip of the tree that takes taps and is not hidden.
void collect(const Clip& c, std::vector<Clip>& out) {
    if (!c.visible()) return;
    if (takesTaps(c)) out.push_back(c);
    for (int i = 0;; ++i) {
        Clip child = display::childAt(c, i);
        if (!child) break;
        collect(child, out);
    }
}

}  // namespace

std::vector<TapArea> smallTapAreas(const display::HostStage& stage, int side) {
    std::vector<TapArea> small;
    if (stage.inputLocked() || side <= 0) return small;

    // Coarse pass: which elements each grid point's tap runs a handler on.
    const int cw = (kWidth + kStep - 1) / kStep, ch = (kHeight + kStep - 1) / kStep;
    Hits hits(stage);
    auto& elements = hits.elements;
    for (int j = 0; j < ch; ++j)
        for (int i = 0; i < cw; ++i)
            for (std::size_t e : hits.at(i * kStep, j * kStep)) {
                Element& el = elements[e];
                if (el.coarse.empty()) el.coarse.assign(std::size_t(cw) * ch, 0);
                el.coarse[std::size_t(j) * cw + i] = 1;
                el.x0 = std::min(el.x0, i), el.x1 = std::max(el.x1, i), el.y0 = std::min(el.y0, j), el.y1 = std::max(el.y1, j);
            }

    std::size_t found = elements.size();
    for (std::size_t e = 0; e < found; ++e) {
        // k grid points a side span at least (k - 1) × kStep + 1 pixels: enough, bar what lies
        // between them.
        const Element& el = elements[e];
        int k = largestSquare(el.coarse, cw, ch);
        if ((k - 1) * kStep + 1 >= side + kStep) continue;
        TapArea a = measure(hits, e, (el.x0 - 1) * kStep, (el.y0 - 1) * kStep, (el.x1 + 2) * kStep, (el.y1 + 2) * kStep);
        if (a.square < side) small.push_back(a);
    }
    // An element the grid can miss altogether, as what it draws is thinner than the grid's step:
    // tested over what it draws. (A wider one the grid did not reach is taken to be covered or
    // out of reach; a sliver of it thinner than the step that something above leaves open is
    // not looked for.)
    std::vector<Clip> all;
    collect(stage.root(), all);
    for (const Clip& c : all) {
        std::size_t e = hits.indexOf(c);
        if (e < found) continue;  // reached by the grid: measured above
        display::Rect b = c.bounds();
        if (b.empty() || (b.w >= 2 * kStep && b.h >= 2 * kStep)) continue;
        TapArea a = measure(hits, e, int(b.x) - 1, int(b.y) - 1, int(b.x + b.w) + 2, int(b.y + b.h) + 2);
        if (a.width > 0 && a.square < side) small.push_back(a);
    }
    return small;
}

std::string describe(const TapArea& a) {
    std::string frame = "frame " + std::to_string(a.frame) + (a.label.empty() ? "" : " \"" + a.label + "\"");
    return a.path + " (" + frame + ") takes taps over " + std::to_string(a.width) + " × " + std::to_string(a.height) +
           " points: its largest square is " + std::to_string(a.square) + " × " + std::to_string(a.square);
}

}  // namespace headless
