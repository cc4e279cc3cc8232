// The names the rooms' definitions look up, held against the shipped art: a definition and the
// art it wires cannot drift apart unnoticed.
#include "Level_Class/Level1.h"
#include "Level_Class/Part_2_InnerWin.h"
#include "part_one_session.h"
#include "tools/expectations.h"

namespace {

using RoomArt = leveltest::PartOneSession;

TEST_F(RoomArt, EveryNameARoomDefinitionLooksUpIsInTheArt) {
    artcheck::json doc = artcheck::json::object();
    for (int level = 1; level <= 12; ++level)
        if (auto* room = dynamic_cast<game::LevelWiring*>(game().level(level)))
            doc["level" + std::to_string(level)] = artcheck::json::array({room->expectedArt()});
    doc["inspection window"] = artcheck::json::array({game().innerWin.expectedArt()});
    doc["part-two inspection window"] = artcheck::json::array({game().innerWin2.expectedArt()});
    ASSERT_TRUE(doc.contains("level1"));
    ASSERT_TRUE(doc.contains("level4"));
    artcheck::Report report = artcheck::check(shelltest::shippedArt(), doc, "room definitions");
    std::string lines;
    for (auto& l : report.lines) lines += l + "\n";
    EXPECT_EQ(report.unmet, 0) << lines;
}

}  // namespace
