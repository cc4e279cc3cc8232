// The game's settings, shipped with the art (art/settings.json): the pages the game opens and
// the identifiers of the advertising service. The art loader hands the document over as data;
// the game checks it here.
#pragma once

#include <stdexcept>
#include <string>

#include "display/library.h"

namespace game {

// A settings document the game cannot use; what() names the file and every bad field, one a line.
struct BadSettings : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Settings {
    std::string privacyPolicy;
    std::string walkthrough[3];  // [1] game part one, [2] game part two; [0] unused
    std::string adAppId, adBannerUnit, adInterstitialUnit;

    // Every field is required; a page is an http or https address or a shipped page, "pages/<file>"
    // (the browser service resolves it against the art folder). Throws BadSettings otherwise.
    // Art without a settings document gives empty settings.
    static Settings parse(const display::Document& doc);
};

}  // namespace game
