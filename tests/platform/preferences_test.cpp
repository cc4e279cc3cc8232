// The device's preferences: read with defaults, kept across starts, never written through a link.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sdl/device_preferences.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform_test::readBytes;
using platform_test::writeBytes;

// Each case runs in a folder of its own and is read, overwritten and read again through separate
// DevicePreferences objects, so the second value has to come from the disk and not from memory.
TEST(DevicePreferences, WhatIsMissingOrUnusableTakesItsDefaultAndAChoiceOutlivesTheStart) {
    struct Case {
        const char* file;  // nullptr: no file
        bool want;
    } cases[] = {
        {nullptr, false},
        {"{\"keepProportions\": true}", true},
        {"{\"keepProportions\": false}", false},
        {"{\"keepProportions\": 1}", false},
        {"{\"keepProportions\": \"yes\"}", false},
        {"[true]", false},
        {"{\"keepProp", false},
        {"", false},
        {"{\"other\": 3, \"keepProportions\": true}", true},
    };
    for (const Case& c : cases) {
        platform_test::TempDir dir;
        const std::string file = dir.path() + "/preferences.json";
        if (c.file) writeBytes(file, c.file);
        // Only a JSON true under the key in an object gives true: the number 1, the text "yes", an
        // array and a cut-off text all read as false.
        EXPECT_EQ(sdl::DevicePreferences(file).keepProportions(), c.want) << (c.file ? c.file : "no file");
        // A choice is written at once and read back by the next start, over whatever was there.
        sdl::DevicePreferences(file).setKeepProportions(!c.want);
        EXPECT_EQ(sdl::DevicePreferences(file).keepProportions(), !c.want) << (c.file ? c.file : "no file");
        EXPECT_FALSE(fs::exists(file + ".new"));
    }
}

TEST(DevicePreferences, ALinkInTheFolderIsReplacedNeverWrittenThrough) {
    platform_test::TempDir dir;
    const std::string file = dir.path() + "/preferences.json", target = dir.path() + "/elsewhere";
    writeBytes(target, "{\"keepProportions\": true}");
    // The first pass puts the link at the preferences path itself, the second at the .new name
    // beside it.
    for (const std::string& link : {file, file + ".new"}) {
        // On the first pass there is nothing to remove, which is no error; on the second this
        // clears the file saved by the first, whose true would fail the default check below.
        fs::remove(file);
        fs::create_symlink(target, link);
        sdl::DevicePreferences prefs(file);
        // The link's target holds true, so on the first pass false shows that the link was not
        // followed.
        EXPECT_FALSE(prefs.keepProportions()) << "read through " << link;
        EXPECT_TRUE(prefs.setKeepProportions(true)) << link;
        EXPECT_EQ(readBytes(target), "{\"keepProportions\": true}") << "written through " << link;
        EXPECT_FALSE(fs::is_symlink(file)) << link;
        EXPECT_TRUE(sdl::DevicePreferences(file).keepProportions()) << link;
    }
}

}  // namespace
