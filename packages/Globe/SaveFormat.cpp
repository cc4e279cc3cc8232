/*
 * Builds the current save format once, on first call; callers share it.
 */
#include "Globe/SaveFormat.h"

namespace game {

const SaveFormat& currentSaveFormat() {
    static const SaveFormat format{1, &globe1Table(), &globe2Table(), {}};
    return format;
}

}  // namespace game
