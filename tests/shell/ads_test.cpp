// Advertising against the recording service: what the game asks for at each moment on Android,
// nothing at all elsewhere, and how it asks again after failures without ever looping.
#include "game_session.h"

namespace {

using shelltest::GameSession;
using Calls = std::vector<std::string>;

constexpr const char* kStart = "start twelvedoors-app";
constexpr const char* kLoadBanner = "loadBanner twelvedoors-banner";
constexpr const char* kLoadInterstitial = "loadInterstitial twelvedoors-interstitial";

class Ads : public GameSession {
protected:
    // The calls made since the last look.
    Calls newCalls() {
        const Calls& all = ads().calls();
        Calls since(all.begin() + std::min(seen, all.size()), all.end());
        seen = all.size();
        return since;
    }
    std::size_t seen = 0;
};

TEST_F(Ads, TheMomentsOnAndroid) {
    boot("android");
    EXPECT_EQ(newCalls(), (Calls{kStart, kLoadBanner, kLoadInterstitial}));

    // The loader's "a3" (frame 48) asks for the interstitial, loaded or not, and the loader goes on.
    play({"wait 1800"});
    ASSERT_LT(shell().MAIN_LOADERMC.currentFrame(), 48);
    EXPECT_EQ(newCalls(), Calls{});
    play({"wait 300"});
    EXPECT_EQ(newCalls(), Calls{"showInterstitial"});
    EXPECT_TRUE(shell().adStatus);
    play({"wait 1000", "expect screen a2"});

    // The game page asks for a banner; once loaded it is placed along the bottom edge.
    play({"tap play_btn", "tap next_btns", "expect screen a6"});
    Calls page = newCalls();
    EXPECT_NE(std::find(page.begin(), page.end(), "showBanner"), page.end());
    EXPECT_EQ(std::find(page.begin(), page.end(), "showInterstitial"), page.end());
    play({"expect ad showBanner", "ad-event banner-loaded", "expect ad \"placeBanner 0 430\""});
    EXPECT_EQ(newCalls(), Calls{"placeBanner 0 430"});

    // A loaded interstitial waits for its moment; a closed one is replaced at once.
    play({"ad-event interstitial-loaded"});
    EXPECT_EQ(newCalls(), Calls{});
    play({"ad-event interstitial-closed"});
    EXPECT_EQ(newCalls(), Calls{kLoadInterstitial});

    // The notice's "a3" (frame 60) is the other moment.
    adsNotice().gotoAndPlay("a2");
    play({"wait 2300"});
    EXPECT_EQ(newCalls(), Calls{});
    play({"wait 200"});
    EXPECT_EQ(newCalls(), Calls{"showInterstitial"});

    // The end of the game removes the banner.
    play({"settle"});
    shell().FIN_LEV_FUN();
    play({"expect screen a7"});
    EXPECT_EQ(newCalls(), Calls{"removeBanner"});
}

TEST_F(Ads, NothingIsAskedOfTheServiceOnLinux) {
    toGamePage("linux");
    adsNotice().gotoAndPlay("a2");
    play({"wait 5000", "network off", "network on", "wait 100", "tap HOMEBTN", "tap play_btn"});
    shell().FIN_LEV_FUN();
    EXPECT_FALSE(ads().fire("banner-failed"));  // the game does not even listen
    EXPECT_EQ(ads().calls(), Calls{});
    EXPECT_FALSE(shell().adStatus);
    // A script that plays the service on Linux is told why nothing can come of it.
    std::vector<headless::ParseError> errors;
    EXPECT_NE(session->run(headless::parseScript("ad-event banner-loaded", errors)[0]), "");
}

TEST_F(Ads, ANetworkReturnRemovesTheBannerAndAsksAgain50msLater) {
    toGamePage("android");
    play({"network off"});
    newCalls();
    play({"network on"});
    EXPECT_EQ(newCalls(), Calls{"removeBanner"});
    advance(49);
    EXPECT_EQ(newCalls(), Calls{});
    advance(1);
    EXPECT_EQ(newCalls(), Calls{"showBanner"});
    // A test that finds the network as it was (connected, no pause) asks at once.
    shell().isConnectionOn();
    EXPECT_EQ(newCalls(), Calls{"showBanner"});
}

TEST_F(Ads, TheLoadersInterstitialNeverStartsTheNotice) {
    toGamePage("android");
    ASSERT_TRUE(shell().adStatus);  // left by the loader's "a3"
    play({"background", "foreground", "wait 2000", "expect ADS_PAL frame 1", "expect HOMEBTN tappable"});
    EXPECT_FALSE(shell().adStatus);
}

TEST_F(Ads, ARequestWhileTheLoaderIsFrozenIsSkipped) {
    boot("android");
    play({"wait 1000", "background"});
    newCalls();
    play({"ad-event interstitial-failed", "wait 5000"});
    EXPECT_EQ(newCalls(), Calls{});
    play({"foreground", "ad-event interstitial-failed", "wait 2000"});
    EXPECT_EQ(newCalls(), (Calls{"showInterstitial", kLoadInterstitial}));
}

// A service that answers every request at once, with a failure while `failing`, else a success.
class AnsweringAds : public headless::RecordingAds {
public:
    explicit AnsweringAds(const display::Stage*& stage) : stage_(stage) {}
    void loadInterstitial(const std::string& unit) override {
        RecordingAds::loadInterstitial(unit);
        interstitialAt.push_back(stage_->now());
        fire(failing ? "interstitial-failed" : "interstitial-loaded");
    }
    void showBanner() override {
        RecordingAds::showBanner();
        bannerAt.push_back(stage_->now());
        fire(failing ? "banner-failed" : "banner-loaded");
    }
    bool failing = true;
    std::vector<std::int64_t> interstitialAt, bannerAt;  // when each request was made

private:
    const display::Stage*& stage_;
};

// The game on a stage of its own, so that the service can be one that fails inside each request.
class AdRetries : public testing::Test {
protected:
    AdRetries() : pictures(shelltest::shippedArt().root), ads(stagePtr), stage(shelltest::shippedArt(), pictures) {
        stagePtr = &stage;
        game = game::Game::make(stage, {stores, sound, network, browser, ads, app});
        game->start();
    }
    game::GameClass& shell() { return dynamic_cast<game::Game&>(*game).shell; }

    sdl::SvgPictures pictures;
    const display::Stage* stagePtr = nullptr;
    headless::MemoryStoreProvider stores;
    headless::RecordingSound sound;
    headless::ScriptedNetwork network;
    headless::RecordingBrowser browser;
    AnsweringAds ads;
    headless::FakeApp app{"android"};
    display::HostStage stage;
    std::unique_ptr<display::HostedGame> game;
};

TEST_F(AdRetries, EachFailureInARowWaitsTwiceAsLongUpToAMinute) {
    stage.advance(250000);
    EXPECT_EQ(ads.interstitialAt,
              (std::vector<std::int64_t>{0, 1000, 3000, 7000, 15000, 31000, 63000, 123000, 183000, 243000}));

    shell().showSmartBanner();
    stage.advance(8000);
    std::vector<std::int64_t> expected{250000, 251000, 253000, 257000};
    EXPECT_EQ(ads.bannerAt, expected);
    // Each repeat sets the banner up afresh before asking.
    const auto& calls = ads.calls();
    auto last = std::find(calls.rbegin(), calls.rend(), "showBanner");
    ASSERT_GE(calls.rend() - last, 3);
    EXPECT_EQ(*(last + 1), kLoadBanner);
    EXPECT_EQ(*(last + 2), "removeBanner");
}

TEST_F(AdRetries, ASuccessMakesTheNextFailureWaitOneSecondAgain) {
    stage.advance(7500);  // failures at 0, 1000, 3000, 7000: the next would wait 8 s
    ads.failing = false;
    ads.fire("interstitial-closed");  // asked at once, and this time it loads
    ads.failing = true;
    ads.fire("interstitial-closed");  // fails: one second from here
    stage.advance(1000);
    EXPECT_EQ(ads.interstitialAt, (std::vector<std::int64_t>{0, 1000, 3000, 7000, 7500, 7500, 8500}));
}

TEST_F(AdRetries, FailuresWhileARequestWaitsAddNone) {
    ads.fire("interstitial-failed");
    ads.fire("interstitial-failed");
    stage.advance(1000);
    EXPECT_EQ(ads.interstitialAt, (std::vector<std::int64_t>{0, 1000}));
}

TEST_F(AdRetries, RemovingTheBannerDropsTheRequestThatWaits) {
    shell().showSmartBanner();
    shell().destroyAd();  // as at the end of the game
    stage.advance(120000);
    EXPECT_EQ(ads.bannerAt, std::vector<std::int64_t>{0});
}

}  // namespace
