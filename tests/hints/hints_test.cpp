// The hint engine on small rooms of its own in place of the hall: what it prefers, what it takes
// first, and when it gives no hint. The game's own rooms are followed to the end in
// hints_alone_test.cpp.
#include "Hints/Hints.h"
#include <set>

#include "Room_Language/InspectionWindow.h"
#include "Room_Language/RoomContext.h"
#include "tests/shell/game_session.h"

namespace {

using game::Gesture;
using game::Hint;
using game::RoomDefinition;

constexpr game::ObjectName kNames[] = {{1, "the key"}, {2, "the coin"}, {3, "the lamp"}};

// A room of level 1 made of a definition alone (it is never started: the engine only reads it).
class DefinedRoom : public game::LevelWiring {
public:
    DefinedRoom(game::RoomContext& g, RoomDefinition d) : LevelWiring(g) { define(std::move(d)); }
};

class HintEngine : public shelltest::GameSession {
protected:
    void SetUp() override {
        GameSession::SetUp();
        boot();
        record().RESET_FUN();
    }
    game::PartRecord& record() { return game().records.globe1; }
    void room(RoomDefinition d) {
        d.room.level = 1;
        d.room.hint = "the test room";
        d.objectNames = kNames;
        game().rooms.setLevel(1, std::make_unique<DefinedRoom>(game().context, std::move(d)));
    }
    void hold(int object) {
        record().ObjectTakeArr[object] = 1;
        record().array.push_back(object);
    }
    Hint hint(int level = 1, game::PlayerView view = {}) { return game::nextHint(game().rooms, record(), level, view); }
    static std::vector<std::string> paths(const Hint& h) {
        std::vector<std::string> out;
        for (const Gesture& g : h.gestures)
            if (g.kind != Gesture::Kind::Settle)
                out.push_back((g.kind == Gesture::Kind::UseItem ? "use " + std::to_string(g.object) + " on " : "") +
                              g.path);
        return out;
    }
};

// A box that takes the key, beside a drawer holding it.
RoomDefinition keyInTheDrawer() {
    RoomDefinition d;
    d.hotspots = {
        {.n = 1, .hint = "the box", .closeUp = game::Chain{.steps = {game::item(1, 1)}, .reveals = {game::obj(2)}}},
        {.n = 2, .hint = "the drawer", .closeUp = game::Chain{.reveals = {game::obj(1)}}},
    };
    return d;
}

TEST_F(HintEngine, AnObjectStillLyingIsTakenFirst) {
    room(keyInTheDrawer());
    Hint h = hint();
    ASSERT_TRUE(h.available);
    EXPECT_EQ(h.glow, "@zoom/m2");
    EXPECT_EQ(paths(h), (std::vector<std::string>{"@zoom/m2", "@zoom/m2/m2_1/obj1_0"}));
    EXPECT_EQ(h.tiers[Hint::How], "Take the key with a tap.");

    // Taken, it goes where it belongs; from the drawer's view still open, by the way back out.
    record().ObjectTakeArr[1] = 1;
    h = hint(1, {.closeUp = 2});
    EXPECT_EQ(paths(h), (std::vector<std::string>{"@level/DownBtn", "@zoom/m1", "use 1 on @zoom/m1/m1_1/hitMc"}));
    EXPECT_EQ(h.tiers[Hint::What], "Use the key from the drawer here.");
}

TEST_F(HintEngine, TheItemSelectedGoesWhereItBelongs) {
    // The key and the lamp held; the lamp has its place in the second box.
    RoomDefinition d = keyInTheDrawer();
    d.hotspots.push_back({.n = 3, .hint = "the lantern", .closeUp = game::Chain{.steps = {game::item(3, 2)}}});
    room(std::move(d));
    hold(1);
    hold(3);
    EXPECT_EQ(hint().glow, "@zoom/m1");
    EXPECT_EQ(hint(1, {.selected = 3}).glow, "@zoom/m3");
}

TEST_F(HintEngine, AHeldItemIsUsedBeforeAFarRoomIsVisited) {
    room(keyInTheDrawer());
    record().ObjectTakeArr[1] = 1;                        // the key held
    record().Btn_VisibleArray[1][1][game::RightBtn] = 1;  // and the study open, with its window pole lying there
    Hint h = hint();
    EXPECT_EQ(h.level, 1);
    EXPECT_EQ(h.glow, "@zoom/m1");

    // With nothing left to do here, the way to the study is the step.
    record().HitProcessArr[1] = 1;
    record().ObjectTakeArr[2] = 1;
    h = hint();
    EXPECT_EQ(h.glow, "@level/RightBtn");
    EXPECT_EQ(h.tiers[Hint::Where], "Go right, towards the study.");
}

TEST_F(HintEngine, StepsItCannotOrderGiveNoHint) {
    struct Case {
        const char* what;
        game::Step step;
    };
    for (const Case& c : {
             Case{"a step other code plays on", game::elsewhere(1)},
             Case{"a puzzle written by hand",
                  game::puzzle(game::ByHand{.wire = [](display::Clip, std::function<void()>) {}}, 1)},
             Case{"an item nobody can reach", game::item(3, 1)},
             Case{"a close-up that plays once an event nothing set is set", game::automatic(2, 1)},
         }) {
        RoomDefinition d;
        d.hotspots = {{.n = 1, .hint = "the box", .closeUp = game::Chain{.steps = {c.step}}}};
        room(std::move(d));
        EXPECT_FALSE(hint().available) << c.what;
    }
}

}  // namespace

namespace {

// What each room of the game offers a player is named in its definition, so its hints read as
// words: the room, its hotspots and long-shot clips, the parts of its puzzles, every object of
// its part.
TEST_F(HintEngine, EveryThingOfTheGameIsNamed) {
    for (int part = 1; part <= 2; ++part) {
        std::set<int> named, objects;
        auto refs = [&](const std::vector<game::ObjectRef>& list) {
            for (const game::ObjectRef& o : list) objects.insert(o.object);
        };
        auto chain = [&](const game::Chain& c, const std::string& where) {
            refs(c.reveals);
            for (const game::Step& s : c.steps) {
                if (s.object) objects.insert(s.object);
                if (s.puzzle)
                    std::visit(
                        [&](const auto& p) {
                            if constexpr (requires { p.hint; }) {
                                EXPECT_STRNE(p.hint, "") << where << ": its puzzle's parts";
                            }
                        },
                        *s.puzzle);
            }
        };
        for (int level = 6 * part - 5; level <= 6 * part; ++level) {
            const RoomDefinition& d = *game().rooms.definition(level);
            std::string room = "level " + std::to_string(level);
            EXPECT_STRNE(d.room.hint, "") << room;
            for (const game::ObjectName& o : d.objectNames) named.insert(o.object);
            for (int k : d.room.looseObjects) objects.insert(k);
            for (const game::Hotspot& h : d.hotspots) {
                std::string where = room + ": m" + std::to_string(h.n);
                EXPECT_STRNE(h.hint, "") << where;
                refs(h.zoomObjects);
                for (const game::MirrorState& s : h.mirror.states) refs(s.objects);
                if (h.closeUp) chain(*h.closeUp, where);
                if (h.mirror.chain) chain(*h.mirror.chain, where + "_2");
                for (const game::LongShotClip& c : h.inMirror) chain(*c.chain, where + "/" + c.name);
            }
            for (const game::LongShotClip& c : d.longShotClips)
                if (c.chain) {
                    EXPECT_STRNE(c.hint, "") << room << ": " << c.name;
                    chain(*c.chain, room + ": " + c.name);
                }
        }
        const auto& views = (part == 1 ? game().rooms.innerWin() : game().rooms.innerWin2()).views();
        for (int k = 1; k <= 6; ++k) chain(views[k], "the window's view " + std::to_string(k));
        for (int k : objects) EXPECT_TRUE(named.count(k)) << "part " << part << ": object " << k << " has no name";
    }
}

}  // namespace
