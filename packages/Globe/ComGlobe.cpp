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
    if (auto v = checked(*store_, "Parts_Completed", stored::wholeNumber(store_->get("Parts_Completed"), 1, 2), "1 or 2"))
        Parts_Completed = *v;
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
