// The limits of one stored value, the same in every store: a save's field is read back only when
// its text is JSON, nests at most kMaxDepth levels and is at most kMaxBytes long. No field of the
// game nests deeper than 3 or comes near 1 MB; the limits keep a damaged or hostile save from
// exhausting the stack or the memory of the loader.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "services.h"

namespace display::stored {

inline constexpr int kMaxDepth = 8;
inline constexpr std::size_t kMaxBytes = 1 << 20;

// How deep the arrays and objects of a JSON text nest, strings skipped. Read before parsing,
// since parsing (and copying or printing a parsed value) recurses once per level.
int nestingDepth(std::string_view text);

// Why a stored text cannot be a field's value ("longer than 1 MB", "nests deeper than 8 levels",
// "not JSON"); empty when it is one, parsed into `value`.
std::string read(std::string_view text, Value& value);

}  // namespace display::stored
