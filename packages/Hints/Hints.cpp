#include "Hints/Hints.h"

namespace game {

// Until the engine reads the rooms, there is no hint to give.
Hint nextHint(const Rooms&, const PartRecord&, int) { return {}; }

}  // namespace game
