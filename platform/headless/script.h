// Play scripts: one command per line, '#' starts a comment, words split on blanks, "quoted text"
// kept whole.
#pragma once

#include <string>
#include <vector>

namespace headless {

struct Command {
    int line = 0;
    std::string source;              // the line as written, for messages
    std::vector<std::string> words;  // the verb first
};

struct ParseError {
    int line = 0;
    std::string message;
};

// Splits a script into commands; unterminated quotes are parse errors.
std::vector<Command> parseScript(const std::string& text, std::vector<ParseError>& errors);

}  // namespace headless
