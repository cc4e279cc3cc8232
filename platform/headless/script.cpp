/*
 * Reads play scripts into one flat list of commands. parseScript splits text into words and knows
 * nothing of files; load runs it on a file, adds the path to its commands and errors, and replaces
 * an `include` by the commands of the named script, recursively. Syntax errors are gathered while
 * reading goes on, so one pass can report several.
 */
#include "script.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace headless {

namespace {

std::vector<Command> load(const std::filesystem::path& path, std::vector<std::string>& including,
                          std::vector<ParseError>& errors) {
    std::vector<Command> out;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<ParseError> own;
    std::vector<Command> commands = parseScript(text.str(), own);
    for (ParseError& e : own) errors.push_back({e.line, e.message, path.string()});
    including.push_back(std::filesystem::weakly_canonical(path).string());
    for (Command& c : commands) {
        c.file = path.string();
        // parseScript returns no command without words, so words[0] exists.
        if (c.words[0] != "include") {
            out.push_back(std::move(c));
            continue;
        }
        if (c.words.size() != 2) {
            errors.push_back({c.line, "include takes one script", c.file});
            continue;
        }
        // A relative name counts from the folder of the including script, not from the working
        // directory.
        std::filesystem::path included = path.parent_path() / c.words[1];
        std::error_code ec;
        std::string key = std::filesystem::weakly_canonical(included, ec).string();
        // `including` is the chain of scripts from the first down to this one, not every script
        // seen: one may be included twice in a row, but not from within itself.
        if (std::find(including.begin(), including.end(), key) != including.end()) {
            errors.push_back({c.line, included.string() + " includes itself", c.file});
            continue;
        }
        if (!std::filesystem::is_regular_file(included, ec)) {
            errors.push_back({c.line, "cannot read " + included.string(), c.file});
            continue;
        }
        for (Command& inner : load(included, including, errors)) out.push_back(std::move(inner));
    }
    // Without this a second include of the same script would be taken for a cycle.
    including.pop_back();
    return out;
}

}  // namespace

std::vector<Command> loadScript(const std::string& path, std::vector<ParseError>& errors) {
    std::vector<std::string> including;
    return load(path, including, errors);
}

std::vector<Command> parseScript(const std::string& text, std::vector<ParseError>& errors) {
    std::vector<Command> out;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Command c;
        c.line = number;
        c.source = line;
        std::string word;
        bool inQuote = false, quoted = false;
        auto flush = [&] {
            // `quoted` keeps a written "" as an empty word.
            if (!word.empty() || quoted) c.words.push_back(word);
            word.clear();
            quoted = false;
        };
        for (std::size_t i = 0; i < line.size(); ++i) {
            char ch = line[i];
            if (inQuote) {
                // Escapes work inside quotes alone and take the next character as it is: "a\"b"
                // gives a"b, and \n gives n.
                if (ch == '\\' && i + 1 < line.size()) {
                    word += line[++i];
                } else if (ch == '"') {
                    inQuote = false;
                } else {
                    word += ch;
                }
            } else if (ch == '#') {
                // Ends a word as well: `tap a#b` gives tap and a.
                break;
            } else if (ch == '"') {
                // A quote does not start a new word: ab"c d" is the one word `abc d`.
                inQuote = true;
                quoted = true;
            } else if (ch == ' ' || ch == '\t') {
                flush();
            } else {
                word += ch;
            }
        }
        // A quote cannot run on into the next line; this line is dropped and the next is read
        // afresh.
        if (inQuote) {
            errors.push_back({number, "unterminated quote"});
            continue;
        }
        flush();
        if (!c.words.empty()) out.push_back(std::move(c));
    }
    return out;
}

}  // namespace headless
