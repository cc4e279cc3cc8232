// The stored form of the records' fields, both ways. Writing gives the form the stores keep
// (1-based arrays with an empty text at every index 0, numbers as numbers); reading checks a
// stored value and gives nullopt when the game could not use it (see the comment in the .cpp).
#pragma once

#include <optional>
#include <vector>

#include "Globe/PartTables.h"
#include "display/services.h"

namespace game::stored {

using display::Value;
using Stored = std::optional<Value>;  // what Store::get gives: nullopt when the field is absent

// --- writing ---
Value oneBased(const std::vector<int>& arr);  // ["", arr[1], ..., arr[n]]; arr[0] is not written
Value plainList(const std::vector<int>& list);
Value arrows(const ArrowTable& table);        // nested, "" at every index 0
Value snapshot(const ZoomSnapshot& table);    // ["", ["", v...], ...]

// --- reading: nullopt = keep what the record holds ---
// A whole number in lo..hi (3.0 counts as whole; true, "3" and 3.5 do not).
std::optional<int> wholeNumber(const Stored& v, int lo, int hi);
// Any finite number in 0..hi, rounded to a whole number.
std::optional<double> roundedTime(const Stored& v, double hi);
// A 1-based array of n entries, each in lo..hi; the result has size n + 1, element 0 is 0.
std::optional<std::vector<int>> oneBasedArray(const Stored& v, int n, int lo, int hi);
// Level markers: six entries of 0 or -1, exactly one 0.
std::optional<std::vector<int>> levelMarks(const Stored& v);
// The inventory order: distinct object numbers in 1..total.
std::optional<std::vector<int>> inventory(const Stored& v, int total);
std::optional<ArrowTable> arrowTable(const Stored& v);
// A snapshot with exactly the given shape: conditionCounts[h] conditions in row h (h >= 1).
std::optional<ZoomSnapshot> snapshotTable(const Stored& v, const std::vector<int>& conditionCounts);

}  // namespace game::stored
