// Sound through SDL2_mixer: short effects on free channels, one music loop.
//
// SDL2_mixer is loaded, the audio device opened, and the effects of Library::sounds loaded, on a
// thread of its own started when the player is made, so that the first frame never waits for
// audio (nor for a device that fails to open, which SDL takes a while to give up on, nor for the
// thirty libraries SDL2_mixer brings). Until the device is open,
// and for good when none can be opened, the player is silent but keeps the same account of the
// loop, so the game behaves the same with or without sound; a loop asked for meanwhile starts
// once the device is open. Without a device one line says so ("no sound device: playing
// silently"); ALSA's own lines about it are not printed.
#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "display/library.h"
#include "display/services.h"

struct Mix_Chunk;
struct SDL_Thread;
typedef struct _Mix_Music Mix_Music;

namespace sdl {

class MixerSound : public display::SoundPlayer {
public:
    explicit MixerSound(const display::Library& lib);
    // Waits for the opening thread only when it has opened the device (to close it). A failed
    // opening is left to end on its own: nothing waits for SDL to shut its audio down.
    ~MixerSound() override;
    MixerSound(const MixerSound&) = delete;
    MixerSound& operator=(const MixerSound&) = delete;

    void play(const std::string& name) override;
    // Starts the loop unless one plays already: there is never a second copy of the music.
    void playLoop(const std::string& name) override;
    void stopAll() override;
    int loopsPlaying() const override { return looping_ ? 1 : 0; }

    // Whether the device is open; waits until the opening has been tried.
    bool audible() const;

    // Loads SDL2_mixer now, so that a player made later need not: a start does this on a thread
    // while SDL makes the window. Any thread may call it, any number of times.
    static void loadLibrary();

private:
    // What the opening thread and the player share; the thread holds it too, so that a player
    // gone before a failed opening ends leaves it nothing dangling.
    struct Shared {
        std::mutex m;
        std::condition_variable tried;
        bool done = false, open = false;
        std::string loop;  // the loop to play, "" for none
        std::map<std::string, Mix_Chunk*> chunks;
        std::map<std::string, Mix_Music*> music;
    };
    static void open(std::shared_ptr<Shared> shared, std::string root, std::map<std::string, std::string> sounds);
    static Mix_Music* music(Shared& s, const std::string& root, const std::string& file, const std::string& name);
    bool known(const std::string& name);

    const display::Library& lib_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    SDL_Thread* opener_ = nullptr;
    bool looping_ = false;
    std::set<std::string> reported_;
};

}  // namespace sdl
