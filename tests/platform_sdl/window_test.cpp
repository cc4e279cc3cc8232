// What the window keeps from the game: the fullscreen keys and lone modifiers, and the signals it turns into a quit
// request instead of dying on them.
#include <gtest/gtest.h>
#include <signal.h>

#include "platform/sdl/quit_signals.h"
#include "platform/sdl/window_loop.h"

namespace {

TEST(DesktopWindow, TheWindowKeepsTheFullscreenKeysAndLoneModifiersFromTheGame) {
    using sdl::KeyUse;
    struct Case {
        SDL_Keycode key;
        std::uint16_t mod;
        KeyUse use;
    } cases[] = {
        {SDLK_F11, KMOD_NONE, KeyUse::Fullscreen},
        {SDLK_F11, KMOD_LALT, KeyUse::Fullscreen},
        {SDLK_RETURN, KMOD_LALT, KeyUse::Fullscreen},
        {SDLK_RETURN, KMOD_RALT, KeyUse::Fullscreen},
        {SDLK_KP_ENTER, KMOD_LALT, KeyUse::Fullscreen},
        {SDLK_LALT, KMOD_LALT, KeyUse::Chord},  // the first half of Alt+Enter
        {SDLK_RCTRL, KMOD_RCTRL, KeyUse::Chord},
        {SDLK_LSHIFT, KMOD_LSHIFT, KeyUse::Chord},
        {SDLK_RETURN, KMOD_NONE, KeyUse::Game},  // Enter alone is the game's
        {SDLK_RETURN, KMOD_LALT | KMOD_LCTRL, KeyUse::Game},
        {SDLK_F10, KMOD_NONE, KeyUse::Game},
        {SDLK_a, KMOD_LALT, KeyUse::Game},
        {SDLK_AC_BACK, KMOD_NONE, KeyUse::Game},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sdl::keyUse(c.key, c.mod), c.use) << "key " << c.key << " mod " << c.mod;
}

volatile sig_atomic_t ownHandlerRan = 0;
extern "C" void ownHandler(int) { ownHandlerRan = 1; }

TEST(DesktopWindow, QuitSignalsOnlySetTheFlagAndGiveTheHandlersBack) {
    struct sigaction own {}, before {};
    own.sa_handler = ownHandler;
    sigemptyset(&own.sa_mask);
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        ASSERT_EQ(sigaction(sig, &own, &before), 0);
        {
            sdl::QuitSignals signals;
            EXPECT_FALSE(signals.received());
            raise(sig);  // without the handler the test process would end here
            EXPECT_TRUE(signals.received()) << sig;
        }
        ownHandlerRan = 0;
        raise(sig);
        EXPECT_EQ(ownHandlerRan, 1) << sig;
        sigaction(sig, &before, nullptr);
    }
}

}  // namespace
