// The game's settings document: each field checked, every fault named with the file and field.
#include <gtest/gtest.h>

#include "Main_Game/Settings.h"

namespace {

// The name given here is the prefix expected in each fault. The parser throws its own exception on
// malformed JSON, which the test's catch does not take, so case texts must be well-formed.
display::Document document(const std::string& text) { return {"art/settings.json", nlohmann::json::parse(text)}; }

TEST(Settings, ParsedWhenGoodAndEachFaultNamed) {
    struct Case {
        const char* what;
        std::string text;
        // One line per fault, as file, field and reason, joined by newlines. The whole string is
        // compared, so the order counts and parse must gather every fault before it throws.
        std::string faults;  // what() of the refusal; "" when the document is good
    };
    const Case cases[] = {
        {"good: a shipped page and web addresses", R"({"privacyPolicy": "pages/privacy.html", "walkthrough": ["https://x.example/1", "http://x.example/2"],
            "adAppId": "a", "adBannerUnit": "b", "adInterstitialUnit": "c"})", ""},
        {"a field missing", R"({"privacyPolicy": "https://x.example/p", "walkthrough": ["https://a.example", "https://b.example"],
            "adAppId": "a", "adBannerUnit": "b"})",
         "art/settings.json: adInterstitialUnit: missing"},
        {"not a web address nor a page, not text", R"({"privacyPolicy": "file:///etc/passwd", "walkthrough": ["pages/../settings.json", "javascript:x"],
            "adAppId": 3, "adBannerUnit": "b", "adInterstitialUnit": "c"})",
         "art/settings.json: privacyPolicy: must be an http or https address or a shipped page, pages/<file>\n"
         "art/settings.json: walkthrough: must be an http or https address or a shipped page, pages/<file>\n"
         "art/settings.json: adAppId: must be text"},
        {"one walkthrough only", R"({"privacyPolicy": "https://x.example/p", "walkthrough": ["https://a.example"],
            "adAppId": "a", "adBannerUnit": "b", "adInterstitialUnit": "c", "extra": 1})",
         "art/settings.json: walkthrough: must be [part one page, part two page]\n"
         "art/settings.json: extra: unknown field in settings.json"},
    };
    for (const auto& c : cases) {
        try {
            game::Settings s = game::Settings::parse(document(c.text));
            // Reached only when parse did not throw: a case that expects faults fails here, just
            // as a good one that throws fails in the catch. The checks after it hold the values of
            // the one good case.
            EXPECT_EQ(c.faults, "") << c.what;
            EXPECT_EQ(s.privacyPolicy, "pages/privacy.html");
            // Walkthroughs are indexed by part number, not from zero: the second entry of the JSON
            // list, index 1 there, is found at 2.
            EXPECT_EQ(s.walkthrough[2], "http://x.example/2");
            EXPECT_EQ(s.adInterstitialUnit, "c");
        } catch (const game::BadSettings& e) {
            EXPECT_EQ(e.what(), c.faults) << c.what;
        }
    }
}

TEST(Settings, ArtWithoutADocumentGivesEmptySettings) {
    // A default-made document is not held to the required fields: parse returns empty strings
    // instead of reporting each one missing.
    game::Settings s = game::Settings::parse(display::Document{});
    EXPECT_EQ(s.privacyPolicy, "");
    EXPECT_EQ(s.walkthrough[1], "");
}

}  // namespace
