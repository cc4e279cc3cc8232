// The browser's save: one storage value per save, what a failed write leaves, and what happens to
// a stored document the game cannot read.
#include <gtest/gtest.h>

#include <map>

#include "display/stored_value.h"
#include "platform/web/web_store.h"

namespace {

using display::Value;

// localStorage and its durable copies as the provider sees them; `full` makes every write fail,
// as a full quota does, `noRoomForCopies` only writes to other keys than "save".
struct FakeStorage : web::KeyValueStorage {
    // Two separate maps stand for the two places a save can live, both under the key "save". Tests
    // fill or clear each one directly to set up a difference between them.
    std::map<std::string, std::string> values, durable;
    // Counts the successful set() calls only. A refused write and a durable write leave it alone,
    // so one save that goes to both places still counts as 1.
    int writes = 0;
    bool full = false, noRoomForCopies = false;
    std::optional<std::string> getDurable(const std::string& key) const override {
        auto it = durable.find(key);
        return it == durable.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    // Pays no heed to `full`, so a durable write lands whenever it is asked for. A provider that
    // made one after localStorage had refused the same save would leave the newer document here,
    // and the next open would read the save that was reported as failed.
    void setDurable(const std::string& key, const std::string& value) override { durable[key] = value; }
    bool copy(const std::string& from, const std::string& to, bool fromDurable) override {
        // A refusal returns before the base class is reached, so neither map changes.
        return !noRoomForCopies && web::KeyValueStorage::copy(from, to, fromDurable);
    }
    std::optional<std::string> get(const std::string& key) const override {
        auto it = values.find(key);
        return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool set(const std::string& key, const std::string& value) override {
        // Returns before the count and the map are touched, so the previous value under the key
        // survives whole.
        if (full) return false;
        ++writes;
        values[key] = value;
        return true;
    }
};

// The storage belongs to the fixture and outlives each provider, so calling open() again plays a
// page reload: whatever was not written is gone. `problems` gathers the messages of every provider
// opened in a test until the test clears it.
struct WebSave : ::testing::Test {
    FakeStorage storage;
    std::vector<std::string> problems;
    std::unique_ptr<web::WebStoreProvider> open() {
        // The clock gives "T" each time, which makes the names of the copies predictable
        // ("save.damaged-T") and puts any two copies of one test in the same second. The problem
        // callback holds `this`, so a provider must not outlive the fixture.
        return std::make_unique<web::WebStoreProvider>(storage, "save", [] { return std::string("T"); },
                                                       [this](const std::string& p) { problems.push_back(p); });
    }
};

TEST_F(WebSave, TwoRecordsAreOneWriteAndAFailedWriteLeavesThePreviousSaveWhole) {
    {
        auto p = open();
        display::Store& session = p->open("com");
        display::Store& part = p->open("globe1");
        session.set("score", 10);
        part.set("flags", Value::array({0, 1, 1}));
        p->flushTogether({&session, &part});
        EXPECT_EQ(storage.writes, 1);

        // From here set() refuses, and it goes on refusing through the reload below, so opening
        // and reading a good save must work without a write.
        storage.full = true;
        session.set("score", 20);
        part.set("flags", Value::array({1, 1, 1}));
        p->flushTogether({&session, &part});
        // Two stores were given but they share one write, so its failure is reported once and not
        // once per store.
        EXPECT_EQ(problems.size(), 1u);
        EXPECT_EQ(session.get("score"), Value(20)) << "the fields stay staged for the next save";
    }
    {
        auto p = open();  // a reload after the failed save: the first save, whole
        EXPECT_EQ(p->open("com").get("score"), Value(10));
        EXPECT_EQ(p->open("globe1").get("flags"), Value::array({0, 1, 1}));

        storage.full = false;
        display::Store& session = p->open("com");
        session.set("score", 30);
        session.flush();  // one store saved alone keeps the other's saved fields
    }
    auto p = open();
    EXPECT_EQ(p->open("com").get("score"), Value(30));
    EXPECT_EQ(p->open("globe1").get("flags"), Value::array({0, 1, 1}));
    // A failed write is not damage: the document that stayed in place was readable, so no copy was
    // made of it.
    EXPECT_TRUE(p->keptAside().empty());
}

TEST_F(WebSave, OnlyFlushedFieldsOfTheGivenStoresAreWritten) {
    auto p = open();
    display::Store& a = p->open("a");
    display::Store& b = p->open("b");
    a.set("x", 1);
    b.set("y", 2);
    // `b` has a staged field but is not in the list, so y must stay out of the document although
    // the whole document is written.
    p->flushTogether({&a});
    auto again = open();
    EXPECT_EQ(again->open("a").get("x"), Value(1));
    EXPECT_EQ(again->open("b").get("y"), std::nullopt);
    EXPECT_EQ(again->open("b").size(), 0u);

    // No flush follows: clearing a store reaches the storage by itself, as the reload on the next
    // line shows.
    a.clear();
    EXPECT_EQ(open()->open("a").size(), 0u);
}

TEST_F(WebSave, ASaveThatCannotBeReadIsKeptAsideAndTheGameStartsAfresh) {
    // With its 100 closing brackets this is well-formed JSON, so it is the depth that makes it
    // unreadable and not the syntax.
    const std::string deep(100, '[');
    const std::map<std::string, std::string> unreadable = {
        {"not JSON", "{\"twelvedoors\": 1, \"stores\": {"},
        {"cut short", ""},
        {"another program's value", "[1, 2, 3]"},
        {"no stores", "{\"twelvedoors\": 1}"},
        {"a store that is not an object", "{\"twelvedoors\": 1, \"stores\": {\"com\": [1]}}"},
        {"nested past any save", deep + std::string(100, ']')},
    };
    for (auto& [what, text] : unreadable) {
        SCOPED_TRACE(what);
        // Replacing the whole map also removes the copy of the round before. Otherwise
        // "save.damaged-T" would be taken and the next copy would be named "save.damaged-T-2".
        storage.values = {{"save", text}};
        storage.durable.clear();
        problems.clear();
        auto p = open();
        EXPECT_EQ(p->keptAside(), "save.damaged-T");
        EXPECT_EQ(storage.values["save.damaged-T"], text);
        EXPECT_EQ(p->open("com").size(), 0u);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find("save.damaged-T"), std::string::npos) << problems[0];

        display::Store& com = p->open("com");
        com.set("score", 5);
        com.flush();
        EXPECT_EQ(storage.values["save.damaged-T"], text) << "the copy is never overwritten";
        EXPECT_EQ(open()->open("com").get("score"), Value(5));
    }
}

TEST_F(WebSave, ASecondCopyInTheSameSecondGetsANameOfItsOwn) {
    // The first name is already taken by an older copy, which must not be lost, so the new one
    // gets "-2" after it.
    storage.values = {{"save", "x"}, {"save.damaged-T", "older"}};
    auto p = open();
    EXPECT_EQ(p->keptAside(), "save.damaged-T-2");
    EXPECT_EQ(storage.values["save.damaged-T"], "older");
}

TEST_F(WebSave, AValueTooDeepIsDroppedAfterACopyAndTheRestIsKept) {
    Value deep = 1;
    // Wraps the number 1 in nine arrays, one per turn, which is deeper than a stored value may be.
    for (int i = 0; i < 9; ++i) deep = Value::array({deep});
    Value doc = {{"twelvedoors", 1}, {"stores", {{"com", {{"score", 7}, {"bad", deep}}}}}};
    storage.values = {{"save", doc.dump()}};
    auto p = open();
    EXPECT_EQ(p->open("com").get("score"), Value(7));
    EXPECT_EQ(p->open("com").get("bad"), std::nullopt);
    // The copy is the text of the whole document, with the dropped field still in it, and not just
    // the part that was refused.
    EXPECT_EQ(storage.values["save.damaged-T"], doc.dump());
}

TEST_F(WebSave, ARefusedValueGetsACopyBeforeTheNextSaveOverwritesIt) {
    // This is good JSON within the depth limit, so opening finds nothing wrong. Only the reader of
    // the field knows that "lots" is no score and says so through refuse(), which is when the copy
    // is made.
    Value doc = {{"twelvedoors", 1}, {"stores", {{"com", {{"score", "lots"}}}}}};
    storage.values = {{"save", doc.dump()}};
    auto p = open();
    display::Store& com = p->open("com");
    com.refuse("score", "is not a number");
    com.refuse("score", "is not a number");
    EXPECT_EQ(storage.values["save.damaged-T"], doc.dump());
    EXPECT_EQ(problems.size(), 1u) << "said once";
    com.set("score", 0);
    com.flush();
    EXPECT_EQ(storage.values["save.damaged-T"], doc.dump());
    // One key for the save and one for the copy: neither the second refusal nor the flush made a
    // "save.damaged-T-2".
    EXPECT_EQ(storage.values.size(), 2u);
}

// As on the desktop: a value nested as deep as a stored value may is read back, one level more is
// dropped after a copy.
TEST_F(WebSave, AValueAtTheNestingLimitIsKept_OneLevelDeeperIsDropped) {
    for (int depth : {display::stored::kMaxDepth, display::stored::kMaxDepth + 1}) {
        SCOPED_TRACE(depth);
        const bool fits = depth <= display::stored::kMaxDepth;
        Value deep = 1;
        for (int i = 0; i < depth; ++i) deep = Value::array({deep});
        Value doc = {{"twelvedoors", 1}, {"stores", {{"com", {{"score", 7}, {"deep", deep}}}}}};
        storage.values = {{"save", doc.dump()}};
        problems.clear();
        auto p = open();
        EXPECT_EQ(p->open("com").get("deep"), fits ? std::optional(deep) : std::nullopt);
        EXPECT_EQ(p->open("com").get("score"), Value(7));
        EXPECT_EQ(storage.values.count("save.damaged-T"), fits ? 0u : 1u);
        EXPECT_EQ(problems.size(), fits ? 0u : 1u);
    }
}

// One value JSON cannot hold costs that field alone, as on the desktop; the save is kept aside first.
TEST_F(WebSave, AnUnreadableNumberDropsOnlyItsField) {
    // 1e400 and 2e999 are beyond the largest double, about 1.8e308. The second sits inside an
    // array and costs the whole field "array", not just that element, while "timeCnt" and "total"
    // beside them are kept.
    const std::string text = "{\"twelvedoors\": 1, \"stores\": {\"com\": {\"score\": 1e400, \"timeCnt\": 300},"
                             " \"globe1\": {\"array\": [1, 2e999], \"total\": 34}}}";
    storage.values = {{"save", text}};
    auto p = open();
    EXPECT_EQ(p->open("com").get("score"), std::nullopt);
    EXPECT_EQ(p->open("com").get("timeCnt"), Value(300));
    EXPECT_EQ(p->open("globe1").get("array"), std::nullopt);
    EXPECT_EQ(p->open("globe1").get("total"), Value(34));
    EXPECT_EQ(storage.values["save.damaged-T"], text);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("com.score"), std::string::npos) << problems[0];
}

// The newer of localStorage's document and its durable copy is read; one that cannot be read is
// kept aside whichever it is; every save writes both, numbered.
TEST_F(WebSave, TheNewerOfTheTwoCopiesIsRead) {
    // Builds a save by hand. The higher `seq` marks the newer document, and differing scores show
    // which of the two was read.
    auto doc = [](int seq, int score) {
        return "{\"twelvedoors\":1,\"seq\":" + std::to_string(seq) + ",\"stores\":{\"com\":{\"score\":" + std::to_string(score) + "}}}";
    };
    struct Case {
        const char* what;
        std::optional<std::string> local, durable;
        std::optional<int> score;
        const char* keptAside;  // what is kept aside, "" for nothing
    };
    // With seq 2 in localStorage and seq 3 in the durable copy, the score 20 of the latter is
    // expected. A damaged document loses whatever number it claims: the one cut off after seq 9
    // gives way to the readable seq 1, and the score is 10.
    const Case cases[] = {
        {"the durable copy is newer (the browser was killed)", doc(2, 10), doc(3, 20), 20, ""},
        {"localStorage is newer (the durable write did not land)", doc(4, 10), doc(3, 20), 10, ""},
        {"only the durable copy", std::nullopt, doc(5, 20), 20, ""},
        {"a save from before they were numbered", "{\"twelvedoors\":1,\"stores\":{\"com\":{\"score\":7}}}", std::nullopt, 7, ""},
        {"a damaged durable copy", doc(1, 10), "{\"twelvedoors\":1,\"seq\":9,", 10, "{\"twelvedoors\":1,\"seq\":9,"},
        {"a damaged localStorage", "[1, 2", doc(1, 20), 20, "[1, 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storage.values.clear();
        storage.durable.clear();
        if (c.local) storage.values["save"] = *c.local;
        if (c.durable) storage.durable["save"] = *c.durable;
        auto p = open();
        EXPECT_EQ(p->open("com").get("score"), c.score ? std::optional<Value>(*c.score) : std::nullopt);
        // The copy is looked up in localStorage even when the damaged document was the durable
        // one, so both kinds end up in the same place.
        EXPECT_EQ(p->keptAside().empty() ? std::string() : storage.values[p->keptAside()], c.keptAside);

        p->open("com").set("score", 99);
        p->open("com").flush();
        // The texts must match to the letter, number included, even where only one of the two
        // existed before this save.
        EXPECT_EQ(storage.values["save"], storage.durable["save"]);
        auto again = open();
        EXPECT_EQ(again->open("com").get("score"), Value(99));
    }
}

// A value that cannot be read and cannot be kept aside (no room for the copy) stays in place: it
// is written back as it was by the next save.
TEST_F(WebSave, AValueThatCannotBeKeptAsideIsLeftInPlace) {
    storage.values = {{"save", "{\"twelvedoors\":1,\"stores\":{\"com\":{\"score\":1e400,\"timeCnt\":3}}}"}};
    // Only copies are refused. Writing to "save" itself still works, so the flush below goes
    // through.
    storage.noRoomForCopies = true;
    auto p = open();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[1].find("left in place"), std::string::npos) << problems[1];
    // With no copy there is no key to name, so the message must not speak of one with the name
    // left blank.
    EXPECT_EQ(problems[1].find("kept as )"), std::string::npos) << problems[1];
    p->open("com").set("timeCnt", 4);
    p->open("com").flush();
    // Checks the raw text because no number type here could hold the value: it has to be carried
    // over as it was written, next to the changed timeCnt.
    EXPECT_NE(storage.values["save"].find("\"score\":1e400"), std::string::npos) << storage.values["save"];
    EXPECT_EQ(open()->open("com").get("timeCnt"), Value(4));
}

}  // namespace

namespace {

// A new game from the options: the saved document is kept under another key, whole, and the game
// starts with empty stores; a storage that refuses the copy changes nothing.
TEST_F(WebSave, ANewGameKeepsTheOldSaveUnderAKeyOfItsOwn) {
    auto p = open();
    display::Store& session = p->open("com");
    session.set("score", 35);
    session.flush();
    // Taken before anything is set aside, to compare with the copy later. at() throws if the save
    // is missing, where [] would quietly add an empty one.
    const std::string old = storage.values.at("save");

    storage.full = true;
    display::SetAside refused = p->setAside();
    EXPECT_FALSE(refused.done);
    EXPECT_FALSE(refused.problem.empty());
    EXPECT_EQ(session.get("score"), Value(35)) << "nothing changed";
    storage.full = false;

    display::SetAside aside = p->setAside();
    ASSERT_TRUE(aside.done);
    EXPECT_EQ(aside.where, "save.reset-T");
    EXPECT_EQ(storage.values.at("save.reset-T"), old);
    // `session` was obtained before the save was set aside and is still used after it: the store
    // is emptied in place, so references to it stay good.
    EXPECT_EQ(session.size(), 0u);
    EXPECT_EQ(open()->open("com").size(), 0u) << "a reload finds a new game";

    // Something must be saved again first, since setting aside an empty game makes no copy, as the
    // last check shows.
    session.set("score", 7);
    session.flush();
    EXPECT_EQ(p->setAside().where, "save.reset-T-2") << "a second one in the same second";
    EXPECT_EQ(p->setAside().where, "") << "nothing saved: nothing to keep";
}

}  // namespace
