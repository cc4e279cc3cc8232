#include "script.h"

#include <sstream>

namespace headless {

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
            if (!word.empty() || quoted) c.words.push_back(word);
            word.clear();
            quoted = false;
        };
        for (std::size_t i = 0; i < line.size(); ++i) {
            char ch = line[i];
            if (inQuote) {
                if (ch == '\\' && i + 1 < line.size()) {
                    word += line[++i];
                } else if (ch == '"') {
                    inQuote = false;
                } else {
                    word += ch;
                }
            } else if (ch == '#') {
                break;
            } else if (ch == '"') {
                inQuote = true;
                quoted = true;
            } else if (ch == ' ' || ch == '\t') {
                flush();
            } else {
                word += ch;
            }
        }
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
