#include "Game.h"

namespace game {

Game::Game(display::Stage& stage, const Services& services) : stage_(stage), services_(services) {}
Game::~Game() = default;

std::unique_ptr<display::HostedGame> Game::make(display::Stage& stage, const Services& services) {
    return std::make_unique<Game>(stage, services);
}

void Game::start() {
    // The shell clip carries every screen as a frame label; it starts stopped on its first frame.
    shell_ = stage_.create("GameClass", "GameClass");
    shell_.gotoAndStop(1);
    shell_.setPos(0, 0);
    stage_.processArrivals();
}

void Game::deactivate() {}
void Game::activate() {}
void Game::key(const std::string&) {}

}  // namespace game
