// Fuzz target: any bytes as the save file, opened by the game's SQLite store. The store must
// recover (set a file it cannot read aside and start empty) or load; the records load from it and
// save; and what they saved is what a second opening of the file gives back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Globe/Records.h"
#include "fuzz_folder.h"
#include "platform/sdl/sqlite_store.h"

namespace {

void loadAll(game::Records& r) {
    r.com.LOADFUN_COMGLOBE();
    r.globe1.LOADFUN();
    r.globe2.LOADFUN();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    static const std::string dir = fuzz::folder().file("saves");
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    std::string path = dir + "/save.db";
    fuzz::writeFile(path, data, size);

    auto quiet = [](const std::string&) {};
    bool onDisk;
    int score, part;
    double clock;
    std::vector<std::pair<std::string, display::Value>> part1, part2;
    {
        sdl::SqliteStoreProvider stores(path, quiet);
        onDisk = stores.onDisk();
        game::Records records(stores);
        loadAll(records);
        records.com.SAVEFUN_COMGLOBE();
        records.globe1.SAVEFUN();
        records.globe2.SAVEFUN();
        score = records.com.score, clock = records.com.timeCnt, part = records.com.Parts_Completed;
        part1 = records.globe1.storedFields();
        part2 = records.globe2.storedFields();
    }
    if (!onDisk) return 0;
    sdl::SqliteStoreProvider stores(path, quiet);
    // The game's own save, just written, must not be set aside again.
    if (!stores.recoveredFrom().empty()) std::abort();
    game::Records again(stores);
    loadAll(again);
    if (again.com.score != score || again.com.timeCnt != clock || again.com.Parts_Completed != part ||
        again.globe1.storedFields() != part1 || again.globe2.storedFields() != part2)
        std::abort();
    return 0;
}
