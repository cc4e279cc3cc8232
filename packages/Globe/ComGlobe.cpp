#include "Globe/ComGlobe.h"

#include <algorithm>
#include <climits>
#include <string>

#include "Globe/StoredValues.h"

namespace game {

void ComGlobe::addScore(int points) {
    score = points >= kMaxScore - score ? kMaxScore : std::max(0, score + points);
}

void ComGlobe::stageFields() {
    store_->set("score", score);
    store_->set("timeCnt", timeCnt);
    store_->set("Parts_Completed", Parts_Completed);
}

void ComGlobe::SAVEFUN_COMGLOBE() {
    stageFields();
    store_->flush();
}

namespace {
// The checked value, or nullopt after telling the store what the value should have been.
template <class T>
std::optional<T> checked(display::Store& store, const char* field, std::optional<T> v, const std::string& shouldBe) {
    if (!v) store.refuse(field, std::string(store.get(field) ? "is not " + shouldBe : "is missing") + " (the session)");
    return v;
}
}  // namespace

void ComGlobe::PARTSLOADFUN_COMGLOBE() {
    auto v = stored::wholeNumber(store_->get("Parts_Completed"), 1, 2);
    if (v) {
        Parts_Completed = *v;
    } else if (!partTwo_) {
        checked(*store_, "Parts_Completed", v, "1 or 2");
    } else {
        // Losing the part would put a player of part two back in part one, and finishing it again
        // would start part two afresh.
        Parts_Completed = partTwo_->size() > 0 ? 2 : 1;
        store_->refuse("Parts_Completed", std::string(store_->get("Parts_Completed") ? "is not 1 or 2" : "is missing") +
                                              " (the session); game part " + (Parts_Completed == 2 ? "two" : "one") +
                                              " is played, as the records saved say");
    }
}

// Checks as in StoredValues.cpp: score a whole number in 0..kMaxScore; timeCnt any finite number
// >= 0, rounded, and below INT_MAX so that the shell can show it as an int.
void ComGlobe::LOADFUN_COMGLOBE() {
    if (auto v = checked(*store_, "score", stored::wholeNumber(store_->get("score"), 0, kMaxScore),
                         "a whole number in 0.." + std::to_string(kMaxScore)))
        score = *v;
    if (auto v = checked(*store_, "timeCnt", stored::roundedTime(store_->get("timeCnt"), double(INT_MAX)),
                         "a number of seconds >= 0"))
        timeCnt = *v;
    PARTSLOADFUN_COMGLOBE();
}

}  // namespace game
