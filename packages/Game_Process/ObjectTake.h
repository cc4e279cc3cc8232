// Taking an object: a tap on obj<K>_<d> marks it taken, puts it at the top of the panel (or
// counts one more copy) and flies its picture from the pointer to the panel.
#pragma once

#include <array>

#include "display/clip.h"

namespace game {

struct PlayContext;
class PartRecord;

class ObjectTake {
public:
    explicit ObjectTake(PlayContext& context) : g(context) {}

    // The counted objects of each game part: [part][i].
    static constexpr std::array<std::array<int, 4>, 3> SAMEOBJArr{{{}, {{0, 10, 22, 25}}, {{0, 21, 26, 34}}}};

    int CollectNum = 0;
    display::Clip OBJ_MAIN_CLIP, OBJ_CONTENT_CLIP, OBJ_CALLED_CLIP;
    PartRecord* OBJ_CALLED_CLASS = nullptr;

    // Keeps the four and returns the tap handler for object clips.
    display::Handler ObjectTakeClipFun(display::Clip root, display::Clip content, display::Clip called,
                                       PartRecord& record);
    // Object K and whether the name marks a copy of a counted object, from "obj<K>_<d>"; K is 0
    // for a name of another form.
    static int objectNumber(const std::string& name, bool* counted = nullptr);
    bool isCounted(int object) const;

private:
    void take(const display::Event& e);
    void flightEnded(int object);
    PlayContext& g;
};

}  // namespace game
