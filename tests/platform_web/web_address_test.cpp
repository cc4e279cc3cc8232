// What the page agrees to open in a new tab.
#include <gtest/gtest.h>

#include "platform/web/web_address.h"

namespace {

TEST(WebAddress, WebAddressesAndShippedPagesOnly) {
    // Says yes to pages/.hidden on purpose: its refusal below must then come from the name itself,
    // while pages/missing.html is refused because this predicate says no. It knows pages without
    // the art/ prefix, so pageAddress has to ask with the target as given and add art/ only to its
    // answer.
    auto shipped = [](const std::string& path) { return path == "pages/privacy.html" || path == "pages/.hidden"; };
    const struct {
        const char* target;
        const char* opened;  // nullptr: refused
    } cases[] = {
        {"https://example.org/help", "https://example.org/help"},
        {"HTTP://example.org", "HTTP://example.org"},
        {"pages/privacy.html", "art/pages/privacy.html"},
        {"pages/missing.html", nullptr},
        {"pages/../settings.json", nullptr},
        {"pages/.hidden", nullptr},
        {"pages/", nullptr},
        {"/pages/privacy.html", nullptr},
        {"javascript:alert(1)", nullptr},
        {"data:text/html,hi", nullptr},
        {"file:///etc/passwd", nullptr},
        {"https://", nullptr},
        {"https:///path", nullptr},
        {"https://a.org/x y", nullptr},
        {"https://a.org/\n", nullptr},
        {"//example.org", nullptr},
        {"", nullptr},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.target);
        auto got = web::pageAddress(c.target, shipped);
        // A null pointer must not reach std::string's constructor, so the refused cases are
        // compared with nullopt instead.
        if (c.opened)
            EXPECT_EQ(got, std::optional<std::string>(c.opened));
        else
            EXPECT_EQ(got, std::nullopt);
    }
}

}  // namespace
