/*
 * Answers the advertising interface with empty bodies, a banner height of 0 and an empty
 * subscription; a callback given to onEvent is dropped at once.
 */
#include "platform/sdl/null_ads.h"

namespace sdl {

void NullAds::start(const std::string&) {}
void NullAds::loadBanner(const std::string&) {}
void NullAds::showBanner() {}
void NullAds::removeBanner() {}
double NullAds::bannerHeight() const { return 0; }
void NullAds::placeBanner(double, double) {}
void NullAds::loadInterstitial(const std::string&) {}
void NullAds::showInterstitial() {}
display::Subscription NullAds::onEvent(std::function<void(const std::string&)>) { return {}; }

}  // namespace sdl
