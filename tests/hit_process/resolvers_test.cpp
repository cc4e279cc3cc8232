// Using an item on a target: the three cases every resolver shares, what each one does with an
// accepted use, the counted objects, the level 7 tool, and a target wired twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../display/fixture.h"
#include "Main_Game/Game.h"
#include "platform/headless/doubles.h"

namespace {

using display::Clip;
using fixture::Span;
using game::Game;
using game::HitTally;
using game::PartRecord;

constexpr double kSlotX = 10, kSlotStep = 60;  // slot marker nn<i> lies at (kSlotX, i * kSlotStep)
// It differs from the object each member below expects (9, 10 and 4), so selecting it is a wrong
// use in every row.
constexpr int kWrong = 22;                     // the wrong item: counted, so a stray use would show

// The clips a resolver is handed; a test replaces one to make it missing.
struct Clips {
    Clip target, hitArea, content, animation;
};

// How level code calls each member: the selection is read at the moment of the call.
struct Member {
    const char* name;
    // The number also indexes ObjectTakeArr and names the panel clip, so 9 is ObjectTakeArr[9] and
    // md9.
    int expected;         // the object its test target wants
    // False for the tool as well: object 4 is used again and again without any copies being spent.
    bool counted;         // spends copies of a counted object
    const char* hitArea;  // the child of the target that is tapped
    std::function<void(Game&, const Clips&, int expected, HitTally&)> call;
};

const std::vector<Member>& members() {
    static const std::vector<Member> all = {
        // ZOOM_SHOT_HIT and LONG_SHOT_HIT
        {"SingleObjectHit", 9, false, "hitMc",
         [](Game& g, const Clips& c, int k, HitTally&) {
             g.hits.single.use(c.target, c.hitArea, c.content, k, g.inventory, g.inventory.PAN_PRESSED,
                               g.inventory.PAN_ID, *g.inventory.GLB_CLASS);
         }},
        // ZOOM_SHOT_SAME_HIT_ANIM and LONG_SHOT_SAME_HIT_ANIM
        {"CopyPlaysOnHit", 10, true, "hitMc",
         [](Game& g, const Clips& c, int k, HitTally&) {
             g.hits.copyPlaysOn.use(c.target, c.hitArea, c.content, k, g.inventory, g.inventory.PAN_PRESSED,
                                    g.inventory.PAN_ID, *g.inventory.GLB_CLASS);
         }},
        {"ZOOM_SHOT_SAME_HIT", 10, true, "hitMc",
         [](Game& g, const Clips& c, int k, HitTally&) {
             g.hits.zoomSame.ZOOM_SHOT_SAME_HIT(c.target, c.hitArea, c.content, k, g.inventory, g.inventory.PAN_PRESSED,
                                                g.inventory.PAN_ID, *g.inventory.GLB_CLASS, 1);
         }},
        {"ZOOM_SHOT_HIT_COUNT", 4, false, "s_1",
         [](Game& g, const Clips& c, int k, HitTally& tally) {
             g.hits.zoomCount.ZOOM_SHOT_HIT_COUNT(c.hitArea, c.target, c.content, k, g.inventory,
                                                  g.inventory.PAN_PRESSED, g.inventory.PAN_ID, *g.inventory.GLB_CLASS,
                                                  1, c.animation, tally);
         }},
    };
    return all;
}

const Member& member(const std::string& name) {
    for (const Member& m : members())
        if (m.name == name) return m;
    // A misspelt name ends the test with an exception instead of quietly running another row.
    throw std::out_of_range(name);
}

// Each test runs in the same order: fresh() builds stage and game, hold() fills the panel,
// select() taps an item, a resolver is called, and the expect helpers read back the record, the
// clips and the selection. A test on another part calls usePart() before hold(), because hold()
// writes into the record in use.
class Resolvers : public testing::Test {
protected:
    void SetUp() override { fresh(); }
    void TearDown() override { expectNoMisses(); }

    // Every name the resolvers looked up was in the art.
    void expectNoMisses() {
        // The first fresh() comes from SetUp(), before world.start() has run, so there may be no
        // stage to ask yet.
        if (!world.stage) return;
        for (const std::string& miss : world.stage->misses()) ADD_FAILURE() << "looked up: " << miss;
    }

    // A new game over a new stage, nothing held; tables call it once per row.
    void fresh() {
        // Misses are kept by the stage, so those of the previous row are reported before a new
        // stage takes its place. TearDown() does the same for the last row.
        expectNoMisses();
        // The old game was constructed over the old stage, so it goes before the world is rebuilt.
        game.reset();
        // The first list holds the wanted strikes per slot, the second the strikes so far. Slots
        // count from 1, so entry 0 is a filler in both.
        tally = HitTally{{0, 3, 4, 1}, {0, 0, 0, 0}};
        world.add(fixture::box("dot", 0, 0, 20, 20));
        display::Symbol label;
        label.name = "label";
        label.leaf.kind = display::LeafKind::Text;
        label.leaf.box = {0, 0, 20, 12};
        world.add(label);
        // Item clips: frame 1 normal, frame 2 selected; the counted objects carry a count label.
        world.add(fixture::timeline("item", 2, {}, {{1, 2, "pic", "dot"}}, {1, 2}));
        world.add(fixture::timeline("counted_item", 2, {}, {{1, 2, "pic", "dot"}, {1, 2, "stxt", "label"}}, {1, 2}));
        std::vector<Span> panel;
        for (int k = 1; k <= 34; ++k) {
            // These numbers have to agree with isCounted() as hold() uses it: an object counted
            // there but drawn as a plain item would have no stxt for countLabel() to read.
            bool counted = k == 10 || k == 22 || k == 25 || k == 21 || k == 26 || k == 34;
            // Items start at (-300, 0), which is neither a slot nor the place of removed items,
            // (-500, -100). Neither expectAtSlot() nor expectRemoved() can therefore pass on a
            // clip that was never moved.
            panel.push_back({1, 1, "md" + std::to_string(k), counted ? "counted_item" : "item", -300, 0});
        }
        for (int i = 0; i < 10; ++i) panel.push_back({1, 1, "nn" + std::to_string(i), "dot", kSlotX, i * kSlotStep});
        world.add(fixture::timeline("content", 1, {}, panel));
        world.add(fixture::timeline("striker", 3, {{"a1", 1}, {"a2", 2}, {"a3", 3}}, {{1, 3, "head", "dot"}}));
        world.add(fixture::box("hit_area", 0, 0, 60, 60));
        // All children span the five frames, so they can still be found after the target has
        // played on. The s_ clips have different x values and a y of 50 against HamClip's 150,
        // which lets the strike test tell which coordinate the striker takes over.
        world.add(fixture::timeline("target", 5, {},
                                    {{1, 5, "hitMc", "hit_area", 100, 100},
                                     {1, 5, "s1", "dot", 20, 20},
                                     {1, 5, "s2", "dot", 40, 20},
                                     {1, 5, "s3", "dot", 60, 20},
                                     {1, 5, "s_1", "dot", 300, 50},
                                     {1, 5, "s_2", "dot", 400, 50},
                                     {1, 5, "s_3", "dot", 500, 50},
                                     {1, 5, "HamClip", "striker", 250, 150}}));
        world.add(fixture::timeline("shell", 1, {{"a6", 1}}));
        display::HostStage& stage = world.start();

        game = std::make_unique<Game>(stage, display::Services{stores, sound, network, browser, ads, app});
        game->shell.GAMEMC = stage.create("shell", "GameClass");
        content = stage.create("content", "content");
        content.setPos(1000, 0);  // away from the targets' taps
        target = stage.create("target", "m6_1");
        target.gotoAndStop(1);
        // The markers are hidden to begin with, so a visible one is proof that a use revealed it.
        for (const char* marker : {"s1", "s2", "s3"}) target.child(marker).setVisible(false);
        game->inventory.CON_CLIP = content;
        usePart(1);
    }

    // GLB_CLASS is a plain pointer, so it is fetched again after Parts_Completed changes. record()
    // and all helpers built on it follow from then on.
    void usePart(int part) {
        game->records.com.Parts_Completed = part;
        game->inventory.GLB_CLASS = &game->records.inUse();
    }
    PartRecord& record() { return *game->inventory.GLB_CLASS; }
    Clip md(int k) { return content.child("md" + std::to_string(k)); }
    Clip countLabel(int k) { return md(k).child("stxt"); }

    // The panel holds these objects, top slot first, with `copies` of each counted one.
    void hold(std::vector<int> objects, int copies = 2) {
        // Puts the record in the state that picking the objects up would leave. With hold({10, 8},
        // 3), object 10 gets a held count of 3 and copies 1 to 3 marked as taken, while 8 gets
        // just its ObjectTakeArr entry.
        for (int k : objects) {
            record().ObjectTakeArr[k] = 1;
            if (record().isCounted(k)) {
                record().heldCount(k) = copies;
                for (int d = 1; d <= copies; ++d) record().copyTaken(k, d) = 1;
            }
        }
        record().array = std::move(objects);
        // Runs last because the layout has to see the finished array: the object at index i is
        // expected at marker nn<i>.
        game->inventory.ARRANGE_FUN();
    }
    // A tap on the item in the panel.
    void select(int k) {
        Clip item = md(k);
        // The event carries the clip and no object number, so the number travels as a value on the
        // clip itself.
        item.setValue("P_ID", k);
        display::Event e{display::EventType::Tap, &item, &item};
        game->inventory.PAN_CLICK_FUN(e);
        // These two checks give the later ones their meaning: an item found on frame 1 after a use
        // was really on frame 2 before it. A failed ASSERT leaves this helper but not the test
        // that called it.
        ASSERT_EQ(game->inventory.PAN_ID, k);
        ASSERT_EQ(item.currentFrame(), 2);
    }
    Clips clipsFor(const Member& m) { return {target, target.child(m.hitArea), content, target.child("HamClip")}; }
    // A clip that ceased to exist.
    Clip gone() {
        Clip c = world.stage->create("dot");
        c.remove();
        return c;
    }
    void expectSelectionCleared() {
        EXPECT_FALSE(game->inventory.PAN_PRESSED);
        EXPECT_EQ(game->inventory.PAN_ID, 0);
    }
    void expectTargetStill() {
        EXPECT_EQ(target.currentFrame(), 1);
        EXPECT_FALSE(target.isPlaying());
    }
    // The stage is not advanced between the use and this check, so the expected frame is the one
    // straight after where the target stood: from 2 it is 3.
    void expectPlayedOnTo(int frame) {
        EXPECT_EQ(target.currentFrame(), frame);
        EXPECT_TRUE(target.isPlaying());
    }
    bool inPanel(int k) {
        auto& a = record().array;
        return std::find(a.begin(), a.end(), k) != a.end();
    }
    void expectAtSlot(int k, int slot) {
        EXPECT_DOUBLE_EQ(md(k).x(), kSlotX) << "md" << k;
        EXPECT_DOUBLE_EQ(md(k).y(), slot * kSlotStep) << "md" << k;
    }
    void expectRemoved(int k) {
        EXPECT_FALSE(inPanel(k));
        EXPECT_DOUBLE_EQ(md(k).x(), -500);
        EXPECT_DOUBLE_EQ(md(k).y(), -100);
        EXPECT_EQ(md(k).currentFrame(), 1);
    }
    // Nothing of the use happened: the panel, the counts, the target, the tally are as they were.
    void expectNoUse(const Member& m) {
        // Holds just for tests that began with hold({m.expected, kWrong, 3}) and the default two
        // copies; the numbers below are those starting values.
        EXPECT_EQ(record().array, (std::vector<int>{m.expected, kWrong, 3}));
        EXPECT_EQ(record().ObjectTakeArr[m.expected], 1);
        if (m.counted) {
            EXPECT_EQ(record().heldCount(m.expected), 2);
            EXPECT_EQ(record().hitCount(m.expected), 0);
            EXPECT_FALSE(target.child("s1").visible());
        }
        EXPECT_EQ(record().heldCount(kWrong), 2);
        EXPECT_EQ(record().hitCount(kWrong), 0);
        // An accepted use of the tool hides its item, so this would catch a strike that went
        // through by mistake. The HamClip check below does the same for the strike animation.
        EXPECT_TRUE(md(m.expected).visible());
        EXPECT_EQ(record().CRCT_COUNT, 0);
        EXPECT_EQ(tally.counts, (std::vector<int>{0, 0, 0, 0}));
        EXPECT_EQ(target.child("HamClip").currentFrame(), 1);
        expectTargetStill();
        expectSelectionCleared();
    }

    // Members are destroyed in reverse order, so the clips and the game go before the services and
    // the world they were made from. Keep game below them.
    fixture::World world;
    headless::MemoryStoreProvider stores;
    headless::RecordingSound sound;
    headless::ScriptedNetwork network;
    headless::RecordingBrowser browser;
    headless::RecordingAds ads;
    headless::FakeApp app;
    std::unique_ptr<Game> game;
    Clip content, target;
    HitTally tally;
};

// Refused where the player sees it: the item shakes out of its slot and back, with the soft
// "refuse" sound; nothing of the use happens.
TEST_F(Resolvers, AWrongItemIsRefusedAndStaysInThePanelUnselected) {
    for (const Member& m : members()) {
        SCOPED_TRACE(m.name);
        fresh();
        hold({m.expected, kWrong, 3});
        select(kWrong);
        std::size_t before = sound.played().size();
        m.call(*game, clipsFor(m), m.expected, tally);
        ASSERT_EQ(sound.played().size(), before + 1);
        EXPECT_EQ(sound.played().back(), "refuse");
        EXPECT_EQ(md(kWrong).currentFrame(), 1);
        target.child("HamClip").stop();  // the stand-in striker would play on by itself
        world.stage->advance(40);
        EXPECT_NE(md(kWrong).x(), kSlotX) << "it shakes";
        EXPECT_NE(md(kWrong).rotation(), 0);
        world.stage->advance(400);
        expectAtSlot(kWrong, 1);
        EXPECT_EQ(md(kWrong).rotation(), 0);
        expectNoUse(m);
    }
}

TEST_F(Resolvers, NothingSelectedChangesNothingAndRefusesNothing) {
    for (const Member& m : members()) {
        SCOPED_TRACE(m.name);
        fresh();
        hold({m.expected, kWrong, 3});
        m.call(*game, clipsFor(m), m.expected, tally);
        EXPECT_TRUE(sound.played().empty() || sound.played().back() != "refuse");
        target.child("HamClip").stop();
        world.stage->advance(40);
        expectAtSlot(kWrong, 1);
        expectNoUse(m);
    }
}

// The panel may be laid out anew while an item shakes (a pick-up, an item used up): the shake
// ends where the record puts the item, never beside a slot or over the panel.
TEST_F(Resolvers, ARefusedItemEndsWhereTheRecordPutsIt) {
    const Member& m = member("SingleObjectHit");
    hold({m.expected, kWrong, 3});
    select(kWrong);
    m.call(*game, clipsFor(m), m.expected, tally);
    world.stage->advance(40);
    game->inventory.PANNAL_SPLICE_FUN(m.expected, record());  // kWrong moves up to slot 0
    world.stage->advance(400);
    expectAtSlot(kWrong, 0);

    select(3);
    m.call(*game, clipsFor(m), m.expected, tally);
    world.stage->advance(40);
    game->inventory.PANNAL_SPLICE_FUN(3, record());  // taken out while it shakes
    world.stage->advance(400);
    expectRemoved(3);
    EXPECT_EQ(md(3).rotation(), 0);
}

TEST_F(Resolvers, AMissingClipMakesEvenTheRightItemTheThirdCase) {
    // Pointers to members let one loop knock out each clip in turn. Five resolvers lose three
    // clips each and the tool's loses four, which makes 19 cases.
    const std::pair<const char*, Clip Clips::*> clipsToLose[] = {
        {"target", &Clips::target},
        {"hit area", &Clips::hitArea},
        {"content", &Clips::content},
        {"animation", &Clips::animation},
    };
    for (const Member& m : members()) {
        for (auto [what, lost] : clipsToLose) {
            // Only the tool's resolver is handed an animation clip.
            if (lost == &Clips::animation && std::string(m.name) != "ZOOM_SHOT_HIT_COUNT") continue;
            SCOPED_TRACE(std::string(m.name) + " without its " + what);
            fresh();
            hold({m.expected, kWrong, 3});
            select(m.expected);
            Clips clips = clipsFor(m);
            // Just the handle in this local copy is replaced. The fixture's own target and content
            // live on, so expectNoUse() can still inspect them.
            clips.*lost = gone();
            m.call(*game, clips, m.expected, tally);
            // The item is shown unselected from the panel's own clip, even with no content handed in.
            EXPECT_EQ(md(m.expected).currentFrame(), 1);
            expectNoUse(m);
        }
    }
}

TEST_F(Resolvers, TheRightSingleItemPlaysTheTargetOnAndLeavesThePanel) {
    for (const Member& m : members()) {
        // The test on 9 keeps the tool out: it is not counted either, but it stays in the panel
        // after a use.
        if (m.counted || m.expected != 9) continue;  // the two single-object members
        SCOPED_TRACE(m.name);
        fresh();
        // Object 9 sits in the middle, so its removal has to leave 3 alone and move 8 from slot 2
        // to slot 1.
        hold({3, 9, 8});
        // Starting on frame 2 tells "one frame further" apart from "always to frame 2".
        target.gotoAndStop(2);
        select(9);
        m.call(*game, clipsFor(m), 9, tally);
        expectPlayedOnTo(3);
        expectRemoved(9);
        EXPECT_EQ(record().array, (std::vector<int>{3, 8}));
        expectAtSlot(8, 1);  // moved up into the freed slot
        expectSelectionCleared();
    }
}

TEST_F(Resolvers, ThreeCopiesOfObjectTenOnTheLevelOneTarget) {
    hold({10, 8}, 3);
    struct Step {
        const char* label;  // the count label after the use; "" when the item is gone
        int markers;        // s1..s<markers> visible
        bool playsOn;
    };
    // Three copies go down as 3, 2, 1, 0 while the hits go up to 3. The last use therefore does
    // two things at once: it completes the target and empties the slot, so 8 moves up to slot 0.
    const Step steps[] = {{"2", 1, false}, {"1", 2, false}, {"", 3, true}};
    const Member& sameHit = member("ZOOM_SHOT_SAME_HIT");
    for (const Step& s : steps) {
        SCOPED_TRACE(s.markers);
        select(10);
        sameHit.call(*game, clipsFor(sameHit), 10, tally);
        // Checks the hidden markers too, so a use that revealed all three at once would fail at
        // the first step.
        for (int h = 1; h <= 3; ++h) EXPECT_EQ(target.child("s" + std::to_string(h)).visible(), h <= s.markers) << h;
        if (s.playsOn) {
            expectPlayedOnTo(2);
            expectRemoved(10);
            EXPECT_EQ(record().ObjectTakeArr[10], 0);
            expectAtSlot(8, 0);
        } else {
            expectTargetStill();
            expectAtSlot(10, 0);
            EXPECT_EQ(md(10).currentFrame(), 1);
            EXPECT_TRUE(countLabel(10).visible());
            EXPECT_EQ(countLabel(10).text(), s.label);
        }
        EXPECT_EQ(record().hitCount(10), s.markers);
        expectSelectionCleared();
    }
    EXPECT_EQ(record().heldCount(10), 0);
}

TEST_F(Resolvers, TheHitSlotSaysAtWhichUseTheTargetPlaysOn) {
    struct Row {
        int part, object, copies, earlierHits, slot, playsOnAt;  // at that hit count
    };
    // In each row earlierHits + copies equals playsOnAt, so the last copy is also the completing
    // use. Slot 1 asks for three hits and slot 2 for two. In the fourth row the first use gives 2
    // + 1 = 3 and plays on at once.
    const Row rows[] = {
        {1, 10, 3, 0, 1, 3},  // level 1
        {2, 21, 3, 0, 1, 3},  // level 9
        {2, 26, 2, 0, 2, 2},  // level 11
        {1, 10, 1, 2, 1, 3},  // two uses on an earlier visit: the first use now completes it
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.part) + "/" + std::to_string(r.object));
        fresh();
        // fresh() has just chosen part 1, and hold() writes to the record in use, so the part is
        // switched between the two.
        usePart(r.part);
        hold({r.object}, r.copies);
        record().hitCount(r.object) = r.earlierHits;
        for (int use = 1; use <= r.copies; ++use) {
            int hits = r.earlierHits + use;
            select(r.object);
            game->hits.zoomSame.ZOOM_SHOT_SAME_HIT(target, target.child("hitMc"), content, r.object, game->inventory,
                                                   game->inventory.PAN_PRESSED, game->inventory.PAN_ID, record(),
                                                   r.slot);
            EXPECT_EQ(target.isPlaying(), hits == r.playsOnAt) << "use " << use;
            EXPECT_TRUE(target.child("s" + std::to_string(hits)).visible()) << "use " << use;
            // This matters in the fourth row: fresh() hid s1 and the first use is already hit 3,
            // so s1 shows only if a use also reveals markers of earlier hits.
            EXPECT_TRUE(target.child("s1").visible());
        }
        EXPECT_FALSE(inPanel(r.object));
    }
}

TEST_F(Resolvers, ACountedObjectPlaysItsAnimTargetOnAtEveryUse) {
    for (const Member& m : members()) {
        if (std::string(m.name).find("_ANIM") == std::string::npos) continue;
        SCOPED_TRACE(m.name);
        fresh();
        // Object 25 takes the place of the table's 10 and is passed to the call explicitly, so the
        // expected number comes from the caller and not from the row.
        hold({25, 8}, 2);
        select(25);
        m.call(*game, clipsFor(m), 25, tally);
        expectPlayedOnTo(2);
        EXPECT_EQ(record().heldCount(25), 1);
        EXPECT_EQ(record().hitCount(25), 1);
        EXPECT_EQ(record().ObjectTakeArr[25], 1);
        expectAtSlot(25, 0);
        EXPECT_EQ(countLabel(25).text(), "1");
        expectSelectionCleared();

        // Back to frame 1, so that reaching frame 2 again proves the second use played the target
        // on as well.
        target.gotoAndStop(1);
        select(25);
        m.call(*game, clipsFor(m), 25, tally);
        expectPlayedOnTo(2);
        EXPECT_EQ(record().heldCount(25), 0);
        EXPECT_EQ(record().hitCount(25), 2);
        EXPECT_EQ(record().ObjectTakeArr[25], 0);  // a later copy enters the panel again
        expectRemoved(25);
        expectSelectionCleared();
    }
}

TEST_F(Resolvers, ACountedItemWithNoCopyLeftIsAWrongItem) {
    for (const Member& m : members()) {
        if (!m.counted) continue;
        SCOPED_TRACE(m.name);
        fresh();
        hold({m.expected, kWrong, 3});
        // The object stays in the array and keeps its ObjectTakeArr entry, so the held count alone
        // must turn the use down. The checks below also make sure that the count does not drop to
        // -1 and that the item is not removed.
        record().heldCount(m.expected) = 0;  // its clip can still be selected
        select(m.expected);
        m.call(*game, clipsFor(m), m.expected, tally);
        EXPECT_EQ(record().heldCount(m.expected), 0);
        EXPECT_EQ(record().hitCount(m.expected), 0);
        EXPECT_EQ(record().ObjectTakeArr[m.expected], 1);
        EXPECT_TRUE(inPanel(m.expected));
        EXPECT_FALSE(target.child("s1").visible());
        EXPECT_EQ(md(m.expected).currentFrame(), 1);
        expectTargetStill();
        expectSelectionCleared();
    }
}

TEST_F(Resolvers, TheLevelSevenToolStaysInThePanelAndCountsStrikes) {
    usePart(2);
    hold({4, 8});
    Clip striker = target.child("HamClip");
    struct Strike {
        int slot, crctCount;  // slot struck, slots at their wanted count (3, 4, 1) afterwards
    };
    // A slot counts while its strikes equal the wanted number exactly. Slot 1 gets there at its
    // third strike (1 to 2) and slot 2 at its fourth (2 to 3). The final strike takes slot 3 to 2
    // where 1 is wanted, so the total falls back to 2.
    const Strike strikes[] = {{3, 1}, {1, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 2}, {2, 2}, {2, 3}, {3, 2}};
    for (const Strike& s : strikes) {
        SCOPED_TRACE(s.slot);
        // Each strike leaves the item hidden, so it is shown again here; otherwise the visibility
        // check below would pass on the previous strike's result.
        md(4).setVisible(true);  // as the level does when the strike's animation ends
        select(4);
        Clip slot = target.child("s_" + std::to_string(s.slot));
        game->hits.zoomCount.ZOOM_SHOT_HIT_COUNT(slot, target, content, 4, game->inventory,
                                                 game->inventory.PAN_PRESSED, game->inventory.PAN_ID, record(),
                                                 s.slot, striker, tally);
        EXPECT_EQ(record().CRCT_COUNT, s.crctCount);
        EXPECT_EQ(record().array, (std::vector<int>{4, 8}));
        expectAtSlot(4, 0);
        EXPECT_FALSE(md(4).visible());
        EXPECT_EQ(md(4).currentFrame(), 1);
        // The striker moves sideways to the struck slot and keeps its own height: 150, not the
        // slot's 50.
        EXPECT_DOUBLE_EQ(striker.x(), slot.x());
        EXPECT_DOUBLE_EQ(striker.y(), 150);
        EXPECT_EQ(striker.currentLabel(), "a2");
        EXPECT_TRUE(striker.isPlaying());
        // The target stays still even after the eighth strike, when all three slots are right;
        // this resolver reports through CRCT_COUNT and the tally.
        expectTargetStill();
        expectSelectionCleared();
        // Puts the striker back at rest, so that the next a2 comes from the next strike.
        striker.gotoAndStop("a1");
    }
    EXPECT_EQ(tally.counts, (std::vector<int>{0, 3, 4, 2}));
}

TEST_F(Resolvers, ATargetWiredTwiceActsOncePerTap) {
    hold({25}, 2);
    Clip hitArea = target.child("hitMc");
    for (int wiring = 0; wiring < 2; ++wiring)
        hitArea.on(display::EventType::Tap, display::Handler::fresh([this, hitArea](const display::Event&) {
                       game->hits.copyPlaysOn.use(target, hitArea, content, 25, game->inventory,
                                                  game->inventory.PAN_PRESSED, game->inventory.PAN_ID, record());
                   }));
    ASSERT_EQ(hitArea.handlerCount(display::EventType::Tap), 2);
    select(25);
    world.stage->tap(130, 130);
    EXPECT_EQ(record().heldCount(25), 1);
    EXPECT_EQ(record().hitCount(25), 1);
    EXPECT_EQ(target.currentFrame(), 2);
    expectSelectionCleared();
}

}  // namespace
