// What the game may open from the page, as the address given to window.open in a new tab: an
// http or https web address as it is (a host part, no blanks or control characters), or a page
// shipped with the game, named as the art names it ("pages/privacy.html"), by its address beside
// the game ("art/pages/privacy.html"). Plain C++, tested natively.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace web {

bool isWebAddress(const std::string& url);

// `shipped` says whether the art folder holds a file of that path (relative to the art folder).
// A shipped page is one file directly inside pages/, its name made of letters, digits, '-', '_'
// and '.', not starting with '.'; anything else is refused (nullopt).
std::optional<std::string> pageAddress(const std::string& target, const std::function<bool(const std::string&)>& shipped);

}  // namespace web
