// The headless runner over the demo game, for the runner's own play scripts.
#include "demo_game.h"
#include "platform/headless/runner.h"

int main(int argc, char** argv) {
    return headless::runHeadless(argc, argv, TD_TEST_DIR "/headless/demo_art", demo::DemoGame::make);
}
