/*
 * Turns the settings document into a Settings value by checking it field by field. A failed check
 * adds a line to a shared list and the checks go on, so one start-up reports all the faults found
 * together. Only at the end does the list decide between returning the value and throwing.
 */
#include "Main_Game/Settings.h"

#include <vector>

namespace game {

Settings Settings::parse(const display::Document& doc) {
    Settings out;
    // An empty file name stands for art that has no settings document, which is allowed.
    if (doc.file.empty()) return out;
    const nlohmann::json& v = doc.value;
    std::vector<std::string> faults;
    auto fault = [&](const std::string& field, const std::string& why) { faults.push_back(doc.file + ": " + field + ": " + why); };
    // A web address, or a page shipped with the game: "pages/..." inside the art folder, which
    // the platform resolves and checks when it opens it.
    auto isAddress = [](const std::string& s) {
        // Each rfind at position 0 is a prefix test. "pages/" is 6 characters, so a longer text is
        // needed: "pages/help.html" passes, while "pages/" and "pages/../x" do not.
        return s.rfind("https://", 0) == 0 || s.rfind("http://", 0) == 0 ||
               (s.rfind("pages/", 0) == 0 && s.size() > 6 && s.find("..") == std::string::npos);
    };
    const std::string addressRule = "must be an http or https address or a shipped page, pages/<file>";
    auto text = [&](const char* key, std::string& into) {
        if (!v.contains(key)) return fault(key, "missing");
        if (!v[key].is_string()) return fault(key, "must be text");
        into = v[key].get<std::string>();
    };

    text("privacyPolicy", out.privacyPolicy);
    if (!out.privacyPolicy.empty() && !isAddress(out.privacyPolicy)) fault("privacyPolicy", addressRule);
    if (!v.contains("walkthrough")) {
        fault("walkthrough", "missing");
    } else {
        const auto& walk = v["walkthrough"];
        if (!walk.is_array() || walk.size() != 2 || !walk[0].is_string() || !walk[1].is_string()) {
            fault("walkthrough", "must be [part one page, part two page]");
        } else {
            // The file's list counts from 0 and the parts from 1, so entry 0 goes to slot 1.
            out.walkthrough[1] = walk[0].get<std::string>();
            out.walkthrough[2] = walk[1].get<std::string>();
            if (!isAddress(out.walkthrough[1]) || !isAddress(out.walkthrough[2]))
                fault("walkthrough", addressRule);
        }
    }
    text("adAppId", out.adAppId);
    text("adBannerUnit", out.adBannerUnit);
    text("adInterstitialUnit", out.adInterstitialUnit);
    // A misspelt key gives two faults: the right name as missing and the wrong one as unknown.
    for (auto& [key, _] : v.items())
        if (key != "privacyPolicy" && key != "walkthrough" && key != "adAppId" && key != "adBannerUnit" &&
            key != "adInterstitialUnit")
            fault(key, "unknown field in settings.json");

    if (faults.empty()) return out;
    std::string all;
    for (auto& f : faults) all += (all.empty() ? "" : "\n") + f;
    throw BadSettings(all);
}

}  // namespace game
