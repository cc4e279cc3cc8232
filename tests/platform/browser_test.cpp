// Which addresses may reach the desktop browser, and how one is handed over. No browser is opened:
// a stand-in xdg-open writes down what it was given.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <thread>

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

// The address reaches xdg-open as one argument, untouched, with no shell that could run a part.
TEST(DesktopBrowser, HandsTheAddressToXdgOpenAsOneArgumentWithoutAShell) {
    platform_test::TempDir dir;
    const std::string got = dir.file("got"), ran = dir.file("ran");
    platform_test::writeBytes(dir.file("xdg-open"), "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + got + ".tmp' && mv '" + got + ".tmp' '" + got + "'\n");
    chmod(dir.file("xdg-open").c_str(), 0755);
    const std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", (dir.file("") + ":" + oldPath).c_str(), 1);

    const std::string url = "https://example.com/?q=$(touch${IFS}" + ran + ")&r=`touch${IFS}" + ran + "`;x";
    sdl::DesktopBrowser browser;
    EXPECT_FALSE(browser.open("file:///etc/passwd"));
    EXPECT_TRUE(browser.open(url));
    setenv("PATH", oldPath.c_str(), 1);

    // open() does not wait for the program; give it time to write (not a timing check).
    for (int i = 0; i < 1000 && !std::filesystem::exists(got); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(platform_test::readBytes(got), "1|" + url);
    EXPECT_FALSE(std::filesystem::exists(ran));
}

}  // namespace
