// Which addresses may reach the desktop browser, which shipped pages, and how one is handed over.
// No browser is opened: a stand-in xdg-open writes down what it was given.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "Main_Game/Settings.h"
#include "display/art_loader.h"
#include "platform/headless/doubles.h"
#include "platform/sdl/desktop_browser.h"
#include "temp_dir.h"

namespace {

struct Address {
    const char* url;
    bool accepted;
};

// As the case reads: the address in quotes, its blanks and controls escaped, and the verdict.
void PrintTo(const Address& a, std::ostream* os) {
    *os << '"';
    for (char c : std::string(a.url)) {
        if (c == '\t') *os << "\\t";
        else if (c == '\n') *os << "\\n";
        else if (std::iscntrl(static_cast<unsigned char>(c))) *os << "\\x" << std::hex << int(static_cast<unsigned char>(c)) << std::dec;
        else *os << c;
    }
    *os << '"' << (a.accepted ? " accepted" : " refused");
}

class WebAddress : public ::testing::TestWithParam<Address> {};

TEST_P(WebAddress, OnlyHttpAndHttpsWithoutBlanksOrControls) {
    EXPECT_EQ(sdl::isWebAddress(GetParam().url), GetParam().accepted) << ::testing::PrintToString(GetParam());
    headless::RecordingBrowser browser;  // the double applies the same check
    EXPECT_EQ(browser.open(GetParam().url), GetParam().accepted);
    EXPECT_EQ(browser.opened().size(), GetParam().accepted ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Browser, WebAddress,
    ::testing::Values(Address{"http://example.com", true}, Address{"https://example.com/games?id=12&x=%20#top", true},
                      Address{"HTTPS://Example.com/", true}, Address{"http://a", true},
                      Address{"", false}, Address{"-x", false}, Address{"--help", false},
                      Address{"file:///etc/passwd", false}, Address{"javascript:alert(1)", false},
                      Address{"mailto:a@b.c", false}, Address{"ftp://example.com", false},
                      Address{"http://a b", false}, Address{"http://a\tb", false}, Address{"http://a\nb", false},
                      Address{"http://a\x7f", false}, Address{"http://", false}, Address{"https:///path", false},
                      Address{"http:/example.com", false}, Address{" http://example.com", false},
                      Address{"xhttp://example.com", false}),
    [](auto& info) {
        std::string name = std::to_string(info.index) + (info.param.accepted ? "_accepted_" : "_refused_");
        for (char c : std::string(info.param.url)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

namespace fs = std::filesystem;

// An art folder with its pages: two pages (one in a folder with blanks in its name), a link to a
// page, a link out of the folder, a folder, and files beside the pages folder and beside the art.
struct ArtWithPages {
    platform_test::TempDir dir;
    std::string art = dir.file("art");
    ArtWithPages() {
        fs::create_directories(art + "/pages/sub dir");
        fs::create_directories(art + "/pages/folder");
        platform_test::writeBytes(art + "/pages/walkthrough.html", "<p>walk</p>");
        platform_test::writeBytes(art + "/pages/sub dir/page one.html", "<p>one</p>");
        platform_test::writeBytes(art + "/settings.json", "{}");
        platform_test::writeBytes(dir.file("secret.html"), "secret");
        fs::create_symlink("walkthrough.html", art + "/pages/link-inside.html");
        fs::create_symlink("../settings.json", art + "/pages/link-out.html");
        fs::create_symlink(dir.file("secret.html"), art + "/pages/link-away.html");
    }
    // The file:// address of a file of the art folder, as the opener gets it.
    std::string address(const std::string& encodedRel) const { return "file://" + fs::canonical(art).string() + "/" + encodedRel; }
};

// A shipped page is opened by the file:// address of the file it is after `..` and links; nothing
// outside the pages folder is, however it is named.
TEST(ShippedPages, OnlyFilesInsideThePagesFolderAfterDotsAndLinks) {
    ArtWithPages fx;
    struct Case {
        std::string target;
        std::string address;  // "" refused
    };
    const Case cases[] = {
        {"pages/walkthrough.html", fx.address("pages/walkthrough.html")},
        {"./pages/../pages/walkthrough.html", fx.address("pages/walkthrough.html")},
        {"pages/sub dir/page one.html", fx.address("pages/sub%20dir/page%20one.html")},
        {"pages/link-inside.html", fx.address("pages/walkthrough.html")},
        {"https://example.com/walk", "https://example.com/walk"},
        {"pages/link-out.html", ""},
        {"pages/link-away.html", ""},
        {"pages/../settings.json", ""},
        {"settings.json", ""},
        {"../secret.html", ""},
        {"pages/../../secret.html", ""},
        {"pages/missing.html", ""},
        {"pages/folder", ""},
        {"pages", ""},
        {"pages/", ""},
        {"", ""},
        {fx.art + "/pages/walkthrough.html", ""},
        {"file://" + fx.art + "/pages/walkthrough.html", ""},
        {"-x", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("target \"" + c.target + "\"");
        EXPECT_EQ(sdl::browserAddress(c.target, fx.art).value_or(""), c.address);
        headless::RecordingBrowser browser(fx.art);  // the double opens what the window opens
        EXPECT_EQ(browser.open(c.target), !c.address.empty());
        EXPECT_EQ(browser.opened(), c.address.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.address});
    }
    // Without an art folder (or with one that has no pages folder) only web addresses are opened.
    EXPECT_FALSE(sdl::browserAddress("pages/walkthrough.html", ""));
    fs::remove_all(fx.art + "/pages");
    EXPECT_FALSE(sdl::browserAddress("walkthrough.html", fx.art));
}

// Every page the shipped settings name is a page shipped with the game.
TEST(ShippedPages, TheSettingsNameShippedPages) {
    display::Library lib;
    for (auto& e : display::loadArt(TD_ART_DIR, lib)) ADD_FAILURE() << e.text();
    game::Settings s = game::Settings::parse(lib.settings);
    for (const std::string& page : {s.privacyPolicy, s.walkthrough[1], s.walkthrough[2]}) {
        auto address = sdl::browserAddress(page, TD_ART_DIR);
        ASSERT_TRUE(address) << page;
        EXPECT_EQ(address->rfind("file://", 0), 0u) << page;
    }
}

// A stand-in xdg-open first on the PATH for the life of the fixture.
struct StandInOpener {
    platform_test::TempDir dir;
    std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
    // `script` is the stand-in's body; without one the PATH has no xdg-open at all.
    explicit StandInOpener(const std::string& script = "") {
        if (!script.empty()) {
            platform_test::writeBytes(dir.file("xdg-open"), "#!/bin/sh\n" + script);
            chmod(dir.file("xdg-open").c_str(), 0755);
        }
        setenv("PATH", (dir.path() + (script.empty() ? "" : ":" + oldPath)).c_str(), 1);
    }
    ~StandInOpener() { setenv("PATH", oldPath.c_str(), 1); }
};

// What appears on stderr (ours and that of the processes started meanwhile) while `fn` runs, and
// until `until` is in it or a long while has passed (for what a child says later).
std::string stderrOf(const std::function<void()>& fn, const std::string& until, const std::string& file) {
    std::fflush(stderr);
    int saved = dup(2);
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 2);
    close(fd);
    fn();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    for (int i = 0; i < 1000 && platform_test::readBytes(file).find(until) == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return platform_test::readBytes(file);
}

// The address reaches xdg-open as one argument, untouched, with no shell that could run a part;
// a shipped page as its file:// address.
TEST(DesktopBrowser, HandsTheAddressToXdgOpenAsOneArgumentWithoutAShell) {
    ArtWithPages fx;
    const std::string got = fx.dir.file("got"), ran = fx.dir.file("ran");
    StandInOpener opener("printf '%s|%s\\n' \"$#\" \"$1\" >> '" + got + "'\n");

    const std::string url = "https://example.com/?q=$(touch${IFS}" + ran + ")&r=`touch${IFS}" + ran + "`;x";
    sdl::DesktopBrowser browser(fx.art);
    EXPECT_TRUE(browser.open(url));
    EXPECT_TRUE(browser.open("pages/sub dir/page one.html"));

    // open() does not wait for the program; give it time to write (not a timing check).
    const std::string want = "1|" + url + "\n1|" + fx.address("pages/sub%20dir/page%20one.html") + "\n";
    for (int i = 0; i < 1000 && platform_test::readBytes(got).size() < want.size(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::string lines = platform_test::readBytes(got);
    // The two openers run side by side: either may write first.
    EXPECT_TRUE(lines == want || lines == want.substr(want.find('\n') + 1) + want.substr(0, want.find('\n') + 1)) << lines;
    EXPECT_FALSE(fs::exists(ran));
}

// Each way a page fails to open is said on stderr: a refused target and a missing opener at once
// (and open() is false), an opener that fails once it has ended.
TEST(DesktopBrowser, SaysOnStderrWhyAPageDidNotOpen) {
    ArtWithPages fx;
    struct Case {
        const char* what;
        std::string opener;  // the stand-in's script; "" no xdg-open on the PATH
        std::string target;
        bool opened;
        std::string said;
    };
    const Case cases[] = {
        {"refused", "exit 0\n", "pages/../settings.json", false,
         "cannot open \"pages/../settings.json\": neither an http(s) address nor a page in " + fx.art + "/pages\n"},
        {"no opener", "", "https://example.com/", false,
         "cannot open https://example.com/: there is no xdg-open (Debian package xdg-utils) on the PATH\n"},
        {"opener fails", "exit 3\n", "pages/walkthrough.html", true,
         "cannot open " + fx.address("pages/walkthrough.html") +
             ": xdg-open ended with status 3 (no program on this desktop opens it)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StandInOpener opener(c.opener);
        sdl::DesktopBrowser browser(fx.art);
        bool opened = false;
        std::string said = stderrOf([&] { opened = browser.open(c.target); }, c.said, fx.dir.file("stderr"));
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(said, c.said);
    }
}

// An opener that fails once it has ended is heard of at a later poll(), on the game's side, with
// the target and its location to open by hand; one that works is never reported. The wake call
// comes first, from the thread that heard it.
TEST(DesktopBrowser, TellsTheGameOfAnOpenerThatFailedAfterAll) {
    ArtWithPages fx;
    for (bool fails : {true, false}) {
        SCOPED_TRACE(fails ? "fails" : "works");
        const std::string done = fx.dir.file(fails ? "done-fail" : "done-ok");
        StandInOpener opener("touch '" + done + "'\n" + (fails ? "exit 4\n" : "exit 0\n"));
        std::atomic<int> wakes{0};
        sdl::DesktopBrowser browser(fx.art, [&] { ++wakes; });
        std::vector<std::string> failed;
        display::Subscription sub = browser.onFailure([&](const std::string& t) { failed.push_back(t); });
        std::string said = stderrOf([&] { EXPECT_TRUE(browser.open("pages/walkthrough.html")); },
                                    fails ? "status 4" : "", fx.dir.file("stderr"));
        // Waits for the opener's end (not a timing check): the file it made, then the word.
        for (int i = 0; i < 1000 && !fs::exists(done); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        for (int i = 0; i < 300 && fails && failed.empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            browser.poll();
        }
        if (!fails) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            browser.poll();
        }
        EXPECT_EQ(failed, fails ? std::vector<std::string>{"pages/walkthrough.html"} : std::vector<std::string>{}) << said;
        EXPECT_EQ(wakes.load(), fails ? 1 : 0);
        browser.poll();
        EXPECT_EQ(failed.size(), fails ? 1u : 0u) << "told once";
    }
    sdl::DesktopBrowser browser(fx.art);
    EXPECT_EQ(browser.location("pages/walkthrough.html"), fx.address("pages/walkthrough.html"));
    EXPECT_EQ(browser.location("https://example.com/a"), "https://example.com/a");
    EXPECT_EQ(browser.location("pages/../settings.json"), "pages/../settings.json");
}

}  // namespace
