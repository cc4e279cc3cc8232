// Sound through SDL2_mixer: short effects on free channels, one music loop.
//
// The effects of Library::sounds are loaded when the player is made. When no audio device can
// be opened the player is silent but keeps the same account of the loop, so the game behaves
// the same with or without sound.
#pragma once

#include <map>
#include <set>
#include <string>

#include "display/library.h"
#include "display/services.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace sdl {

class MixerSound : public display::SoundPlayer {
public:
    explicit MixerSound(const display::Library& lib);
    ~MixerSound() override;
    MixerSound(const MixerSound&) = delete;
    MixerSound& operator=(const MixerSound&) = delete;

    void play(const std::string& name) override;
    // Starts the loop unless one plays already: there is never a second copy of the music.
    void playLoop(const std::string& name) override;
    void stopAll() override;
    int loopsPlaying() const override { return looping_ ? 1 : 0; }

    bool audible() const { return open_; }

private:
    bool known(const std::string& name);
    Mix_Music* music(const std::string& name);

    const display::Library& lib_;
    bool open_ = false;
    bool looping_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> music_;
    std::set<std::string> reported_;
};

}  // namespace sdl
