// Advertising: a banner along the bottom edge and interstitials at two moments. Only on Android;
// everywhere else every operation here does nothing.
#include "Main_Game/Game.h"

namespace game {

using display::Clip;

bool GameClass::adsEnabled() const { return g.services.app.os() == "android"; }

void GameClass::startAdvertising() {
    if (!adsEnabled()) return;
    g.services.ads.start(g.settings.adAppId);
    g.services.ads.onEvent([this](const std::string& event) {
        if (event == "interstitial-closed" || event == "interstitial-failed") {
            preloadInterstitialAd();
        } else if (event == "banner-failed") {
            destroyAd();
            LOAD_BANNER();
            showSmartBanner();
        }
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
    if (adsEnabled()) g.services.ads.removeBanner();
}

void GameClass::ADS_PAL_FUN() {
    Clip ads = GAMEMC.child("ADS_PAL");
    ads.setLabelScript("a1", [ads]() mutable { ads.gotoAndStop("a1"); });
    ads.setLabelScript("a2", [this] { DisabledFunc(); });
    ads.setLabelScript("a3", [this] { showPendingInterstitial(); });
    ads.setLabelScript("a4", [this, ads]() mutable {
        ads.gotoAndStop("a4");
        EnabledFunc();
        ads.gotoAndStop("a1");
    });
}

}  // namespace game
