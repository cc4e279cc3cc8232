// The desktop's side of a headless run: the SQLite save, the desktop browser's rule for the
// browser double, and screenshots drawn by SDL's software renderer. The rest of platform/headless
// is plain C++, which the web build compiles too.
#include <filesystem>

#include "platform/headless/play_session.h"
#include "platform/sdl/desktop_browser.h"
#include "platform/sdl/png_shot.h"
#include "platform/sdl/sqlite_store.h"

namespace headless {

RecordingBrowser::RecordingBrowser(std::string artRoot)
    : address_([artRoot = std::move(artRoot)](const std::string& target) { return sdl::browserAddress(target, artRoot); }) {}

RunPlatform desktopPlatform(const display::Library& lib, SessionConfig config) {
    RunPlatform p;
    p.os = config.os;
    p.openStores = [saveDir = config.saveDir]() -> std::unique_ptr<display::StoreProvider> {
        std::filesystem::create_directories(saveDir);
        return std::make_unique<sdl::SqliteStoreProvider>(saveDir + "/save.db");
    };
    std::string artRoot = lib.root;
    p.address = [artRoot](const std::string& target) { return sdl::browserAddress(target, artRoot); };
    if (config.shotsDir.empty()) return p;
    // One renderer for the run, made at its first shot: its canvas caches textures between shots.
    auto shot = std::make_shared<std::unique_ptr<sdl::SoftwareShot>>();
    p.screenshot = [&lib, shot, dir = config.shotsDir](display::HostStage& stage, const std::string& name) {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (!std::filesystem::is_directory(dir)) return "screenshot failed: " + dir + " is not a folder";
        if (!*shot) *shot = std::make_unique<sdl::SoftwareShot>(lib);
        if (!(*shot)->ok()) return std::string("screenshot failed: no software renderer");
        (*shot)->render(stage);
        std::string err;
        if (!(*shot)->save(dir + "/" + name + ".png", &err)) return "screenshot failed: " + err;
        return std::string();
    };
    return p;
}

}  // namespace headless
