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
    std::string file;                // the script it comes from (set by loadScript)
};

struct ParseError {
    int line = 0;
    std::string message{};
    std::string file{};  // set by loadScript
};

// Splits a script into commands; unterminated quotes are parse errors.
std::vector<Command> parseScript(const std::string& text, std::vector<ParseError>& errors);

// Reads a script file and puts in place of each `include FILE` line the commands of FILE (a path
// relative to the including script's folder), so that a room's playthrough can start with the
// playthrough of the rooms before it. A file that cannot be read, or that includes itself, is an
// error of the line that includes it.
std::vector<Command> loadScript(const std::string& path, std::vector<ParseError>& errors);

}  // namespace headless
