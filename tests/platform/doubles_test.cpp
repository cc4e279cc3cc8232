// The recording doubles keep what a test needs to catch a wrong game.
#include <gtest/gtest.h>

#include "platform/headless/doubles.h"

namespace {

TEST(RecordingSound, EveryPlayLoopAddsACopySoDoubleMusicShows) {
    headless::RecordingSound sound;
    sound.playLoop("music");
    sound.playLoop("music");
    sound.play("click");
    EXPECT_EQ(sound.loopsPlaying(), 2);
    sound.stopAll();
    EXPECT_EQ(sound.loopsPlaying(), 0);
    EXPECT_EQ(sound.played(), std::vector<std::string>{"click"});
    EXPECT_EQ(sound.stops(), 1);
}

}  // namespace
