#include "mixer_sound.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdio>
#include <functional>

namespace sdl {

namespace {
// What the opening thread is handed (an SDL thread: SDL keeps per-thread state, its error text,
// that only its own threads free when they end).
struct Start {
    std::function<void()> run;
};
int runStart(void* p) {
    std::unique_ptr<Start> start(static_cast<Start*>(p));
    start->run();
    return 0;
}
}  // namespace

MixerSound::MixerSound(const display::Library& lib) : lib_(lib) {
    auto* start = new Start{[shared = shared_, root = lib.root, sounds = lib.sounds] { open(shared, root, sounds); }};
    opener_ = SDL_CreateThread(runStart, "sound-open", start);
    if (!opener_) runStart(start);  // no thread to be had: opened here, as the first frame waits
}

void MixerSound::open(std::shared_ptr<Shared> shared, std::string root, std::map<std::string, std::string> sounds) {
    auto finish = [&](bool open) {
        std::lock_guard<std::mutex> lock(shared->m);
        shared->done = true;
        shared->open = open;
        shared->tried.notify_all();
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "sound: no audio (%s); playing silently\n", SDL_GetError());
        return finish(false);
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "sound: cannot open audio (%s); playing silently\n", Mix_GetError());
        finish(false);  // the game goes on silently from here; SDL's shutting down takes its time
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(16);
    std::map<std::string, Mix_Chunk*> chunks;
    for (auto& [name, file] : sounds) {
        std::string path = root + "/" + file;
        if (Mix_Chunk* c = Mix_LoadWAV(path.c_str()))
            chunks[name] = c;
        else
            std::fprintf(stderr, "sound %s: cannot load %s: %s\n", name.c_str(), path.c_str(), Mix_GetError());
    }
    std::lock_guard<std::mutex> lock(shared->m);
    shared->chunks = std::move(chunks);
    shared->done = shared->open = true;
    // A loop asked for while the device was being opened.
    if (!shared->loop.empty())
        if (Mix_Music* m = music(*shared, root, sounds.at(shared->loop), shared->loop)) Mix_PlayMusic(m, -1);
    shared->tried.notify_all();
}

MixerSound::~MixerSound() {
    {
        std::unique_lock<std::mutex> lock(shared_->m);
        shared_->tried.wait(lock, [&] { return shared_->done; });
        if (!shared_->open) {
            // A failed opening may still be shutting SDL's audio down: it ends on its own.
            lock.unlock();
            if (opener_) SDL_DetachThread(opener_);
            return;
        }
    }
    if (opener_) SDL_WaitThread(opener_, nullptr);  // opened: its thread is ending; the device is closed here
    Shared& s = *shared_;
    if (!s.open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [n, c] : s.chunks) Mix_FreeChunk(c);
    for (auto& [n, m] : s.music) Mix_FreeMusic(m);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerSound::audible() const {
    std::unique_lock<std::mutex> lock(shared_->m);
    shared_->tried.wait(lock, [&] { return shared_->done; });
    return shared_->open;
}

bool MixerSound::known(const std::string& name) {
    if (lib_.sounds.count(name)) return true;
    if (reported_.insert(name).second) std::fprintf(stderr, "sound %s: not in the art\n", name.c_str());
    return false;
}

Mix_Music* MixerSound::music(Shared& s, const std::string& root, const std::string& file, const std::string& name) {
    auto it = s.music.find(name);
    if (it != s.music.end()) return it->second;
    std::string path = root + "/" + file;
    Mix_Music* m = Mix_LoadMUS(path.c_str());
    if (!m) std::fprintf(stderr, "sound %s: cannot load %s as music: %s\n", name.c_str(), path.c_str(), Mix_GetError());
    return s.music[name] = m;
}

void MixerSound::play(const std::string& name) {
    if (!known(name)) return;
    std::lock_guard<std::mutex> lock(shared_->m);
    if (!shared_->open) return;
    auto it = shared_->chunks.find(name);
    if (it != shared_->chunks.end()) Mix_PlayChannel(-1, it->second, 0);
}

void MixerSound::playLoop(const std::string& name) {
    if (looping_ || !known(name)) return;
    looping_ = true;
    std::lock_guard<std::mutex> lock(shared_->m);
    shared_->loop = name;
    if (!shared_->open) return;  // started once the device is open
    if (Mix_Music* m = music(*shared_, lib_.root, lib_.sounds.at(name), name)) Mix_PlayMusic(m, -1);
}

void MixerSound::stopAll() {
    looping_ = false;
    std::lock_guard<std::mutex> lock(shared_->m);
    shared_->loop.clear();
    if (!shared_->open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
}

}  // namespace sdl
