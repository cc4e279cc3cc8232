// Advertising: a banner along the bottom edge and interstitials at two moments. Only on Android;
// everywhere else every operation here does nothing.
#include "Main_Game/Game.h"

namespace game {

using display::Clip;

bool GameClass::adsEnabled() const { return g.services.app.os() == "android"; }

void GameClass::startAdvertising() {
    if (!adsEnabled()) return;
    g.services.ads.start(g.settings.adAppId);
    adNotifications_ = g.services.ads.onEvent([this](const std::string& event) {
        display::Clock& clock = g.stage.clock();
        // A failure is answered by a new request after a growing wait (AdRetry), not at once: a
        // service that fails every request at once would otherwise keep the game in a loop.
        if (event == "banner-loaded") {
            bannerRetry.succeeded();
            g.services.ads.placeBanner(0, display::Stage::kHeight - g.services.ads.bannerHeight());
        } else if (event == "banner-failed") {
            bannerRetry.failed(clock, [this] {
                destroyAd();
                LOAD_BANNER();
                showSmartBanner();
            });
        } else if (event == "interstitial-loaded") {
            // Kept for the next of the two moments; never shown by itself.
            interstitialRetry.succeeded();
        } else if (event == "interstitial-failed") {
            interstitialRetry.failed(clock, [this] { preloadInterstitialAd(); });
        } else if (event == "interstitial-closed") {
            interstitialRetry.cancel(clock);  // this request serves for one still waiting
            preloadInterstitialAd();
        }
        // Left the app, opened, size measured: nothing.
    });
    LOAD_BANNER();
}

void GameClass::LOAD_BANNER() {
    if (adsEnabled()) g.services.ads.loadBanner(g.settings.adBannerUnit);
}

void GameClass::preloadInterstitialAd() {
    // A request made while the loading animation is frozen in the background is skipped.
    if (adsEnabled() && !OnLoaderComplete) g.services.ads.loadInterstitial(g.settings.adInterstitialUnit);
}

void GameClass::showPendingInterstitial() {
    if (!adsEnabled()) return;
    adStatus = true;
    g.services.ads.showInterstitial();
}

void GameClass::showSmartBanner() {
    if (adsEnabled()) g.services.ads.showBanner();
}

void GameClass::destroyAd() {
    // A banner request still waiting after a failure would bring the banner back: after the end
    // of the game on the score page, or before the request that follows a network return.
    bannerRetry.cancel(g.stage.clock());
    if (adsEnabled()) g.services.ads.removeBanner();
}

void GameClass::ADS_PAL_FUN() {
    Clip ads = GAMEMC.child("ADS_PAL");
    ads.setLabelScript("a1", [ads]() { ads.gotoAndStop("a1"); });
    ads.setLabelScript("a2", [this] { DisabledFunc(); });
    ads.setLabelScript("a3", [this] { showPendingInterstitial(); });
    ads.setLabelScript("a4", [this, ads]() {
        ads.gotoAndStop("a4");
        EnabledFunc();
        ads.gotoAndStop("a1");
    });
}

}  // namespace game
