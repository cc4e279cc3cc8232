// What a room's definitions look up in the art, written as art expectations (the format artcheck
// reads), so that the names a room uses are typed once, in its definitions, and the art is held
// against them by a test.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "Room_Language/RoomDefinition.h"

namespace game {

class ArtNames {
public:
    // Every name below is relative to the clip the room or window wires (its hotspot clip).
    void room(const Room& room);
    void hotspot(const Hotspot& hotspot);
    void longShotClip(const LongShotClip& clip);
    // A chain on the clip at `path`, which lies on the parent's label `on` ("" for any frame).
    void chain(const std::string& path, const std::string& on, const Chain& chain);
    // The clip at `path` exists on the parent's label `on`, with these checks (merged with any
    // already asked for: labels and "on" are joined).
    void need(const std::string& path, const std::string& on, const nlohmann::ordered_json& checks = {});
    // A clip found by a path `name` ("ss/obj25_1") under the clip at `base`: its first step
    // exists on the label `on` of `base`, the rest of the path on any frame of the steps before.
    void needPath(const std::string& base, const std::string& name, const std::string& on);

    // The names as the children of one clip.
    const nlohmann::ordered_json& children() const { return children_; }
    // The names inside the hotspot clip Clip<n> of overall level `level`, as a section entry
    // starting at the shell clip.
    nlohmann::ordered_json levelSection(int level) const;

private:
    nlohmann::ordered_json children_ = nlohmann::ordered_json::object();
};

}  // namespace game
