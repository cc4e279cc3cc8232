// The limits of one stored value, shared by the desktop's and the browser's stores.
#include <gtest/gtest.h>

#include "display/stored_value.h"

using display::Value;
namespace stored = display::stored;

namespace {

std::string nested(int levels) { return std::string(levels, '[') + "1" + std::string(levels, ']'); }
// A JSON text of exactly `bytes` bytes: one quoted string.
std::string textOf(std::size_t bytes) { return "\"" + std::string(bytes - 2, 'a') + "\""; }

TEST(StoredValue, ReadsWhatFitsTheLimitsAndSaysWhyNotOtherwise) {
    struct Case {
        const char* what;
        std::string text;
        std::string why;  // "" when it reads
    };
    const Case cases[] = {
        {"a field of the game", "[0, 1, [2, 3], \"x\"]", ""},
        {"as deep as allowed", nested(stored::kMaxDepth), ""},
        {"one level too deep", nested(stored::kMaxDepth + 1), "nests deeper than 8 levels"},
        {"brackets inside a string do not nest", "[\"[[[[[[[[[[\\\"[[[[[[\"]", ""},
        {"as long as allowed", textOf(stored::kMaxBytes), ""},
        {"one byte too long", textOf(stored::kMaxBytes + 1), "longer than 1 MB"},
        {"not JSON", "[1, 2", "not JSON"},
        {"nothing", "", "not JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Value v;
        EXPECT_EQ(stored::read(c.text, v), c.why);
        if (c.why.empty()) {
            EXPECT_EQ(v, Value::parse(c.text));
        }
    }
}

TEST(StoredValue, DepthIsCountedWithoutParsing) {
    // Far past what a parser's recursion survives; the scan only counts.
    std::string deep(200000, '[');
    EXPECT_EQ(stored::nestingDepth(deep), 200000);
    EXPECT_EQ(stored::nestingDepth("{\"a\": [1, {\"b\": []}]}"), 4);
    EXPECT_EQ(stored::nestingDepth("7"), 0);
}

}  // namespace
