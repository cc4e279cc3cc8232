// Starting over from the command line (--reset): the save file is moved aside, never deleted, so
// that a player who reset by mistake can still put it back.
#pragma once

#include <string>

namespace sdl {

struct ResetResult {
    bool moved = false;       // false: there was no save file (nothing to do) or it could not be moved
    std::string movedTo;      // where save.db went
    std::string problem;      // why it could not be moved, empty when all went well
};

// Moves <dir>/save.db (and the journal files SQLite may keep beside it) to
// <dir>/save.db.reset-<time>, with a counter when that name is taken.
ResetResult moveSaveAside(const std::string& dir);
// The same for the save file at `file`: to <file>.reset-<time>.
ResetResult moveFileAside(const std::string& file);

}  // namespace sdl
