#include "Globe/PartRecord.h"

#include <climits>
#include <stdexcept>

#include "Globe/StoredValues.h"

namespace game {

PartRecord::PartRecord(const PartTable& table, display::Store& store) : table_(&table), store_(&store) {
    RESET_FUN();
}

std::string PartRecord::heldCountName(int object) { return "OBJECT" + std::to_string(object) + "COUNT"; }
std::string PartRecord::hitCountName(int object) { return "OBJECT" + std::to_string(object) + "HITCOUNT"; }
std::string PartRecord::copyName(int object, int copy) {
    return heldCountName(object) + "_" + std::to_string(copy);
}

namespace {
[[noreturn]] void noSuchCounter(const PartTable& t, const std::string& name) {
    throw std::out_of_range("record of game part " + std::to_string(t.part) + " has no counter " + name);
}
}  // namespace

int& PartRecord::counter(const std::string& name) {
    auto it = counters_.find(name);
    if (it == counters_.end()) noSuchCounter(*table_, name);
    return it->second;
}

int PartRecord::counter(const std::string& name) const {
    auto it = counters_.find(name);
    if (it == counters_.end()) noSuchCounter(*table_, name);
    return it->second;
}

bool PartRecord::isCounted(int object) const {
    for (const CountedObject& c : table_->counted)
        if (c.object == object) return true;
    return false;
}

void PartRecord::RESET_FUN() {
    const PartTable& t = *table_;
    CompleteArr.assign(std::size_t(t.hotspots()) + 1, 0);
    for (const HotspotRule& rule : t.rules) CompleteArr[std::size_t(rule.hotspot)] = rule.startsComplete ? 1 : 0;
    ObjectTakeArr.assign(std::size_t(t.objects) + 1, 0);
    HitProcessArr.assign(std::size_t(t.events) + 1, 0);
    array.clear();
    total = t.total;
    TopCount = 0;
    IdNum = 0;
    CRCT_COUNT = 0;
    counters_.clear();
    for (const CountedObject& c : t.counted) {
        counters_[heldCountName(c.object)] = 0;
        counters_[hitCountName(c.object)] = 0;
        for (int d = 1; d <= c.copies; ++d) counters_[copyName(c.object, d)] = 0;
    }
    Btn_VisibleArray = t.arrowDefaults;
    GLOBE_ARR.assign(kLevelsPerPart + 1, -1);
    GLOBE_ARR[0] = 0;  // unused
    GLOBE_ARR[1] = 0;  // level 1 is current
    rebuildZoomCheck();
}

std::vector<std::pair<std::string, display::Value>> PartRecord::storedFields() const {
    using namespace stored;
    std::vector<std::pair<std::string, display::Value>> f;
    f.emplace_back("CompleteArr", oneBased(CompleteArr));
    f.emplace_back("ObjectTakeArr", oneBased(ObjectTakeArr));
    f.emplace_back("HitProcessArr", oneBased(HitProcessArr));
    f.emplace_back("array", plainList(array));
    f.emplace_back("total", total);
    if (table_->hasCrctCount) f.emplace_back("CRCT_COUNT", CRCT_COUNT);
    f.emplace_back("TopCount", TopCount);
    f.emplace_back("IdNum", IdNum);
    for (const CountedObject& c : table_->counted) {
        f.emplace_back(heldCountName(c.object), counter(heldCountName(c.object)));
        f.emplace_back(hitCountName(c.object), counter(hitCountName(c.object)));
        for (int d = 1; d <= c.copies; ++d) f.emplace_back(copyName(c.object, d), counter(copyName(c.object, d)));
    }
    f.emplace_back("Btn_VisibleArray", arrows(Btn_VisibleArray));
    f.emplace_back("GLOBE_ARR", oneBased(GLOBE_ARR));
    f.emplace_back("ZoomCheckArr", snapshot(ZoomCheckArr));
    return f;
}

std::vector<std::string> PartRecord::storedFieldNames() const {
    std::vector<std::string> names;
    for (auto& [name, value] : storedFields()) names.push_back(name);
    return names;
}

void PartRecord::SAVEFUN() {
    for (auto& [name, value] : storedFields()) store_->set(name, value);
    store_->flush();
}

// Each field is checked on its own and kept as it is when its stored value fails the check; the
// reasons are in StoredValues.cpp. Ranges: flags 0..1; total within the object numbers, so that
// every inventory entry indexes ObjectTakeArr; TopCount 0..hotspots; a counted object's held and
// used counts within its number of copies (a count shows as that many markers s1..s<n>).
void PartRecord::LOADFUN() {
    using namespace stored;
    const PartTable& t = *table_;
    auto get = [this](const std::string& field) { return store_->get(field); };

    if (auto v = oneBasedArray(get("CompleteArr"), t.hotspots(), 0, 1)) CompleteArr = std::move(*v);
    if (auto v = oneBasedArray(get("ObjectTakeArr"), t.objects, 0, 1)) ObjectTakeArr = std::move(*v);
    if (auto v = oneBasedArray(get("HitProcessArr"), t.events, 0, 1)) HitProcessArr = std::move(*v);
    if (auto v = wholeNumber(get("total"), 0, t.objects)) total = *v;
    if (auto v = inventory(get("array"), total)) array = std::move(*v);  // checked against the total in force
    if (t.hasCrctCount)
        if (auto v = wholeNumber(get("CRCT_COUNT"), 0, INT_MAX)) CRCT_COUNT = *v;
    if (auto v = wholeNumber(get("TopCount"), 0, t.hotspots())) TopCount = *v;
    if (auto v = wholeNumber(get("IdNum"), 0, INT_MAX)) IdNum = *v;
    for (const CountedObject& c : t.counted) {
        for (const std::string& name : {heldCountName(c.object), hitCountName(c.object)})
            if (auto v = wholeNumber(get(name), 0, c.copies)) counters_[name] = *v;
        for (int d = 1; d <= c.copies; ++d)
            if (auto v = wholeNumber(get(copyName(c.object, d)), 0, 1)) counters_[copyName(c.object, d)] = *v;
    }
    if (auto v = arrowTable(get("Btn_VisibleArray"))) Btn_VisibleArray = *v;
    if (auto v = levelMarks(get("GLOBE_ARR"))) GLOBE_ARR = std::move(*v);
    if (auto v = snapshotTable(get("ZoomCheckArr"), conditionCounts())) ZoomCheckArr = std::move(*v);
}

std::vector<int> PartRecord::conditionCounts() const {
    std::vector<int> counts(std::size_t(table_->hotspots()) + 1, 0);
    for (const HotspotRule& rule : table_->rules) counts[std::size_t(rule.hotspot)] = int(rule.conditions.size());
    return counts;
}

int PartRecord::conditionValue(const Condition& c) const {
    switch (c.kind) {
    case Condition::Taken: return ObjectTakeArr.at(std::size_t(c.number));
    case Condition::Event: return HitProcessArr.at(std::size_t(c.number));
    case Condition::Copy: return counter(copyName(c.number, c.copy));
    }
    return 0;
}

void PartRecord::rebuildZoomCheck() {
    ZoomCheckArr.assign(std::size_t(table_->hotspots()) + 1, {});
    for (const HotspotRule& rule : table_->rules) {
        std::vector<int>& row = ZoomCheckArr[std::size_t(rule.hotspot)];
        row.assign(1, 0);  // element 0 unused
        for (const Condition& c : rule.conditions) row.push_back(conditionValue(c));
    }
}

void PartRecord::ZoomCheckFun(int hotspot) {
    if (hotspot < 1 || hotspot > table_->hotspots()) return;
    rebuildZoomCheck();
    const std::vector<int>& row = ZoomCheckArr[std::size_t(hotspot)];
    int holding = 0;
    for (std::size_t i = 1; i < row.size(); ++i) holding += row[i] == 1;
    if (holding == int(row.size()) - 1) CompleteArr[std::size_t(hotspot)] = 1;
}

}  // namespace game
