// Advertising on systems that have no advertising service: every call does nothing and no
// notification ever comes, so the game plays on as if no advert was ever available.
#pragma once

#include "display/services.h"

namespace sdl {

class NullAds : public display::Ads {
public:
    void start(const std::string& appId) override;
    void loadBanner(const std::string& unitId) override;
    void showBanner() override;
    void removeBanner() override;
    double bannerHeight() const override;
    void placeBanner(double x, double y) override;
    void loadInterstitial(const std::string& unitId) override;
    void showInterstitial() override;
    display::Subscription onEvent(std::function<void(const std::string&)> fn) override;
};

}  // namespace sdl
