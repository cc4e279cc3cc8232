#include "mixer_sound.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdio>

namespace sdl {

MixerSound::MixerSound(const display::Library& lib) : lib_(lib) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "sound: no audio (%s); playing silently\n", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "sound: cannot open audio (%s); playing silently\n", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    Mix_AllocateChannels(16);
    for (auto& [name, file] : lib_.sounds) {
        std::string path = lib_.root + "/" + file;
        if (Mix_Chunk* c = Mix_LoadWAV(path.c_str()))
            chunks_[name] = c;
        else
            std::fprintf(stderr, "sound %s: cannot load %s: %s\n", name.c_str(), path.c_str(), Mix_GetError());
    }
}

MixerSound::~MixerSound() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [n, c] : chunks_) Mix_FreeChunk(c);
    for (auto& [n, m] : music_) Mix_FreeMusic(m);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerSound::known(const std::string& name) {
    if (lib_.sounds.count(name)) return true;
    if (reported_.insert(name).second) std::fprintf(stderr, "sound %s: not in the art\n", name.c_str());
    return false;
}

Mix_Music* MixerSound::music(const std::string& name) {
    auto it = music_.find(name);
    if (it != music_.end()) return it->second;
    std::string path = lib_.root + "/" + lib_.sounds.at(name);
    Mix_Music* m = Mix_LoadMUS(path.c_str());
    if (!m) std::fprintf(stderr, "sound %s: cannot load %s as music: %s\n", name.c_str(), path.c_str(), Mix_GetError());
    return music_[name] = m;
}

void MixerSound::play(const std::string& name) {
    if (!known(name) || !open_) return;
    auto it = chunks_.find(name);
    if (it != chunks_.end()) Mix_PlayChannel(-1, it->second, 0);
}

void MixerSound::playLoop(const std::string& name) {
    if (looping_ || !known(name)) return;
    looping_ = true;
    if (!open_) return;
    if (Mix_Music* m = music(name)) Mix_PlayMusic(m, -1);
}

void MixerSound::stopAll() {
    looping_ = false;
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
}

}  // namespace sdl
