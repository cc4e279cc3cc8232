// The stores' staging, the same for the SQLite file and the memory double: set() stages, flush()
// saves, clear() wipes at once, and a restart finds exactly what was flushed.
#include <gtest/gtest.h>

#include <memory>

#include "platform/headless/doubles.h"
#include "platform/sdl/sqlite_store.h"
#include "temp_dir.h"

namespace {

using display::Store;
using display::StoreProvider;
using display::Value;
using platform_test::TempDir;

// A provider that can be restarted: the SQLite one by reopening its file, the memory one from
// what was flushed to it.
struct Backend {
    virtual ~Backend() = default;
    virtual StoreProvider& provider() = 0;
    virtual void restart() = 0;
};

struct SqliteBackend : Backend {
    TempDir dir;
    std::vector<std::string> problems;
    std::unique_ptr<sdl::SqliteStoreProvider> p;
    SqliteBackend() { restart(); }
    StoreProvider& provider() override { return *p; }
    void restart() override {
        p.reset();
        p = std::make_unique<sdl::SqliteStoreProvider>(dir.file("save.db"), [this](const std::string& m) { problems.push_back(m); });
    }
};

struct MemoryBackend : Backend {
    std::unique_ptr<headless::MemoryStoreProvider> p = std::make_unique<headless::MemoryStoreProvider>();
    StoreProvider& provider() override { return *p; }
    void restart() override { p = p->restarted(); }
};

class Staging : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (GetParam() == "sqlite") {
            backend = std::make_unique<SqliteBackend>();
        } else {
            backend = std::make_unique<MemoryBackend>();
        }
    }
    void TearDown() override {
        if (auto* s = dynamic_cast<SqliteBackend*>(backend.get())) {
            EXPECT_TRUE(s->problems.empty()) << s->problems.front();
        }
    }
    Store& store(const std::string& name = "session") { return backend->provider().open(name); }
    std::unique_ptr<Backend> backend;
};

TEST_P(Staging, StagedValuesAreSeenAtOnceButSavedOnlyByFlush) {
    store().set("level", 3);
    store().set("name", "x");
    EXPECT_EQ(store().get("level"), Value(3));
    EXPECT_EQ(store().size(), 2u);

    backend->restart();
    EXPECT_EQ(store().get("level"), std::nullopt);
    EXPECT_EQ(store().size(), 0u);

    store().set("level", 3);
    store().flush();
    store().set("level", 4);  // staged over a saved value: seen now, lost on restart
    EXPECT_EQ(store().get("level"), Value(4));
    EXPECT_EQ(store().size(), 1u);
    backend->restart();
    EXPECT_EQ(store().get("level"), Value(3));
    EXPECT_EQ(store().size(), 1u);
}

TEST_P(Staging, ClearWipesSavedAndStagedFieldsWithoutAFlush) {
    store().set("a", 1);
    store().set("b", 2);
    store().flush();
    store().set("c", 3);
    store().clear();
    EXPECT_EQ(store().size(), 0u);
    EXPECT_EQ(store().get("a"), std::nullopt);
    EXPECT_EQ(store().get("c"), std::nullopt);
    backend->restart();
    EXPECT_EQ(store().size(), 0u);

    store().set("a", 5);  // the store works on after a clear
    store().flush();
    backend->restart();
    EXPECT_EQ(store().get("a"), Value(5));
}

TEST_P(Staging, EachNamedStoreKeepsItsOwnFieldsAndFlush) {
    Store& part = store("part");
    EXPECT_EQ(&part, &store("part"));  // the same store each time
    store("part").set("door", 1);
    store("session").set("door", 2);
    store("part").flush();
    store("session").clear();
    EXPECT_EQ(store("part").get("door"), Value(1));
    backend->restart();
    EXPECT_EQ(store("part").get("door"), Value(1));
    EXPECT_EQ(store("session").get("door"), std::nullopt);
}

// A new game from the options: the old save is kept whole where it can be had back, and every
// store is empty from here, on disk too, staged fields dropped; what is saved next is the new game.
TEST_P(Staging, SetAsideKeepsTheOldSaveWholeAndEmptiesEveryStore) {
    store("session").set("score", 35);
    store("part").set("array", Value::parse("[\"\", 1]"));
    backend->provider().flushTogether({&store("session"), &store("part")});
    store("session").set("timeCnt", 470);  // staged only: not part of the old save

    display::SetAside aside = backend->provider().setAside();
    ASSERT_TRUE(aside.done) << aside.problem;
    EXPECT_FALSE(aside.where.empty());
    for (const char* name : {"session", "part"}) {
        EXPECT_EQ(store(name).size(), 0u) << name;
    }
    EXPECT_FALSE(store("session").get("timeCnt"));
    store("session").set("score", 7);
    store("session").flush();
    backend->restart();
    EXPECT_EQ(store("session").get("score"), Value(7));
    EXPECT_EQ(store("part").size(), 0u);

    // The old game, as it was saved.
    if (auto* s = dynamic_cast<SqliteBackend*>(backend.get())) {
        EXPECT_EQ(aside.where.rfind(s->dir.file("save.db.reset-"), 0), 0u) << aside.where;
        sdl::SqliteStoreProvider old(aside.where, [](const std::string& m) { ADD_FAILURE() << m; });
        EXPECT_EQ(old.open("session").get("score"), Value(35));
        EXPECT_FALSE(old.open("session").get("timeCnt"));
        EXPECT_EQ(old.open("part").get("array"), Value::parse("[\"\", 1]"));
    } else {
        auto& memory = static_cast<MemoryBackend&>(*backend);
        ASSERT_EQ(memory.p->asides().size(), 1u);
        EXPECT_EQ(memory.p->asides()[0].at("session").at("score"), Value(35));
    }

    // Nothing saved since: nothing to keep aside.
    backend->provider().open("session").clear();
    display::SetAside again = backend->provider().setAside();
    EXPECT_TRUE(again.done);
    EXPECT_EQ(again.where, "");
}

INSTANTIATE_TEST_SUITE_P(Stores, Staging, ::testing::Values("sqlite", "memory"), [](auto& info) { return info.param; });

// Every kind of value the game keeps comes back from the file exactly, type included.
TEST(SqliteStore, ValuesRoundTripExactly) {
    const std::vector<Value> values = {
        480, 0, -7, 9007199254740993LL,  // an integer past double precision stays an integer
        1.5, 0.1, -2.5e-8,
        "", "door \"12\"\nnext line", "é ✓",
        Value::array(), Value::parse(R"(["", 0, 1, ["", 1, 0]])"),
        Value::parse(R"(["", ["", ["", [""]]], [0, 0.25, "x"]])"),
    };
    TempDir dir;
    {
        sdl::SqliteStoreProvider p(dir.file("save.db"));
        for (std::size_t i = 0; i < values.size(); ++i) p.open("part").set("v" + std::to_string(i), values[i]);
        p.open("part").flush();
    }
    sdl::SqliteStoreProvider p(dir.file("save.db"));
    for (std::size_t i = 0; i < values.size(); ++i) {
        auto got = p.open("part").get("v" + std::to_string(i));
        ASSERT_TRUE(got) << values[i];
        EXPECT_EQ(*got, values[i]);
        EXPECT_EQ(got->dump(), values[i].dump());  // 480 not 480.0, 0.1 not 0.1000000000000000055
        EXPECT_EQ(got->is_number_integer(), values[i].is_number_integer()) << values[i];
    }
}

}  // namespace
