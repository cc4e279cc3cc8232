// Damaged stores. A store may hold something the game cannot use: a field missing, a value of the
// wrong type, an array of the wrong length, a flag that is not 0 or 1, level markers without
// exactly one current level, an inventory with unknown or repeated objects, a number out of range.
// We decided that loading never fails and never stops: each field is checked on its own here,
// whole (an array with one bad element is rejected entirely); what becomes of a field that fails
// (kept as it was, rebuilt, or the whole part afresh) is decided by the record's LOADFUN. Every value that gets into a record is thus in range for every index and
// loop the game makes from it. Element 0 of a 1-based array is never read, so it is not checked.
#include "Globe/StoredValues.h"

#include <cmath>
#include <set>

namespace game::stored {
namespace {

const Value kEmptyText = "";

// Whether v has the shape of a stored 1-based array of n entries: n + 1 elements.
bool oneBasedShape(const Value& v, std::size_t n) { return v.is_array() && v.size() == n + 1; }

std::optional<int> whole(const Value& v, int lo, int hi) {
    if (!v.is_number()) return std::nullopt;  // nlohmann: booleans are not numbers
    double d = v.get<double>();
    if (!std::isfinite(d) || d != std::floor(d) || d < lo || d > hi) return std::nullopt;
    return int(d);
}

}  // namespace

Value oneBased(const std::vector<int>& arr) {
    Value out = Value::array({kEmptyText});
    for (std::size_t i = 1; i < arr.size(); ++i) out.push_back(arr[i]);
    return out;
}

Value plainList(const std::vector<int>& list) { return Value(list); }

Value arrows(const ArrowTable& table) {
    Value out = Value::array({kEmptyText});
    for (int part = 1; part <= kGameParts; ++part) {
        Value levels = Value::array({kEmptyText});
        for (int level = 1; level <= kLevelsPerPart; ++level)
            levels.push_back(oneBased({table[part][level].begin(), table[part][level].end()}));
        out.push_back(std::move(levels));
    }
    return out;
}

Value snapshot(const ZoomSnapshot& table) {
    Value out = Value::array({kEmptyText});
    for (std::size_t h = 1; h < table.size(); ++h) out.push_back(oneBased(table[h]));
    return out;
}

std::optional<int> wholeNumber(const Stored& v, int lo, int hi) {
    return v ? whole(*v, lo, hi) : std::nullopt;
}

std::optional<double> roundedTime(const Stored& v, double hi) {
    if (!v || !v->is_number()) return std::nullopt;
    double d = v->get<double>();
    if (!std::isfinite(d) || d < 0 || d > hi) return std::nullopt;
    return std::round(d);
}

std::optional<std::vector<int>> oneBasedArray(const Stored& v, int n, int lo, int hi) {
    if (!v || !oneBasedShape(*v, std::size_t(n))) return std::nullopt;
    std::vector<int> out(std::size_t(n) + 1, 0);
    for (int i = 1; i <= n; ++i) {
        auto x = whole((*v)[std::size_t(i)], lo, hi);
        if (!x) return std::nullopt;
        out[std::size_t(i)] = *x;
    }
    return out;
}

std::optional<std::vector<int>> levelMarks(const Stored& v) {
    auto marks = oneBasedArray(v, kLevelsPerPart, -1, 0);
    if (!marks) return std::nullopt;
    int current = 0;
    for (int i = 1; i <= kLevelsPerPart; ++i) current += (*marks)[std::size_t(i)] == 0;
    if (current != 1) return std::nullopt;
    return marks;
}

std::optional<std::vector<int>> inventory(const Stored& v, int total) {
    if (!v || !v->is_array()) return std::nullopt;
    std::vector<int> out;
    std::set<int> seen;
    for (const Value& e : *v) {
        auto k = whole(e, 1, total);
        if (!k || !seen.insert(*k).second) return std::nullopt;
        out.push_back(*k);
    }
    return out;
}

std::optional<ArrowTable> arrowTable(const Stored& v) {
    if (!v || !oneBasedShape(*v, kGameParts)) return std::nullopt;
    ArrowTable out{};
    for (int part = 1; part <= kGameParts; ++part) {
        const Value& levels = (*v)[std::size_t(part)];
        if (!oneBasedShape(levels, kLevelsPerPart)) return std::nullopt;
        for (int level = 1; level <= kLevelsPerPart; ++level) {
            auto shown = oneBasedArray(levels[std::size_t(level)], kArrows, 0, 1);
            if (!shown) return std::nullopt;
            for (int arrow = 1; arrow <= kArrows; ++arrow) out[part][level][arrow] = (*shown)[std::size_t(arrow)];
        }
    }
    return out;
}

std::optional<ZoomSnapshot> snapshotTable(const Stored& v, const std::vector<int>& conditionCounts) {
    const std::size_t rows = conditionCounts.empty() ? 0 : conditionCounts.size() - 1;
    if (!v || !oneBasedShape(*v, rows)) return std::nullopt;
    ZoomSnapshot out(rows + 1);
    for (std::size_t h = 1; h <= rows; ++h) {
        auto row = oneBasedArray((*v)[h], conditionCounts[h], 0, 1);
        if (!row) return std::nullopt;
        out[h] = std::move(*row);
    }
    return out;
}

}  // namespace game::stored
