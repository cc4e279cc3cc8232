#include "Globe/Records.h"

#include <algorithm>
#include <climits>
#include <string>

#include "Globe/StoredValues.h"

namespace game {

using display::Value;

Records::Records(display::StoreProvider& stores, const SaveFormat& format)
    : com(stores.open(kSessionStoreName)),
      globe1(*format.one, stores.open(format.one->storeName)),
      globe2(*format.two, stores.open(format.two->storeName)),
      stores_(&stores),
      formatStore_(&stores.open(kFormatStoreName)),
      format_(&format) {
    com.inferPartFrom(globe2.store());
    readFormat();
}

void Records::readFormat() {
    const int version = format_->version;
    savedFormat_ = 1;  // saves made before the row existed
    if (auto v = formatStore_->get(kFormatField)) {
        if (auto n = stored::wholeNumber(v, 1, INT_MAX)) {
            savedFormat_ = *n;
        } else {
            savedFormat_ = version;
            formatStore_->refuse(kFormatField, "is not a format version (a whole number from 1); read as format " +
                                                   std::to_string(version));
        }
    }
    if (savedFormat_ > version) {
        stores_->keepAsideUntouched("it was made by a newer version of the game (save format " +
                                    std::to_string(savedFormat_) + "; this version reads formats up to " +
                                    std::to_string(version) + ")");
        return;
    }
    if (savedFormat_ < version) migrate(savedFormat_);
}

namespace {

// How much the migrations after `step` add to a part, by one of PartGrowth's counts.
int grownAfter(const SaveFormat& format, int part, int step, int PartGrowth::*count) {
    int n = 0;
    for (const Migration& m : format.migrations)
        if (m.from > step && m.from < format.version)
            for (const PartGrowth& g : m.parts)
                if (g.part == part) n += g.*count;
    return n;
}

// Pads a stored 1-based array of exactly `from` entries to `to`, entry i taking fill(i). Any other
// value is left as it is: it is not an older save's, and the record's checks decide about it.
template <class Fill>
void pad(display::Store& store, const char* field, int from, int to, Fill fill) {
    auto v = store.get(field);
    if (from == to || !v || !v->is_array() || v->size() != std::size_t(from) + 1) return;
    for (int i = from + 1; i <= to; ++i) v->push_back(fill(i));
    store.set(field, *v);
}

}  // namespace

void Records::migrate(int from) {
    for (int step = from; step < format_->version; ++step) {
        auto m = std::find_if(format_->migrations.begin(), format_->migrations.end(),
                              [step](const Migration& x) { return x.from == step; });
        if (m == format_->migrations.end()) continue;
        for (const PartGrowth& g : m->parts) {
            PartRecord& record = g.part == 2 ? globe2 : globe1;
            display::Store& store = record.store();
            if (store.size() == 0) continue;  // nothing saved: nothing to bring forward
            const PartTable& t = record.table();
            const int p = g.part;
            const int hotspots = t.hotspots() - grownAfter(*format_, p, step, &PartGrowth::hotspots);
            const int events = t.events - grownAfter(*format_, p, step, &PartGrowth::events);
            const int objects = t.objects - grownAfter(*format_, p, step, &PartGrowth::objects);
            pad(store, "CompleteArr", hotspots - g.hotspots, hotspots,
                [&](int h) { return t.rules[std::size_t(h) - 1].startsComplete ? 1 : 0; });
            pad(store, "ZoomCheckArr", hotspots - g.hotspots, hotspots, [&](int h) {
                Value row = Value::array({""});
                for (std::size_t c = 0; c < t.rules[std::size_t(h) - 1].conditions.size(); ++c) row.push_back(0);
                return row;
            });
            pad(store, "HitProcessArr", events - g.events, events, [](int) { return 0; });
            pad(store, "ObjectTakeArr", objects - g.objects, objects, [](int) { return 0; });
            if (auto total = stored::wholeNumber(store.get("total"), 0, INT_MAX - g.items); total && g.items)
                store.set("total", *total + g.items);
            for (const std::string& counter : g.counters)
                if (!store.get(counter)) store.set(counter, 0);
            if (std::find(migrated_.begin(), migrated_.end(), &store) == migrated_.end()) migrated_.push_back(&store);
        }
    }
}

void Records::save() {
    com.stageFields();
    inUse().stageFields();
    formatStore_->set(kFormatField, format_->version);
    std::vector<display::Store*> stores{&TARROW_GLOBE(), &inUse().store(), formatStore_};
    // A record brought forward but not in play (the other part's) is written once, in the same
    // transaction, so that every row of the file is of the format the row names.
    for (display::Store* m : migrated_)
        if (std::find(stores.begin(), stores.end(), m) == stores.end()) stores.push_back(m);
    stores_->flushTogether(stores);
}

void Records::clearStores() { stores_->clearTogether({&TARROW_GLOBE(), &TARROW_QUILLET1(), &TARROW_QUILLET2()}); }

bool Records::loadSaved() {
    if (TARROW_GLOBE().size() == 0 && globe1.store().size() == 0 && globe2.store().size() == 0) return false;
    com.PARTSLOADFUN_COMGLOBE();
    PartRecord& record = inUse();
    if (record.store().size() > 0) {
        record.LOADFUN();
    } else {
        // Its values were all unreadable (and dropped) or its rows are gone: the part starts
        // afresh, and the session (score, clock) and the other part are kept.
        const std::string part = record.part() == 2 ? "game part two" : "game part one";
        record.RESET_FUN();
        record.store().refuse("(the record)", "is missing (" + part + "); " + part + " starts afresh, the session is kept");
    }
    com.LOADFUN_COMGLOBE();
    return true;
}

// Hotspot numbers start at 1 in both parts, so the number alone cannot tell which record is meant.
void Records::ZoomCheckMcFun(int hotspot, PartRecord& /*record*/, int overallLevel) {
    if (overallLevel >= 1 && overallLevel <= 6)
        globe1.ZoomCheckFun(hotspot);
    else if (overallLevel >= 7 && overallLevel <= 12)
        globe2.ZoomCheckFun(hotspot);
}

}  // namespace game
