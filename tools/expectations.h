// Holds a loaded art library against a document of expectations (the names, labels and frames
// the game's code looks up); see artcheck.cpp for the format.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "display/library.h"

namespace artcheck {

using json = nlohmann::ordered_json;  // reports follow the order of the document

struct Report {
    std::vector<std::string> lines;  // one per fault or unmet expectation, "file: where: what"
    int unmet = 0;
    int expectations = 0;  // entries checked
};

Report check(const display::Library& lib, const json& doc, const std::string& file);

}  // namespace artcheck
