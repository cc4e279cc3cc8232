// Fuzz target: stored values into the records and back. The input is rows of a save, one a line,
// "store<TAB>field<TAB>value" with the value as the JSON text the save file keeps; each value is
// decoded as the SQLite store decodes it (text that is not JSON is not loaded). The session record
// and both part records load from those stores, save, and a fresh set of records loaded from what
// was saved holds the same fields: what the game saves it can load again, whatever it started from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "Globe/Records.h"
#include "platform/headless/doubles.h"

namespace {

void loadAll(game::Records& r) {
    r.com.LOADFUN_COMGLOBE();
    r.globe1.LOADFUN();
    r.globe2.LOADFUN();
}

bool sameFields(const game::Records& a, const game::Records& b) {
    return a.com.score == b.com.score && a.com.timeCnt == b.com.timeCnt &&
           a.com.Parts_Completed == b.com.Parts_Completed && a.globe1.storedFields() == b.globe1.storedFields() &&
           a.globe2.storedFields() == b.globe2.storedFields();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    headless::MemoryStoreProvider stores;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; std::getline(in, line);) {
        auto tab1 = line.find('\t');
        auto tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 == std::string::npos) continue;
        display::Value v = display::Value::parse(line.substr(tab2 + 1), nullptr, false);
        if (v.is_discarded()) continue;
        display::Store& store = stores.open(line.substr(0, tab1));
        store.set(line.substr(tab1 + 1, tab2 - tab1 - 1), v);
        store.flush();
    }

    game::Records records(stores);
    loadAll(records);
    records.com.SAVEFUN_COMGLOBE();
    records.globe1.SAVEFUN();
    records.globe2.SAVEFUN();

    auto restarted = stores.restarted();
    game::Records again(*restarted);
    loadAll(again);
    if (!sameFields(records, again)) std::abort();
    return 0;
}
