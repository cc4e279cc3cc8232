#include "mixer_sound.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <type_traits>

namespace sdl {

namespace {

// SDL2_mixer is loaded (SDL_LoadObject) rather than linked: with its decoders, PulseAudio, JACK
// and fluidsynth it is some thirty libraries, which would otherwise all be loaded before main(),
// on the way to the first frame. It is loaded once, by the first thread to ask (a start asks while
// SDL makes the window, the opening thread otherwise); the player calls it only once the device
// is open, which the opening thread does after loading it.
struct Mixer {
    decltype(&::Mix_Init) Init;
    decltype(&::Mix_Quit) Quit;
    decltype(&::Mix_OpenAudio) OpenAudio;
    decltype(&::Mix_CloseAudio) CloseAudio;
    decltype(&::Mix_AllocateChannels) AllocateChannels;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW;
    decltype(&::Mix_LoadMUS) LoadMUS;
    decltype(&::Mix_FreeChunk) FreeChunk;
    decltype(&::Mix_FreeMusic) FreeMusic;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed;
    decltype(&::Mix_PlayMusic) PlayMusic;
    decltype(&::Mix_HaltChannel) HaltChannel;
    decltype(&::Mix_HaltMusic) HaltMusic;
};
Mixer mix;

// Loads SDL2_mixer once (it stays loaded); false, with `why`, when it cannot be.
bool loadMixer(std::string* why = nullptr) {
    static bool loaded = false;
    static std::string fault;
    static std::once_flag once;
    std::call_once(once, [] {
        void* lib = nullptr;
        for (const char* name : {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer-2.0.0.dylib", "SDL2_mixer.dll"})
            if ((lib = SDL_LoadObject(name))) break;
        if (!lib) {
            fault = SDL_GetError();
            return;
        }
        bool all = true;
        auto get = [&](auto& fn, const char* symbol) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(SDL_LoadFunction(lib, symbol));
            all = all && fn;
        };
        get(mix.Init, "Mix_Init");
        get(mix.Quit, "Mix_Quit");
        get(mix.OpenAudio, "Mix_OpenAudio");
        get(mix.CloseAudio, "Mix_CloseAudio");
        get(mix.AllocateChannels, "Mix_AllocateChannels");
        get(mix.LoadWAV_RW, "Mix_LoadWAV_RW");
        get(mix.LoadMUS, "Mix_LoadMUS");
        get(mix.FreeChunk, "Mix_FreeChunk");
        get(mix.FreeMusic, "Mix_FreeMusic");
        get(mix.PlayChannelTimed, "Mix_PlayChannelTimed");
        get(mix.PlayMusic, "Mix_PlayMusic");
        get(mix.HaltChannel, "Mix_HaltChannel");
        get(mix.HaltMusic, "Mix_HaltMusic");
        loaded = all;
        if (!all) fault = SDL_GetError();
    });
    if (why) *why = fault;
    return loaded;
}

// ALSA writes lines of its own to stderr while SDL looks for a device: eight of them when there
// is none. Its error handler is set to say nothing (the library stays loaded, as SDL loads it
// too); what became of the sound the game says itself, once.
void quietAlsaError(const char*, int, const char*, int, const char*, ...) {}
void quietAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    static std::once_flag once;
    std::call_once(once, [] {
        void* lib = SDL_LoadObject("libasound.so.2");
        if (!lib) return;  // no ALSA here: nothing to quieten
        if (auto set = reinterpret_cast<SetHandler>(SDL_LoadFunction(lib, "snd_lib_error_set_handler"))) set(&quietAlsaError);
    });
}

constexpr const char* kNoDevice = "twelvedoors: no sound device: playing silently\n";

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

void MixerSound::loadLibrary() { loadMixer(); }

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
    if (std::string why; !loadMixer(&why)) {
        std::fprintf(stderr, "sound: no SDL2_mixer (%s); playing silently\n", why.c_str());
        return finish(false);
    }
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fputs(kNoDevice, stderr);
        return finish(false);
    }
    mix.Init(MIX_INIT_OGG);
    if (mix.OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fputs(kNoDevice, stderr);
        finish(false);  // the game goes on silently from here; SDL's shutting down takes its time
        mix.Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mix.AllocateChannels(16);
    std::map<std::string, Mix_Chunk*> chunks;
    for (auto& [name, file] : sounds) {
        std::string path = root + "/" + file;
        if (Mix_Chunk* c = mix.LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1))
            chunks[name] = c;
        else
            std::fprintf(stderr, "sound %s: cannot load %s: %s\n", name.c_str(), path.c_str(), Mix_GetError());
    }
    std::lock_guard<std::mutex> lock(shared->m);
    shared->chunks = std::move(chunks);
    shared->done = shared->open = true;
    // A loop asked for while the device was being opened.
    if (!shared->loop.empty())
        if (Mix_Music* m = music(*shared, root, sounds.at(shared->loop), shared->loop)) mix.PlayMusic(m, -1);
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
    mix.HaltChannel(-1);
    mix.HaltMusic();
    for (auto& [n, c] : s.chunks) mix.FreeChunk(c);
    for (auto& [n, m] : s.music) mix.FreeMusic(m);
    mix.CloseAudio();
    mix.Quit();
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
    Mix_Music* m = mix.LoadMUS(path.c_str());
    if (!m) std::fprintf(stderr, "sound %s: cannot load %s as music: %s\n", name.c_str(), path.c_str(), Mix_GetError());
    return s.music[name] = m;
}

void MixerSound::play(const std::string& name) {
    if (!known(name)) return;
    std::lock_guard<std::mutex> lock(shared_->m);
    if (!shared_->open) return;
    auto it = shared_->chunks.find(name);
    if (it != shared_->chunks.end()) mix.PlayChannelTimed(-1, it->second, 0, -1);
}

void MixerSound::playLoop(const std::string& name) {
    if (looping_ || !known(name)) return;
    looping_ = true;
    std::lock_guard<std::mutex> lock(shared_->m);
    shared_->loop = name;
    if (!shared_->open) return;  // started once the device is open
    if (Mix_Music* m = music(*shared_, lib_.root, lib_.sounds.at(name), name)) mix.PlayMusic(m, -1);
}

void MixerSound::stopAll() {
    looping_ = false;
    std::lock_guard<std::mutex> lock(shared_->m);
    shared_->loop.clear();
    if (!shared_->open) return;
    mix.HaltChannel(-1);
    mix.HaltMusic();
}

}  // namespace sdl
