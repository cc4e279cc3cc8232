// A small game over the demo art, for exercising the headless runner: a loader that plays into a
// page with a lamp switch, a dial turned by a button, a piece dragged into a slot, a button that
// locks input for a moment, a save button and a link, a dot with a wide hit area and a button
// half hidden by a mask (for the runner's target sizes); the key "Menu" uses a gone clip on purpose.
// Its hints: switch the lamp on, then drag the piece into its slot (a hint whose glow names a clip
// the art lacks, on purpose); none once both are done.
#pragma once

#include "display/game_host.h"

namespace demo {

class DemoGame : public display::HostedGame {
public:
    DemoGame(display::Stage& stage, const display::Services& services);
    void start() override;
    void deactivate() override;
    void activate() override;
    void quit() override;  // saves the taps, as the save button does
    void key(const std::string& name) override;
    display::Clip shellClip() const override { return shell_; }
    display::Clip alias(const std::string& name) const override;
    std::optional<display::Value> field(const std::string& record, const std::string& name) const override;
    display::HintPlan hintPlan() const override;

    static std::unique_ptr<display::HostedGame> make(display::Stage& stage, const display::Services& services) {
        return std::make_unique<DemoGame>(stage, services);
    }

private:
    void page();
    void save();
    display::Stage& stage_;
    display::Services services_;
    display::Clip shell_;
    int taps_ = 0;
};

}  // namespace demo
