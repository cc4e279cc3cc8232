// Writes the shipped copy of the art folder: what the game reads, smaller, and drawn the same.
//
//   ship_art [--plain] ART_DIR OUT_DIR
//
// - The manifests (*.json) lose their comments and the whitespace outside strings. One that does
//   not parse is copied as it is, so that the game names its fault at the line it was written on.
// - The SVG pictures lose their comments, the whitespace between elements (not inside a <text>)
//   and inside tags, and the spaces beside the commands of path data: nothing a renderer draws.
//   They are then gzip-compressed (the game inflates a picture when it reads it), except with
//   --plain: the web build's pictures go to the browser as they are, and its page is served
//   compressed anyway.
// - Everything else (fonts, sounds, pages) is copied as it is; the notes for the artists (*.md) and
//   the expectations of the code (expect.jsonc) are left out.
//
// OUT_DIR ends up holding exactly that: files no longer in ART_DIR are removed, and a file is
// written only when its bytes change, so what depends on the copy is rebuilt only then.
#include <zlib.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "display/art_loader.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// JSON without comments and whitespace outside strings; the caller checks it reads the same.
std::string minifyJson(const std::string& in) {
    std::string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        char c = in[i];
        if (c == '"') {
            std::size_t end = i + 1;
            while (end < in.size() && in[end] != '"') end += in[end] == '\\' ? 2 : 1;
            out.append(in, i, end + 1 - i);
            i = end;
        } else if (c == '/' && i + 1 < in.size() && in[i + 1] == '/') {
            while (i < in.size() && in[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < in.size() && in[i + 1] == '*') {
            std::size_t end = in.find("*/", i + 2);
            i = end == std::string::npos ? in.size() : end + 1;
        } else if (!isSpace(c)) {
            out += c;
        }
    }
    return out;
}

bool isPathCommand(char c) { return c != '\0' && std::strchr("MmZzLlHhVvCcSsQqTtAa", c) != nullptr; }

// An attribute value whose whitespace only separates numbers and words: runs become one space,
// none at the ends; in path data none beside a command letter either.
std::string compactList(const std::string& v, bool path) {
    std::string out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!isSpace(v[i])) {
            if (path && isPathCommand(v[i]) && !out.empty() && out.back() == ' ') out.pop_back();
            out += v[i];
            continue;
        }
        while (i + 1 < v.size() && isSpace(v[i + 1])) ++i;
        bool atEnd = i + 1 >= v.size();
        if (!out.empty() && !atEnd && !(path && (isPathCommand(out.back()) || isPathCommand(v[i + 1])))) out += ' ';
    }
    return out;
}

// One tag, "<" to ">": one space between its name and each attribute, none elsewhere outside
// the values.
std::string minifyTag(const std::string& tag) {
    static const std::set<std::string> lists = {"d", "points", "transform", "viewBox"};
    std::string out;
    std::string name;  // of the attribute being read: what came since the last space or value
    for (std::size_t i = 0; i < tag.size(); ++i) {
        char c = tag[i];
        if (c == '"' || c == '\'') {
            std::size_t end = tag.find(c, i + 1);
            if (end == std::string::npos) return tag;  // not a tag this understands: left alone
            std::string value = tag.substr(i + 1, end - i - 1);
            if (lists.count(name)) value = compactList(value, name == "d");
            out += c + value + c;
            i = end;
            name.clear();
        } else if (isSpace(c)) {
            while (i + 1 < tag.size() && isSpace(tag[i + 1])) ++i;
            char next = i + 1 < tag.size() ? tag[i + 1] : '\0';
            if (out.back() != '=' && next != '=' && next != '>' && next != '/') out += ' ';
            if (next != '=') name.clear();
        } else {
            if (c != '=') name += c;
            out += c;
        }
    }
    return out;
}

std::string minifySvg(const std::string& in) {
    std::string out;
    out.reserve(in.size());
    int inText = 0;  // inside <text> (or anything in it) whitespace is kept: it shows
    std::size_t i = 0;
    auto copyThrough = [&](const char* end) {
        std::size_t at = in.find(end, i);
        std::size_t stop = at == std::string::npos ? in.size() : at + std::strlen(end);
        out.append(in, i, stop - i);
        i = stop;
    };
    while (i < in.size()) {
        if (in.compare(i, 4, "<!--") == 0) {
            std::size_t end = in.find("-->", i + 4);
            i = end == std::string::npos ? in.size() : end + 3;
        } else if (in.compare(i, 9, "<![CDATA[") == 0) {
            copyThrough("]]>");
        } else if (in.compare(i, 2, "<?") == 0 || in.compare(i, 2, "<!") == 0) {
            copyThrough(">");
        } else if (in[i] == '<') {
            // The tag's end: the first '>' outside quotes.
            std::size_t end = i + 1;
            char quote = 0;
            for (; end < in.size(); ++end) {
                if (quote) {
                    if (in[end] == quote) quote = 0;
                } else if (in[end] == '"' || in[end] == '\'') {
                    quote = in[end];
                } else if (in[end] == '>') {
                    break;
                }
            }
            std::string tag = in.substr(i, end + 1 - i);
            i = end + 1;
            bool closing = tag.size() > 1 && tag[1] == '/';
            bool selfClosing = tag.size() > 2 && tag[tag.size() - 2] == '/';
            const std::size_t at = closing ? 2 : 1;
            bool text = tag.compare(at, 4, "text") == 0 && tag.size() > at + 4 &&
                        (isSpace(tag[at + 4]) || tag[at + 4] == '>' || tag[at + 4] == '/');
            if (text && closing && inText > 0) --inText;
            else if (text && !selfClosing && !closing) ++inText;
            out += minifyTag(tag);
        } else {
            std::size_t end = in.find('<', i);
            if (end == std::string::npos) end = in.size();
            std::string between = in.substr(i, end - i);
            bool blank = between.find_first_not_of(" \t\r\n") == std::string::npos;
            if (inText > 0 || !blank) out += between;
            i = end;
        }
    }
    return out;
}

bool gzip(const std::string& in, std::string& out) {
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    out.resize(deflateBound(&z, uLong(in.size())) + 32);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = uInt(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    int r = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return r == Z_STREAM_END;
}

// What the copy of one file holds; false when it could not be made.
bool shipped(const fs::path& from, bool plain, std::string& bytes) {
    std::string text = readFile(from);
    const std::string ext = from.extension().string();
    if (ext == ".json") {
        nlohmann::json before, after;
        std::string fault;
        std::string small = minifyJson(text);
        if (display::parseJson(text, before, fault) && display::parseJson(small, after, fault) && before == after)
            text = std::move(small);
    } else if (ext == ".svg") {
        text = minifySvg(text);
        if (!plain && !gzip(std::string(text), text)) return false;
    }
    bytes = std::move(text);
    return true;
}

bool leftOut(const fs::path& rel) { return rel.extension() == ".md" || rel == "expect.jsonc"; }

}  // namespace

int main(int argc, char** argv) {
    bool plain = argc > 1 && std::string(argv[1]) == "--plain";
    if (argc != 3 + plain) {
        std::fprintf(stderr, "usage: ship_art [--plain] ART_DIR OUT_DIR\n");
        return 2;
    }
    const fs::path art = argv[1 + plain], out = argv[2 + plain];
    std::error_code ec;
    if (!fs::is_directory(art, ec)) {
        std::fprintf(stderr, "ship_art: there is no art folder %s\n", art.c_str());
        return 1;
    }
    std::set<fs::path> kept;
    for (const auto& e : fs::recursive_directory_iterator(art)) {
        if (!e.is_regular_file()) continue;
        const fs::path rel = fs::relative(e.path(), art);
        if (leftOut(rel)) continue;
        std::string bytes;
        if (!shipped(e.path(), plain, bytes)) {
            std::fprintf(stderr, "ship_art: cannot compress %s\n", e.path().c_str());
            return 1;
        }
        const fs::path to = out / rel;
        kept.insert(to);
        if (fs::exists(to) && readFile(to) == bytes) continue;
        fs::create_directories(to.parent_path());
        std::ofstream o(to, std::ios::binary | std::ios::trunc);
        if (!(o << bytes) || !o.flush()) {
            std::fprintf(stderr, "ship_art: cannot write %s\n", to.c_str());
            return 1;
        }
    }
    // What is no longer in the art goes from the copy too.
    std::set<fs::path> gone;
    for (const auto& e : fs::recursive_directory_iterator(out))
        if (e.is_regular_file() && !kept.count(e.path())) gone.insert(e.path());
    for (const fs::path& p : gone) fs::remove(p);
    return 0;
}
