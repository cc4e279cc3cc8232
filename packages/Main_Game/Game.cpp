/*
 * Ties the whole game together as one object that its host starts, pauses, resumes and sends keys
 * to. The constructor links records, shell, rooms and play mechanics through a shared context;
 * after that the host's calls go to the shell, and each of them ends by letting the stage process
 * its arrivals. The remaining methods let outside code find clips, swap levels and read record
 * values by name.
 */
#include "Main_Game/Game.h"

#include <cmath>

namespace game {

// The members form a ring: context holds references to scroll, zoom and the others, and these are
// given context in turn. Binding a reference to a member not yet built is allowed, but using it is
// not, so no constructor here may call through context to a later member. The windows come out of
// rooms, so rooms has to be built before them.
Game::Game(display::Stage& stage, const Services& services, const SaveFormat& format)
    : stage(stage),
      services(services),
      settings(Settings::parse(stage.library().settings)),
      records(services.stores, format),
      shell(*this),
      rooms(context),
      innerWin(rooms.innerWin()),
      innerWin2(rooms.innerWin2()),
      context{{stage, records, shell, scroll, zoom, inventory, navigation, objectTake}, hits, innerWin, innerWin2},
      scroll(context),
      zoom(context),
      inventory(context),
      navigation(context),
      objectTake(context),
      hits(context) {}

Game::~Game() = default;

std::unique_ptr<display::HostedGame> Game::make(display::Stage& stage, const Services& services) {
    return std::make_unique<Game>(stage, services);
}

void Game::start() {
    shell.init();
    stage.processArrivals();
}

void Game::deactivate() {
    shell.handleDeactivate();
    stage.processArrivals();
}

void Game::activate() {
    shell.onResume();
    shell.handleActivate();
    stage.processArrivals();
}

// A closed window loses nothing: the game is saved as when it goes to the background, which on
// the game page keeps the part state record in use and the session record.
void Game::quit() { deactivate(); }

void Game::key(const std::string& name) {
    shell.handleKeys(name);
    stage.processArrivals();
}

LevelClass* Game::level(int overallLevel) const { return rooms.level(overallLevel); }

void Game::setLevel(int overallLevel, std::unique_ptr<LevelClass> level) { rooms.setLevel(overallLevel, std::move(level)); }

// An unknown name gives an empty clip.
display::Clip Game::alias(const std::string& name) const {
    if (name == "level") return shell.GAME_LEVEL_MC;
    if (name == "zoom") return shell.GAME_LEVEL_MC_ZOOMCLIP;
    return {};
}

std::vector<std::string> Game::pagingButtons() const {
    return {"@level/pannals/Down_Arr", "@level/pannals/Up_Arr"};
}

// An unknown record or name gives nullopt, which a caller can tell apart from a field whose value
// is 0. Part fields are read from the record in use at the time of the call, so the same name can
// give another value after a change of record.
std::optional<display::Value> Game::field(const std::string& record, const std::string& name) const {
    if (record == "session") {
        const ComGlobe& com = records.com;
        if (name == "score") return display::Value(com.score);
        if (name == "timeCnt") return display::Value(com.timeCnt);
        if (name == "Parts_Completed") return display::Value(com.Parts_Completed);
        return std::nullopt;
    }
    if (record != "part") return std::nullopt;
    const PartRecord& rec = records.inUse();
    for (auto& [field, value] : rec.storedFields())
        if (field == name) return value;
    return std::nullopt;
}

}  // namespace game
