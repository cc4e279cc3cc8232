// The device's preferences, kept apart from the saves: one small JSON file beside save.db,
// preferences.json, such as {"keepProportions": true}. A new game never touches it.
//
// It is read once, when the app starts; what is missing or unusable takes its default, and a
// field that is there but unusable is said once on stderr, naming the file and the field. A change
// is written at once and whole: to a new temporary file (never opened through a link, never one
// that was already there), then renamed over the old one, so that a crash leaves the old file or
// the new one, and a link in the file's place is replaced rather than written through.
#pragma once

#include <string>

namespace sdl {

class DevicePreferences {
public:
    explicit DevicePreferences(std::string path);

    bool keepProportions() const { return keepProportions_; }
    // False (and said on stderr) when the file could not be written; the choice holds anyway
    // until the app ends.
    bool setKeepProportions(bool on);

private:
    bool write() const;

    std::string path_;
    bool keepProportions_ = false;
};

}  // namespace sdl
