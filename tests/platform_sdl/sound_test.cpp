// SDL_mixer sound: one copy of the music loop at most, effects on channels, and the same account
// of the loop when no audio device can be opened.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/sdl/mixer_sound.h"

namespace {

namespace fs = std::filesystem;

// Half a second of a square wave as a 16-bit mono WAV file.
void writeWav(const fs::path& file) {
    const std::uint32_t rate = 8000, samples = rate / 2, bytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + bytes);
    out << "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out << "data";
    u32(bytes);
    for (std::uint32_t i = 0; i < samples; ++i) u16(std::uint16_t((i / 20) % 2 ? 8000 : -8000));
}

struct Driver {
    const char* name;
    bool audible;
};

void PrintTo(const Driver& d, std::ostream* os) { *os << "SDL_AUDIODRIVER=" << d.name << (d.audible ? ", audible" : ", silent"); }

class MixerSoundTest : public ::testing::TestWithParam<Driver> {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("td_sound_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        writeWav(dir / "beep.wav");
        writeWav(dir / "tune.wav");
        lib.root = dir.string();
        lib.sounds = {{"beep", "beep.wav"}, {"bg", "tune.wav"}, {"broken", "missing.wav"}};
        const char* old = std::getenv("SDL_AUDIODRIVER");
        saved = old ? old : "";
        hadDriver = old != nullptr;
        setenv("SDL_AUDIODRIVER", GetParam().name, 1);
    }
    void TearDown() override {
        if (hadDriver)
            setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
        fs::remove_all(dir);
    }
    fs::path dir;
    display::Library lib;
    std::string saved;
    bool hadDriver = false;
};

TEST_P(MixerSoundTest, OneLoopAtMostAndStopAllEndsEverything) {
    sdl::MixerSound sound(lib);
    EXPECT_EQ(sound.audible(), GetParam().audible);
    bool real = sound.audible();

    sound.playLoop("bg");
    sound.playLoop("bg");
    sound.playLoop("beep");  // a loop already plays: no second music
    EXPECT_EQ(sound.loopsPlaying(), 1);
    if (real) {
        EXPECT_EQ(Mix_PlayingMusic(), 1);
    }

    sound.play("beep");
    sound.play("broken");  // could not be loaded: nothing, no crash
    sound.play("nosuch");
    if (real) {
        EXPECT_EQ(Mix_Playing(-1), 1);
    }

    sound.stopAll();
    EXPECT_EQ(sound.loopsPlaying(), 0);
    if (real) {
        EXPECT_EQ(Mix_PlayingMusic(), 0);
        EXPECT_EQ(Mix_Playing(-1), 0);
    }

    sound.playLoop("nosuch");  // not in the art: nothing starts
    EXPECT_EQ(sound.loopsPlaying(), 0);
    sound.playLoop("bg");
    EXPECT_EQ(sound.loopsPlaying(), 1);
}

INSTANTIATE_TEST_SUITE_P(Drivers, MixerSoundTest,
                         ::testing::Values(Driver{"dummy", true}, Driver{"no-such-audio-driver", false}),
                         [](const auto& info) { return std::string(info.param.audible ? "Audible" : "Silent"); });

// Without a sound device the player says so in one line, and ALSA's own lines are not printed.
// (ALSA with a device that is not there, and no driver at all.)
TEST(MixerSound, NoDeviceIsSaidOnceInOneLine) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    const std::string oldDriver = old ? old : "";
    display::Library lib;  // no sounds: only the device matters
    const fs::path said = fs::temp_directory_path() / ("td_sound_said_" + std::to_string(::getpid()));
    for (const char* driver : {"alsa", "no-such-audio-driver"}) {
        SCOPED_TRACE(driver);
        setenv("SDL_AUDIODRIVER", driver, 1);
        setenv("AUDIODEV", "td-no-such-device", 1);
        std::fflush(stderr);
        int saved = dup(2);
        int fd = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 2);
        close(fd);
        bool audible;
        {
            sdl::MixerSound sound(lib);
            audible = sound.audible();
        }
        // A failed opening shuts SDL's audio down on its own thread: the next test opens anew.
        for (int i = 0; i < 500 && SDL_WasInit(SDL_INIT_AUDIO); ++i) SDL_Delay(10);
        std::fflush(stderr);
        dup2(saved, 2);
        close(saved);
        unsetenv("AUDIODEV");
        std::ifstream in(said);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A machine with a real ALSA device named so would open it: then nothing is said.
        EXPECT_EQ(text, audible ? "" : "twelvedoors: no sound device: playing silently\n");
    }
    fs::remove(said);
    if (old)
        setenv("SDL_AUDIODRIVER", oldDriver.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
