#include "Globe/ComGlobe.h"

#include <climits>

#include "Globe/StoredValues.h"

namespace game {

void ComGlobe::SAVEFUN_COMGLOBE() {
    store_->set("score", score);
    store_->set("timeCnt", timeCnt);
    store_->set("Parts_Completed", Parts_Completed);
    store_->flush();
}

void ComGlobe::PARTSLOADFUN_COMGLOBE() {
    if (auto v = stored::wholeNumber(store_->get("Parts_Completed"), 1, 2)) Parts_Completed = *v;
}

// Checks as in StoredValues.cpp: score a whole number >= 0; timeCnt any finite number >= 0,
// rounded, and below INT_MAX so that the shell can show it as an int.
void ComGlobe::LOADFUN_COMGLOBE() {
    if (auto v = stored::wholeNumber(store_->get("score"), 0, INT_MAX)) score = *v;
    if (auto v = stored::roundedTime(store_->get("timeCnt"), double(INT_MAX))) timeCnt = *v;
    PARTSLOADFUN_COMGLOBE();
}

}  // namespace game
