// The game as the platform sees it: created with a stage and the services, told when it is
// added to the display, sent to the background, brought back, and when a device key is pressed.
#pragma once

#include <string>

#include "display/services.h"
#include "display/stage.h"

namespace game {

struct Services {
    display::StoreProvider& stores;
    display::SoundPlayer& sound;
    display::Network& network;
    display::Browser& browser;
    display::Ads& ads;
    display::App& app;
};

class Game {
public:
    Game(display::Stage& stage, Services services);
    ~Game();
    // The shell clip is created and added to the display.
    void start();
    void deactivate();  // sent to the background
    void activate();    // back in the foreground
    void key(const std::string& name);
    display::Clip shell() const { return shell_; }
    display::Stage& stage() const { return stage_; }

private:
    display::Stage& stage_;
    Services services_;
    display::Clip shell_;
};

}  // namespace game
