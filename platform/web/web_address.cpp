/*
 * Sorts a target by its text: a web address comes back unchanged, while anything else must be a
 * plain name under pages/ before the caller's lookup is asked.
 */
#include "platform/web/web_address.h"

#include <cctype>

namespace web {

bool isWebAddress(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += char(std::tolower(static_cast<unsigned char>(c)));
    std::size_t rest = lower.rfind("http://", 0) == 0 ? 7 : lower.rfind("https://", 0) == 0 ? 8 : 0;
    if (rest == 0) return false;
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#' || url[rest] == '\\') return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f || c == '\\') return false;
    return true;
}

std::optional<std::string> pageAddress(const std::string& target, const std::function<bool(const std::string&)>& shipped) {
    if (isWebAddress(target)) return target;
    const std::string folder = "pages/";
    if (target.rfind(folder, 0) != 0) return std::nullopt;
    std::string name = target.substr(folder.size());
    if (name.empty() || name[0] == '.') return std::nullopt;
    // A slash fails here, so pages/a/../b.html never reaches shipped.
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '-' && c != '_' && c != '.') return std::nullopt;
    if (!shipped(target)) return std::nullopt;
    return "art/" + target;
}

}  // namespace web
