// The game as the platform sees it: created with a stage and the services, told when it is
// added to the display, sent to the background, brought back, and when a device key is pressed.
#pragma once

#include <memory>
#include <string>

#include "display/game_host.h"

namespace game {

using Services = display::Services;

class Game : public display::HostedGame {
public:
    Game(display::Stage& stage, const Services& services);
    ~Game() override;
    void start() override;
    void deactivate() override;
    void activate() override;
    void key(const std::string& name) override;
    display::Clip shell() const override { return shell_; }
    display::Stage& stage() const { return stage_; }

    static std::unique_ptr<display::HostedGame> make(display::Stage& stage, const Services& services);

private:
    display::Stage& stage_;
    Services services_;
    display::Clip shell_;
};

}  // namespace game
