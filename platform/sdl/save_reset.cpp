#include "platform/sdl/save_reset.h"

#include <filesystem>
#include <system_error>

#include "platform/aside_name.h"

namespace sdl {

namespace fs = std::filesystem;

ResetResult moveSaveAside(const std::string& dir) { return moveFileAside((fs::path(dir) / "save.db").string()); }

ResetResult moveFileAside(const std::string& file) {
    ResetResult result;
    const fs::path save = file;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(save, ec))) return result;
    const std::string aside = platform::asideName(save.string(), ".reset-");
    fs::rename(save, aside, ec);
    if (ec) {
        result.problem = "cannot move " + save.string() + " aside: " + ec.message();
        return result;
    }
    result.moved = true;
    result.movedTo = aside;
    // A journal left beside the file belongs to it: it goes along, or the next start would apply
    // it to a new, empty save.
    for (const char* sidecar : {"-journal", "-wal", "-shm"}) {
        fs::path from = save.string() + sidecar;
        if (fs::exists(fs::symlink_status(from, ec))) fs::rename(from, aside + sidecar, ec);
    }
    return result;
}

}  // namespace sdl
