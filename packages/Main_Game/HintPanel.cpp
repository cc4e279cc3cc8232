#include "Main_Game/HintPanel.h"

#include <algorithm>

#include "Main_Game/Game.h"
#include "Main_Game/TextWrap.h"

namespace game {

using display::Clip;
using display::Rect;

namespace {
constexpr int kTiers = 3;
// The card's text column: the first tier's top, the last line's lowest bottom, the space between
// tiers; under the last tier, the count of tiers and the paper below it. The width and the type
// are the art's own (hint_tier_txt). Tiers too long for the column together are drawn smaller,
// down to the smallest of the scales. The card without a hint has a height of its own.
constexpr double kTextTop = 58, kTextBottom = 236, kTierGap = 10;
constexpr double kScales[] = {1, 0.9, 0.8};
constexpr double kCountGap = 6, kCountHeight = 22, kBelowCount = 16;
constexpr double kNoHintHeight = 206;
// A text field's lines stand this many sizes apart (the shipped face's line skip), and its text
// keeps this far from the field's left edge.
constexpr double kLineSkip = 1.17, kGutter = 2;
// The room, right of the inventory column and under the top bar, and the card's margin in it.
constexpr Rect kRoom{90, 44, 710, 436};
constexpr double kMargin = 12;
// How far a glow's halo reaches beyond its clip.
constexpr double kHalo = 12;

const display::Leaf* leafOf(const Game& g, const char* symbol) {
    const display::Symbol* s = g.stage.library().find(symbol);
    return s ? &s->leaf : nullptr;
}

// Whether `c` is `ancestor` or lies inside it.
bool within(Clip c, const Clip& ancestor) {
    for (; c; c = c.parent())
        if (c == ancestor) return true;
    return false;
}

double overlap(const Rect& a, const Rect& b) {
    double w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    double h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

std::string joined(std::string lines) {
    std::replace(lines.begin(), lines.end(), '\n', ' ');
    return lines;
}

void listen(Clip c, const display::Handler& h) {
    c.setButtonMode(true);
    c.on(display::EventType::Tap, h);
}
}  // namespace

Rect cardPlace(const Rect& avoid, double width, double height) {
    const double left = kRoom.x + kMargin, right = kRoom.x + kRoom.w - kMargin - width;
    const double top = kRoom.y + kMargin, bottom = kRoom.y + kRoom.h - kMargin - height;
    const Rect halo{avoid.x - kHalo, avoid.y - kHalo, avoid.w + 2 * kHalo, avoid.h + 2 * kHalo};
    Rect best;
    double least = -1;
    for (auto [x, y] : {std::pair{right, top}, {left, top}, {right, bottom}, {left, bottom}}) {
        Rect place{x, y, width, height};
        double covered = avoid.empty() ? 0 : overlap(place, halo);
        if (least < 0 || covered < least) best = place, least = covered;
    }
    return best;
}

Clip HintPanel::card() const { return g.shell.GAMEMC.find("HINT_PAL/card"); }

void HintPanel::open() {
    GameClass& shell = g.shell;
    shell.playSound("button");
    Hint next = source(g.rooms, shell.recordInUse(), g.levelInPlay(), g.playerView());
    // Asked again at the same step, the card opens at the tier the player had reached.
    const bool same = next.available && hint_.available && next.tiers == hint_.tiers;
    hint_ = std::move(next);
    shown_ = same ? shown_ : 1;
    open_ = true;
    shell.holdGameTimers(true);
    shell.GAMEMC.child("HINT_PAL").setVisible(true);
    Clip c = card();
    listen(c, display::Handler::of<&HintPanel::more>(this));
    listen(c.child("CLS"), display::Handler::of<&HintPanel::close>(this));
    listen(c.child("WALK"), display::Handler::of<&HintPanel::walkthrough>(this));
    glowOn(glowPath());
    const display::Leaf* top = leafOf(g, "hint_back_top");
    const double width = top ? top->box.w : 340;
    place_ = cardPlace(glowing_ ? glowing_.bounds() : Rect{}, width, layOut(hint_.available ? kTiers : 0).height);
    show();
}

std::string HintPanel::glowPath() const {
    if (!hint_.available || hint_.glow.empty()) return "";
    // A step in another room: what glows is the arrow that walks there.
    const int here = g.levelInPlay();
    if (hint_.level && hint_.level != here && hint_.glow != "@level/RightBtn" && hint_.glow != "@level/LeftBtn")
        return hint_.level > here ? "@level/RightBtn" : "@level/LeftBtn";
    // The clip to look at lies in the long shot, under the close-up or the inspection window the
    // player has open: what glows is the first thing to tap from there (the way back out, or the
    // thing in the view itself).
    Clip over = g.zoom.DOWNPRESSED ? g.zoom.MClip : Clip();
    if (Clip window = g.shell.GAME_LEVEL_MC.child("InWind"); window.currentLabel() != "empty") over = window;
    Clip glow = clipAt(hint_.glow);
    if (over && glow && within(glow, g.shell.GAME_LEVEL_MC_ZOOMCLIP) && !(glow != over && within(glow, over)))
        for (const Gesture& step : hint_.gestures)
            if (step.kind != Gesture::Kind::Settle) return step.path;
    return hint_.glow;
}

void HintPanel::more() {
    // A tap on the card's close or walkthrough button reaches the card after the button: the
    // card is closed by then, and shows nothing more.
    if (!open_ || !hint_.available || shown_ >= kTiers) return;
    g.shell.playSound("button");
    ++shown_;
    show();
}

void HintPanel::close() {
    g.shell.playSound("button");
    hide();
}

void HintPanel::walkthrough() {
    hide();
    g.shell.WALK_FUN();
}

void HintPanel::hide() {
    glowOff();
    g.shell.GAMEMC.child("HINT_PAL").setVisible(false);
    if (open_) g.shell.holdGameTimers(false);
    open_ = false;
}

HintPanel::Layout HintPanel::layOut(int tiers) const {
    Layout at;
    if (!hint_.available) {
        at.height = kNoHintHeight;
        return at;
    }
    const display::Leaf* field = leafOf(g, "hint_tier_txt");
    const Rect box = field ? field->box : Rect{0, 0, 304, 80};
    const double size = field ? field->style.size : 16;
    const bool bold = field && field->style.bold;
    auto wrap = [&](int t, double scale) { at.lines[t] = wrapText(hint_.tiers[t], (box.w - 2 * kGutter) / scale, size, bold); };
    // The text's height from the first tier shown, at the layout's scale.
    auto stacked = [&] {
        double height = 0;
        for (int t = at.first; t < tiers; ++t) {
            wrap(t, at.scale);
            height += double(std::max<std::size_t>(at.lines[t].size(), 1)) * size * kLineSkip * at.scale + (t > at.first ? kTierGap : 0);
        }
        return height;
    };
    // The largest scale at which the tiers fit the column together; when even the smallest is too
    // large, the earliest tiers give way to the latest; the last alone stands at the smallest.
    double height = 0;
    [&] {
        for (at.first = 0; at.first < tiers; ++at.first)
            for (double s : kScales)
                if (at.scale = s, height = stacked(); kTextTop + height <= kTextBottom) return;
        at.first = std::max(tiers - 1, 0);
    }();
    for (int t = 0; t < at.first; ++t) wrap(t, 1);
    at.height = kTextTop + height + kCountGap + kCountHeight + kBelowCount;
    return at;
}

void HintPanel::show() {
    Clip c = card();
    const display::Leaf* field = leafOf(g, "hint_tier_txt");
    const Rect box = field ? field->box : Rect{0, 0, 304, 80};
    const double size = field ? field->style.size : 16;
    const int shown = hint_.available ? shown_ : 0;
    const Layout at = layOut(shown);
    double top = kTextTop;
    for (int t = 1; t <= kTiers; ++t) {
        Clip tier = c.child("tier" + std::to_string(t));
        tier.setVisible(t > at.first && t <= shown);
        if (t > shown) continue;
        const std::vector<std::string>& lines = at.lines[t - 1];
        std::string text;
        for (auto& line : lines) text += (text.empty() ? "" : "\n") + line;
        tier.setText(text);
        if (t <= at.first) continue;
        tier.setScale(at.scale, at.scale);
        // The field centres its lines in its box: the box goes where that puts them at `top`.
        const double height = double(std::max<std::size_t>(lines.size(), 1)) * size * kLineSkip * at.scale;
        tier.setY(top + height / 2 - (box.y + box.h / 2) * at.scale);
        top += height + kTierGap;
    }
    c.child("none").setVisible(!hint_.available);
    c.child("WALK").setVisible(!hint_.available);
    Clip more = c.child("more");
    more.setVisible(hint_.available);
    more.setText(shown_ < kTiers ? std::to_string(shown_) + " of 3 · tap for more" : "3 of 3");
    more.setY(at.height - kBelowCount - kCountHeight);

    // The back to the card's height: its top, its middle stretched, its foot.
    const display::Leaf *head = leafOf(g, "hint_back_top"), *foot = leafOf(g, "hint_back_bottom");
    const double headHeight = head ? head->box.h : 60, footHeight = foot ? foot->box.h : 40, middleHeight = 40;
    c.child("backMiddle").setScale(1, (at.height - headHeight - footHeight) / middleHeight);
    c.child("backBottom").setY(at.height - footHeight);
    // At the foot of the room the card grows upwards, its bottom edge where it stands.
    const bool fromTop = place_.y + place_.h / 2 < kRoom.y + kRoom.h / 2;
    c.setPos(place_.x, fromTop ? place_.y : place_.y + place_.h - at.height);
}

std::optional<std::string> HintPanel::text(int tier, std::string& why) const {
    auto none = [&why](std::string reason) {
        why = std::move(reason);
        return std::nullopt;
    };
    if (!open_) return none("the hint panel is not open");
    if (tier < 1 || tier > kTiers) return none("a hint has tiers 1 to 3");
    if (!hint_.available) {
        std::string noHint = joined(card().child("none").text());
        if (tier == 1) return noHint;
        return none("there is no hint: the panel says \"" + noHint + "\"");
    }
    if (tier > shown_)
        return none("tier " + std::to_string(tier) + " is not shown yet (the panel shows " +
                    (shown_ == 1 ? "tier 1" : "tiers 1 to " + std::to_string(shown_)) + ")");
    return joined(card().child("tier" + std::to_string(tier)).text());
}

Clip HintPanel::clipAt(const std::string& path) const {
    if (path.empty() || path[0] != '@') return g.shell.GAMEMC.find(path);
    const std::size_t slash = path.find('/');
    Clip from = g.alias(path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1));
    return slash == std::string::npos || !from ? from : from.find(path.substr(slash + 1));
}

void HintPanel::glowOn(const std::string& path) {
    glowOff();
    if (path.empty()) return;
    glowing_ = clipAt(path);
    if (!glowing_) return;
    glowBefore_ = glowing_.glow();
    glowing_.setGlow(display::Glow{});
}

void HintPanel::glowOff() {
    // The clip may be gone with its level (the game page left): nothing is left glowing then.
    if (glowing_.exists()) glowing_.setGlow(glowBefore_);
    glowing_ = Clip();
    glowBefore_.reset();
}

}  // namespace game
