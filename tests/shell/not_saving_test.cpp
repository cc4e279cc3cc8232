// The game page tells the player, once in a run, when what is played is not being saved, and never
// says "Saved" for a save that was not kept.
#include <filesystem>

#include "game_session.h"

namespace {

class NotSaving : public shelltest::GameSession {
protected:
    double alpha(const char* name) { return shell().GAMEMC.child(name).alpha(); }
};

TEST_F(NotSaving, TheGamePageSaysItOnce_AndNoSaveIsCalledSaved) {
    std::filesystem::create_directories(dir + "/save.db");  // a folder where the save should be
    toGamePage();
    EXPECT_EQ(alpha("NoSaveTag"), 1);
    play({"key Back"});
    EXPECT_EQ(alpha("SaveTag"), 0);
    play({"wait 8000"});
    EXPECT_EQ(alpha("NoSaveTag"), 0);
    play({"key Back", "background", "foreground", "tap HOMEBTN", "tap play_btn"});
    EXPECT_EQ(alpha("NoSaveTag"), 0) << "said once in a run";
    EXPECT_EQ(alpha("SaveTag"), 0);
}

TEST_F(NotSaving, ASaveThatIsKeptSaysNothingOfTheKind) {
    toGamePage();
    play({"expect NoSaveTag untappable"});  // it lies over the room and never takes a tap
    play({"key Back"});
    EXPECT_EQ(alpha("NoSaveTag"), 0);
    EXPECT_EQ(alpha("SaveTag"), 1);
}

}  // namespace
