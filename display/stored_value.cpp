/*
 * Vets a stored text by size, then nesting, then parsing, so the recursive parser only meets text
 * within both limits.
 */
#include "stored_value.h"

#include <algorithm>

namespace display::stored {

int nestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character: in "a\"[" the inner quote does not end the string, so
            // the bracket is not counted.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

std::string read(std::string_view text, Value& value) {
    if (text.size() > kMaxBytes) return "longer than 1 MB";
    if (nestingDepth(text) > kMaxDepth) return "nests deeper than " + std::to_string(kMaxDepth) + " levels";
    // With exceptions off, a syntax error yields a discarded value instead of throwing.
    value = Value::parse(text, nullptr, false);
    return value.is_discarded() ? "not JSON" : "";
}

}  // namespace display::stored
